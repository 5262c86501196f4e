// What the bosses' tests share: the player put beside a boss for a frame, the player held out of
// a boss's reach, the notice a defeat drops, and the view offsets that a boss's own Step gives
// view 0.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Game/Enemies/EnemyPlay.h"

namespace tarn::test {

// n frames with the player put at (dx, dy) from the boss's origin before each (as the boss stood
// before the frame).
void FramesBesideBoss(Play& play, game::Inst boss, double dx, double dy, int n = 1);

// Far above the arena of room_level10 and modeloFaseChefe, left and right of the middle: a boss
// turns toward it and never reaches it.
inline constexpr double kOutOfReachY = 64;
inline constexpr double kLeftOutOfReach = 100, kRightOutOfReach = 860;

// One instance of the defeat's notice, made at (480, -128): above the middle of a room 960 wide.
void ExpectOneNoticeDropped(const Play& play, game::ObjectId notice);

// The view offsets that one object's Step makes in each frame: view 0 read as its Step starts and
// again as the player's starts (nothing between them moves the view). Watch these two functions
// (PlayOptions::watch) and give Seen to onWatchedRun.
struct BossViewMoves {
    std::string bossStep;
    std::vector<std::pair<double, double>> moves{};
    double beforeX = 0, beforeY = 0;

    std::vector<std::string> Watch() const { return {bossStep, "tsl_Object_oPlayer_Step_0"}; }
    void Seen(const std::string& name);
};

} // namespace tarn::test
