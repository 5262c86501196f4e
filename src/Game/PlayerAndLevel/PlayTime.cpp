/*
 * Copies the clock's four time values into the save file and turns its total into achievements.
 * The saves test for a clock before they write, and SavePlayTimeAndReward joins both halves: it
 * saves first, then picks the reward path by os_type.
 */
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

namespace {
constexpr int kOsWindows = 0, kOsAndroid = 4; // os_windows, os_android

// Reads the clock without testing for one, so the caller must have checked HasClock.
void RewardOnAndroid() {
    constexpr double kMilliseconds = 1000, kWhole = 100; // per cent
    const Target clock = Of(obj::oClock);
    fn::show_debug_message(Value("Tempo total em milissegundos: ") + fn::string(clock[totalTime] * kMilliseconds));
    if (fn::achievement_available())
        fn::achievement_post_score(achievement::kPlayTimeLeaderboard, clock[totalTime] * kMilliseconds);
    if (!fn::achievement_available()) return;
    const Value total = clock[totalTime];
    // The loop does not stop at the first match: a total of 7200 posts the entries at 1800 and
    // 7200 but not 18000, and posts them again on every call.
    for (const achievement::AtThreshold& at : achievement::kPlayTime)
        if (total >= at.threshold) fn::achievement_post(at.name, kWhole);
}
} // namespace

void SavePlayTimeAndReward(const ExtraTime* extra) {
    if (!HasClock()) return;
    {
        // The inner block ends the bracket's lifetime before any reward code runs.
        const save::Bracket file;
        SavePlayTime(file);
        if (extra) file.Write(extra->key, extra->value);
    }
    if (global[os_type] == kOsAndroid)
        RewardOnAndroid();
    else if (global[os_type] == kOsWindows)
        CheckPlayTimeAchievements();
}

} // namespace game
