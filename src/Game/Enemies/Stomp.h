// The player landing on a member of the enemy family: the bounce, the kind's points and the score
// record that every stomp gives, and the defeat of a common enemy. The bosses reuse these steps one
// by one, in their own order.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// Every player leaves upward as from a jump: vsp := -its own jumpSpeed (hsp untouched).
void BouncePlayer();
// score += the kind's points: pontosPersegue for a chaser, else pontosEsperto for one afraid of
// heights, else pontosComum.
void AddKindPoints(Inst self);
// Only when score beats the best entry of the highscore table: the entry "Player 1", one bracket
// of "HighScore" := score, and the score leaderboard.
void RecordBeatenScore();

// The common enemy's defeat, in order.
void PlayStompSound();       // xEnemy, under the sound rule
void PlacePoints(Inst self); // the points text starts where the enemy stands
// With dropLook depth -11 and no sprite (and so no collision); then the points shown, not alive.
void ShowDefeat(Inst self, bool dropLook = true);
void LiftDefeated(Inst self); // 50 pixels up at once
void CountDefeat();           // enemiesKilled += 1
void SaveDefeats();           // one bracket: "InimigosEliminados" := enemiesKilled
void PostDefeats();           // the defeats leaderboard
// All of them.
void DefeatCommon(Inst self);

} // namespace game
