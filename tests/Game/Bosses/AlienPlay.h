// What the alien's tests share: the alien made at (480, 128) in its arena with the room's other
// enemies gone, the player held where a test wants it, the alien held low or held from attacking.
#pragma once

#include "Game/Bosses/BossPlay.h"

namespace tarn::test {

// The alien's heights: up, and low where only a jump from its platforms lands on it.
inline constexpr double kAlienTop = 128, kAlienLow = 400;
// The floor's top in room_level10 and modeloFaseChefe, and the player's y standing on it.
inline constexpr double kFloorTop = 544, kOnFloor = 512;

struct AlienArenaOptions {
    game::RoomId room = game::rm::room_level10;
    // The player's speeds as its Step begins, in every frame.
    PlayerSpeeds* speeds = nullptr;
    bool pixels = false;
    // Without: its attacks held off (alarm 1), its height held (alarm 0) from its making on.
    bool attacks = true, heightCycle = true;
};

// Four hearts at most, three now; the alien made once the frog is gone, before its first step.
struct AlienArena {
    Play play;
    game::Inst alien;

    explicit AlienArena(const AlienArenaOptions& options = {});

    // n frames with the player put back at (px, py) before each.
    void HoldPlayer(int n, double px, double py) { FramesHoldingPlayer(play, n, px, py); }
    // As HoldPlayer, the player still safe from an earlier touch in every frame (nothing hurts it).
    void HoldPlayerSafe(int n, double px, double py);
    // Its attacks held off (alarm 1), and its height (alarm 0).
    void HoldAttacks() { alien[game::b::alarm][1] = -1; }
    void HoldHeight() { alien[game::b::alarm][0] = -1; }
    // Low at (atX, 400), settled there: no sinking, rising or drift until a landing sends it up.
    void Low(double atX);
    // The player at (dx, dy) from the alien for one frame, its speeds cleared first.
    void Beside(double dx, double dy);
};

} // namespace tarn::test
