// What the rest of the runner asks of the remote-debugger link (Debug_Link.h): whether a debugger is
// connected, tags, and the poll thread around modal boxes.
#pragma once

#include "Files/Debug/Debug_Link.h"

// Starts the poll thread for the life of a modal box when a debugger is connected.
class DebugModalScope {
public:
    DebugModalScope() : polling_(Debug_IsConnected()) {
        if (polling_) Debug_StartPollThread();
    }
    ~DebugModalScope() {
        if (polling_) Debug_StopPollThread();
    }
    DebugModalScope(const DebugModalScope&) = delete;
    DebugModalScope& operator=(const DebugModalScope&) = delete;

private:
    bool polling_;
};
