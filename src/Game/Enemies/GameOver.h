// The touch that would take the player's last heart: the run ends, the play time is saved, and the
// play-time leaderboard and achievements go to the store (Android) or to Steam (Windows).
#pragma once

#include "Game/Enemies/Hurt.h"
#include "Game/Face/Face.h"

namespace game {

// The game over, in order (the player's alarm 1 runs scr_death seven seconds later).
void GameOver(Inst self, const TouchRules& rules = {});

// Its steps, in that order (with the music on, the music fades out into xGameOver first:
// FadeMusicInto of BossDefeat.h; the play time saved next to last: SavePlayTime of PlayTime.h).
void ClearSavedHearts();         // one bracket: "hearts" := 0
void LoseRun();                  // lives 0, tocaDead 0, perdeu 1, controles 0, contaTempo 0
void StopPlayer();               // every player: move 0, alarm 1 in 7 s
void PostPlayTime();             // Android: the debug line and the play-time leaderboard, in ms
void PostPlayTimeAchievements(); // the play-time achievements, by platform

// The clock's totalTime; 0 in a room without a clock.
Value TotalPlayTime();

} // namespace game
