/*
 * Holds the one run state, created on first use, and the few setters that store requests in it for
 * others to act on later.
 */
#include "Files/Run/Run_State.h"

#include "Files/Buffer/Buffer_Vertex.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Win32/CommandLine.h"

RunState& Run_State() {
    static RunState state;
    return state;
}

void Run_SetPendingRoom(int32_t code) {
    Run_State().pendingRoom = code;
}

void Run_RequestGameSwitch(const std::string& target, const std::string& savePrefix) {
    RunState& state = Run_State();
    state.switchPending = true;
    state.switchTarget = target;
    state.switchSavePrefix = savePrefix;
    state.switchReturnTarget = CommandLine().returnGame;
}

void SetReleaseMode(bool debug) {
    Run_State().debugMode = debug;
    DS_SetDebugMode(debug);
    // The vertex buffers take the opposite sense, so debug true turns their release mode off.
    VertexBuffer_SetReleaseMode(!debug);
}
