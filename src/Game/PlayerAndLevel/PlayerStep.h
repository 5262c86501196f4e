// The sections of oPlayer's Step event, one function each, which the Step runs in this fixed order
// every step with no early return (PlayerEvents.cpp). Each runs with the player as the current self
// and is written in its own file; a section not written yet does nothing.
#pragma once

#include "Game/Face/Face.h"

namespace game::player {

// The keys of the step from the keyboard and the gamepad.
void StepInput(Inst self);
// Running, the power-up modifiers in water, swimming and the splashes.
void StepWater(Inst self);
// Horizontal movement and gravity.
void StepMoveAndGravity(Inst self);
// Jumping.
void StepJump(Inst self);
// Platform carry, ladders, the animation speed and the collision moves (the only section that
// moves the player).
void StepCollision(Inst self);
// Leaving the level after a loss.
void StepLossExit(Inst self);
// The sprite by state, character and power-up.
void StepSpriteChoice(Inst self);
// Falling out of the room or into lava: the death, and the play time saved.
void StepDeathAndPlayTime(Inst self);

// The tests the sections share. Ground one pixel below: a wall (or any of its children), else a paw
// of the fourth boss (ground here, never solid); written with the jumping. Water one pixel down and
// right, else one pixel up and left; written with the water section.
bool OnGround(Inst self);
bool InWater(Inst self);

} // namespace game::player
