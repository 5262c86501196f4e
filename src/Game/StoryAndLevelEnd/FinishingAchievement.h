// The achievement for finishing the game, given on the way to the special ending: posted to the
// mobile service on Android when it is logged in, set through Steam on Windows unless Steam says it
// is set already; nothing on other systems.
#pragma once

namespace game {

inline constexpr const char* kFinishingAchievement = "GameFinished";

void GrantFinishingAchievement();

} // namespace game
