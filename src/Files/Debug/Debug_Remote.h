// What the rest of the runner asks of the remote-debugger link. Until the link exists no debugger
// is ever connected: tags go nowhere and the poll thread has nothing to serve.
#pragma once

// Whether a debugger is connected and not blocking.
bool Debug_IsConnected();
// Adds a tag (kind 1: a message) to the list sent with the next frame.
void Debug_AddTag(int kind, const char* text);
// The thread that serves the debugger while the main thread waits in a modal box.
void Debug_StartPollThread();
void Debug_StopPollThread();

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
