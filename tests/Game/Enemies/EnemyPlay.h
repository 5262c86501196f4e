// What the enemies' tests share: a level started with the globals the enemies read as the start-up
// leaves them, and frames run with the player held in one place (the player's placing and the
// enemies' removal are the level set-ups of Game/support/LevelSetUp.h).
#pragma once

#include <functional>
#include <vector>

#include "Game/support/LevelSetUp.h"
#include "Game/support/Play.h"

namespace tarn::test {

// A Play of the room with the globals the start-up sets (the smooth camera on, the room's music
// playing; the player's Create leaves the run neither won nor lost); `then` runs after those
// globals are set (a test's own). With the compiled functions to watch and what to do as
// each starts (PlayOptions::watch, onWatchedRun).
PlayOptions EnemyLevel(game::RoomId room, std::function<void()> then = {},
                       std::vector<std::string> watch = {},
                       std::function<void(const std::string&, game::Inst)> onWatchedRun = {});

// Runs n frames with the player put back at (x, y) before each (it stands wherever a test wants
// it, whatever its own code does); with `each`, after each frame.
void FramesHoldingPlayer(Play& play, int n, double x, double y, const std::function<void()>& each = {});

} // namespace tarn::test
