// The debugger's read commands, alone or in a batch, answered in one reply packet.
#pragma once

#include <cstdint>

class DebugRequest;
class IBuffer;

// Builds the reply of a read command (a batch included) in the reply buffer. The request is read
// through once without writing anything: false, with nothing changed or written, when it runs past
// its end (the caller refuses it).
bool Debug_ReplyReadCommands(IBuffer* reply, uint32_t command, const DebugRequest& request);
