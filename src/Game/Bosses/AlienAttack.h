// The alien's attacks, by turns on its alarm 1: three shots aimed at the player; then the ray, its
// aim mark laid on the floor under the alien a second before it. Every 3 s from one attack to the
// next, 2 s once one unit of energy is left; none while it reels or once the level is won.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// Its aim mark is down: it holds still until its ray is over.
bool HoldsStill(Inst self);
// A hit or the defeat: its shots, ray and mark gone; a ray still to come waits for its mark again.
void CallOffAttack(Inst self);

} // namespace game
