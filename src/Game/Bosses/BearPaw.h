// The bear's two paws, oPataEsquerda and oPataDireita: they hang above the bear's feet, and when the
// bear orders one it follows the player's x for a second, falls, sends two shock waves along the
// floor, rests (the player's ground test counts it, so the player can jump off it) and rises back.
// One routine (scr_boss_pata) steps both; the side a paw keeps to is its lado (0 left, 1 right).
#pragma once

#include "Game/Face/Face.h"

namespace game {

// The two paws, 192 pixels left and right of the bear's x and hanging 256 above its feet, each told
// its owner (dono).
void MakePaws(Inst bear);

// An order to strike for the bear's paw on the player's side (else the other one): a paw hanging
// ready takes it in its next step, a busy one as soon as it has risen again.
void OrderPaw(Inst bear, bool playersSide);

// One step of a paw (self): ready, aiming, falling, resting or rising. While its owner reels or the
// level is won it drops its order and rises to wait. It hurts the player (scr_boss_raio) only while
// falling. 0.
Value scr_boss_pata();

} // namespace game
