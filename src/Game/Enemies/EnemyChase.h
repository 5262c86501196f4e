// The chasers' idle-and-chase state machine, a step of the common enemy's Step.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// For a living chaser: held still while the run is won or lost; else idle (state 0) until the
// player comes within 192 pixels, chasing (state 1) until it is more than 256 away. The speeds it
// sets move the enemy in the next step.
void RunChaser(Inst self);

} // namespace game
