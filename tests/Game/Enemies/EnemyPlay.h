// What the enemies' tests share: a level started with the globals the enemies read as the start-up
// leaves them, frames run with the player held in one place, the player's speeds as the enemies
// left them, and what the enemies played and saved (the player's placing and the enemies' removal
// are the level set-ups of Game/support/LevelSetUp.h).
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

// What the player's speeds were as its Step began in the last frame: the enemies step before the
// player, so these are what an enemy gave it, whatever the player's own code does with them next.
struct PlayerSpeeds {
    game::Value hsp, vsp;
};
// EnemyLevel with the player's speeds taken into `speeds` in every frame.
PlayOptions EnemyLevelTakingSpeeds(game::RoomId room, PlayerSpeeds& speeds, std::function<void()> then = {});

// A global as game code reads it.
template <typename Tag>
game::Value GlobalOf(Play& play, const Tag& variable) {
    game::Value value;
    play.As(game::Inst(), [&] { value = game::global[variable]; });
    return value;
}

// The sounds the enemies play (xEnemy, xDamage, xGameOver, xBossSuccess), of those played so far
// (the player put near an enemy may take a coin too).
std::vector<int> EnemySounds(const Play& play);
// The ini writes of a key so far (any section), their values.
std::vector<game::Value> WritesOf(const Play& play, const std::string& key);

// The first instance of exactly this object (not of a child of it).
game::Inst FirstOfKind(Play& play, game::ObjectId object);

// Runs n frames with the player put back at (x, y) before each (it stands wherever a test wants
// it, whatever its own code does); with `each`, after each frame.
void FramesHoldingPlayer(Play& play, int n, double x, double y, const std::function<void()>& each = {});

} // namespace tarn::test
