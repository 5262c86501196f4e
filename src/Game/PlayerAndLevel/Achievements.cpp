/*
 * Unlocks achievements by name; the threshold tables and the Windows branch of Post both go
 * through Grant, which alone tests for one already unlocked.
 */
#include "Game/PlayerAndLevel/Achievements.h"

namespace game::achievement {

void Grant(const char* name) {
    if (fn::steam_get_achievement(name) != 1) fn::steam_set_achievement(name);
}

void Post(const char* name) {
    constexpr int kOsWindows = 0, kOsAndroid = 4; // os_windows, os_android
    constexpr double kWhole = 100;                // per cent
    if (global[os_type] == kOsAndroid) {
        if (fn::achievement_available()) fn::achievement_post(name, kWhole);
    } else if (global[os_type] == kOsWindows) {
        Grant(name);
    }
}

void GrantReached(std::span<const AtThreshold> table, const Value& count) {
    // No early exit: a count of 5000 against kCoins passes 100, 1000 and 5000 to Grant, skipping
    // only 10000.
    for (const AtThreshold& at : table)
        if (count >= at.threshold) Grant(at.name);
}

} // namespace game::achievement
