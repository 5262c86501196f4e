// The achievements of level play, by the names the achievement service knows them under, and the
// one rule by which the game grants one: ask steam_get_achievement, and call steam_set_achievement
// unless the answer is 1 (so with the service absent, answering -1, every check sets again).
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
// Coins collected (the global moedas).
inline constexpr AtThreshold kCoins[] = {
    {100, "Coins100"},
    {1000, "Coins1000"},
    {5000, "Coins5000"},
    {10000, "Coins10000"},
};

// Asks for the achievement and sets it unless it is already unlocked.
void Grant(const char* name);
// Every achievement of the table whose threshold the count reaches (within the epsilon), in the
// table's order, each on its own.
void GrantReached(std::span<const AtThreshold> table, const Value& count);

} // namespace game::achievement
