// The game's achievements, by the names the achievement service knows them under, and the one rule
// by which the game grants one: ask steam_get_achievement, and call steam_set_achievement unless
// the answer is 1 (so with the service absent, answering -1, every check sets again).
#pragma once

#include <span>

#include "Game/Face/Face.h"

namespace game::achievement {

// An achievement granted once a count reaches its threshold.
struct AtThreshold {
    double threshold;
    const char* name;
};

// Play time in seconds of the clock's totalTime.
inline constexpr AtThreshold kPlayTime[] = {
    {1800, "NovicePlayer"},
    {7200, "ExperiencedPlayer"},
    {18000, "VeteranPlayer"},
};
// The mobile service's leaderboard of the total play time in milliseconds.
inline constexpr const char* kPlayTimeLeaderboard = "PlayTime";
// Coins collected (the global moedas).
inline constexpr AtThreshold kCoins[] = {
    {100, "Coins100"},
    {1000, "Coins1000"},
    {5000, "Coins5000"},
    {10000, "Coins10000"},
};

// Clearing room_level1, and room_level10, the last level of the world.
inline constexpr const char* kLevel1Cleared = "Level1Cleared";
inline constexpr const char* kWorldCleared = "WorldCleared";
// A level ended with every special coin held and the final stage cleared.
inline constexpr const char* kAllClear = "AllClear";
// Finishing the game: the special ending reached, with the final stage cleared and every special
// coin held.
inline constexpr const char* kGameFinished = "GameFinished";
// The special coins that open the first, the fifth and the tenth bonus stage, reached (whether the
// stage opens then or was open already).
inline constexpr const char* kFirstBonusStage = "BonusStage1";
inline constexpr const char* kFifthBonusStage = "BonusStage5";
inline constexpr const char* kTenthBonusStage = "BonusStage10";

// Asks for the achievement and sets it unless it is already unlocked.
void Grant(const char* name);
// Through the platform's service: on Android posted at 100 per cent while the mobile service is
// logged in; on Windows as Grant; on other systems nothing.
void Post(const char* name);
// Every achievement of the table whose threshold the count reaches (within the epsilon), in the
// table's order, each on its own.
void GrantReached(std::span<const AtThreshold> table, const Value& count);

} // namespace game::achievement
