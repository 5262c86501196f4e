/*
 * Reports no debugger as connected and leaves tags and the poll thread as empty calls, so a modal
 * scope starts nothing.
 */
#include "Files/Debug/Debug_Remote.h"

bool Debug_IsConnected() {
    return false;
}

void Debug_AddTag(int, const char*) {}

void Debug_StartPollThread() {}

void Debug_StopPollThread() {}
