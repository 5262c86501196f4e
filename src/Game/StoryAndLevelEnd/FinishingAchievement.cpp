/*
 * Picks the achievement service from os_type at each call. Both branches question the service
 * first: a repeated call on Windows sets nothing again, while Android posts the full 100 again.
 */
#include "Game/StoryAndLevelEnd/FinishingAchievement.h"

#include "Game/Face/Face.h"

namespace game {
namespace {
constexpr int kOsWindows = 0, kOsAndroid = 4; // os_windows, os_android
constexpr double kWhole = 100;                // per cent
} // namespace

void GrantFinishingAchievement() {
    if (global[os_type] == kOsAndroid) {
        if (fn::achievement_available()) fn::achievement_post(kFinishingAchievement, kWhole);
    } else if (global[os_type] == kOsWindows) {
        if (!fn::steam_get_achievement(kFinishingAchievement)) fn::steam_set_achievement(kFinishingAchievement);
    }
}

} // namespace game
