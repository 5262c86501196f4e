// A member of the enemy family touching the player otherwise than from above: one heart taken,
// the player pushed back and safe for two seconds, the hearts saved and the screen shaken; or,
// with the last heart, the game over (GameOver.h). The bosses run the same with their listed
// differences (TouchRules), or its steps one by one.
#pragma once

#include <functional>

#include "Game/Face/Face.h"

namespace game {

// How a boss's touch differs from the common enemy's.
struct TouchRules {
    // The knock-back (KnockBack.h) in place of the player's push of a quarter jump back and up.
    bool knockBackOnHurt = false;
    // The knock-back once the game over has stopped the player.
    bool knockBackOnGameOver = false;
    // In place of the shake through the screen controller (a boss shakes the view itself).
    std::function<void()> shake = {};
};

// The common enemy's touch: nothing while the player is still safe from an earlier one.
void TouchPlayer(Inst self);
// A heart taken while more than one is left; else the game over, once per attempt (tocaDead).
void HurtOrGameOver(Inst self, const TouchRules& rules = {});
// The hurt, in order.
void Hurt(Inst self, const TouchRules& rules = {});

// Its steps, in that order (xDamage under the sound rule between the push and the shake).
void MarkPlayerTouched();                       // tocouInimigo := 1 (the player's alarm 2 clears it)
void TakeHeart();                               // lives -= 1
void SaveHeartsLeft();                          // one bracket: "hearts" := lives above 2, else 0
void PushPlayerBack(Inst self, bool knockBack); // the push, the player's alarms 2 (2 s) and 3 (next step)
// With a screen controller: its camShake := its maxShake with the smooth camera, else the enemy's
// own shake := maxShake (the enemy's Step shakes the view then). Without one nothing shakes.
void ShakeForHurt(Inst self);

} // namespace game
