// The request frame of the debugger link: the 16 bytes every request begins with, and the reply's
// sending. Shared by the link's commands.
#pragma once

#include <cstdint>

class IBuffer;
class tnSocket;

inline constexpr int kDebugRequestHeader = 16; // magic, header size 44, total size, command

enum DebugCommand : uint32_t {
    kDebugStatus = 1,
    kDebugGameStructure = 2,
    kDebugPause = 3,
    kDebugRun = 4,
    kDebugStep = 6,
    kDebugInstances = 7,
    kDebugObjects = 8,
    kDebugBreakpoints = 9,
    kDebugWatches = 10,
    kDebugState = 11,
    kDebugArrays = 12,
    kDebugDataStructures = 13,
    kDebugRestart = 14,
    kDebugFrameInfo = 15,
    kDebugBuffers = 16,
    kDebugSetElement = 17,
    kDebugSurfaces = 18,
    kDebugBatch = 19,
    kDebugQuit = 20,
    kDebugSymbols = 21,
};

// Clears the breakpoint table and the conditions it points at (a debugger's departure).
void Debug_ClearWatches();
// Sends the packet in the reply buffer (its first Position() bytes) in one write.
void Debug_SendReply(tnSocket* client, IBuffer* reply);
// A request refused whole: one error-console line, no reply.
void Debug_RefuseRequest(const char* why, int size);
