// The pending room code: what the frame loop does at the end of the frame. The run commands, the
// error display, the game switch and the saved-game loader write it; the game step reads it after
// every event phase and stops when it is set.
#pragma once

#include <cstdint>

inline constexpr int32_t kRoomCodeNone = -1;
inline constexpr int32_t kRoomCodeEndGame = -100;
inline constexpr int32_t kRoomCodeRestart = -200;
inline constexpr int32_t kRoomCodeLoadGame = -300; // the saved game the last load queued
inline constexpr int32_t kRoomCodeAbort = -400;    // a fatal error or a game switch
// 0 and above: go to that room.

inline int32_t& Run_PendingRoomCode() {
    static int32_t code = kRoomCodeNone;
    return code;
}

inline bool Run_RoomChangePending() {
    return Run_PendingRoomCode() != kRoomCodeNone;
}
