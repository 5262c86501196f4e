// What the level's collectables share: the spin they start with, and the short effect that plays
// once where one was taken and then removes itself.
#pragma once

#include "Game/Face/Face.h"

namespace game::collectable {

// Half a frame a step: 30 frames a second.
inline constexpr double kAnimationSpeed = 0.5;

// Half a frame a step, from a random frame 0 to 10 (the generator seeded again from the clock
// first), so that coins side by side spin out of step.
void StartSpinning(Inst self);
// An effect's Create: half a frame a step from its first frame.
void StartEffect(Inst self);

} // namespace game::collectable
