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

} // namespace game
