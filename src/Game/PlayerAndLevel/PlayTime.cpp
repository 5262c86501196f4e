#include "Game/PlayerAndLevel/PlayTime.h"

#include "Game/PlayerAndLevel/Achievements.h"

namespace game {

bool HasClock() {
    return static_cast<bool>(fn::instance_exists(obj::oClock));
}

bool SavePlayTime(const save::Bracket& file) {
    if (!HasClock()) return false;
    const Target clock = Of(obj::oClock);
    file.Write(save::kSegundos, clock[seconds]);
    file.Write(save::kMinutos, clock[minutes]);
    file.Write(save::kHoras, clock[hours]);
    file.Write(save::kTotal, clock[totalTime]);
    return true;
}

void SavePlayTime() {
    if (!HasClock()) return;
    const save::Bracket file;
    SavePlayTime(file);
}

void CheckPlayTimeAchievements() {
    if (HasClock()) achievement::GrantReached(achievement::kPlayTime, Of(obj::oClock)[totalTime]);
}

} // namespace game
