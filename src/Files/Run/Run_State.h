// The run-wide state that the main loop, the frame loop, start-up and the run commands share.
#pragma once

#include <cstdint>
#include <string>

// Pending room codes: what the frame acts on at its end.
inline constexpr int32_t kPendingNone = -1;       // a room index n >= 0 goes to room n
inline constexpr int32_t kPendingEndGame = -100;  // end the game
inline constexpr int32_t kPendingRestart = -200;  // restart the game
inline constexpr int32_t kPendingLoadGame = -300; // load the queued saved game
inline constexpr int32_t kPendingAbort = -400;    // end after a fatal error or for a game switch

// The seed of the C library's generator at every game start and restart.
inline constexpr unsigned kStartSeed = 2101988;

struct RunState {
    uint8_t running = 0;       // the run state: the main loop runs while it is 1
    bool quitReceived = false; // WM_QUIT was taken from the queue
    int32_t pendingRoom = kPendingNone;
    bool heldByDebugger = false; // no step runs and nothing is drawn
    bool timingWait = true;      // the frame wait; the debugger link may turn it off
    bool freshStart = true;      // cleared at the end of every pass of the outer loop
    int exitCode = 0;            // what the process returns when the outer loop ends
    // Release mode off: the checked grid accessors are in force and the grid minimum and maximum
    // warn about mixed strings and numbers ("tsl_release_mode" switches it).
    bool debugMode = true;

    // A game switch the game asked for: the target, its save prefix, and the game to return to.
    bool switchPending = false;
    std::string switchTarget;
    std::string switchSavePrefix;
    std::string switchReturnTarget;
};
RunState& Run_State();

// Stores the debug flag and hands it to the data-structure builtins' switch.
void SetReleaseMode(bool debug);

// True while the frame has a room change (or the end, a restart or a load) to act on.
inline bool Run_RoomChangePending(const RunState& state = Run_State()) {
    return state.pendingRoom != kPendingNone;
}

// Sets the pending room code (the later of two requests wins; only the code left at the end of the
// frame is acted on).
void Run_SetPendingRoom(int32_t code);
// Keeps a game switch to the target (with its save prefix) for the end of the frame; the game to
// return to is the loader's "-exit" game, none without one.
void Run_RequestGameSwitch(const std::string& target, const std::string& savePrefix);
