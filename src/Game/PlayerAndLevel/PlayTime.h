// The play time that the clock counts (oClock, Clock.cpp) and the two steps that every stretch of
// play ends with: the play-time save and the play-time achievement check. Both read the room's
// first oClock; in a room without one (room_credits) they write and ask nothing. Code that saves
// more play time (the memory-card stage's extra key) extends the save in the same bracket:
//
//     const save::Bracket file;
//     SavePlayTime(file);
//     file.Write(save::BestTimeKey(global[room]), ...);
#pragma once

#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {

// The room has an oClock to read.
bool HasClock();
// "Tempo" "Segundos" := seconds, "Minutos" := minutes, "Horas" := hours, "Total" := totalTime of
// the first oClock, in that order, into the open file; false (nothing written) without a clock.
bool SavePlayTime(const save::Bracket& file);
// The same in a bracket of its own (none is opened without a clock).
void SavePlayTime();
// The play-time achievements, 1800, 7200 and 18000 seconds of the clock's totalTime, each on its
// own: set whenever steam_get_achievement does not answer 1. Nothing without a clock.
void CheckPlayTimeAchievements();

// A key that a caller saves with the play time (a key of "Tempo", or the hearts), and its value.
struct ExtraTime {
    save::RealKey key;
    Value value;
};
// How a bonus stage ends or is left: the play time saved (with the extra key after the four, in one
// bracket) and the platform's rewards. Android: the debug line "Tempo total em milissegundos: "
// with the total in milliseconds, the play-time leaderboard's score and the achievements reached,
// each while the mobile service is available; Windows: the achievements reached as the levels
// grant them; other systems: nothing more.
void SavePlayTimeAndReward(const ExtraTime* extra = nullptr);

} // namespace game
