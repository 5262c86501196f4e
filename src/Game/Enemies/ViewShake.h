// The screen shake that every enemy, boss and tentacle applies to view 0 itself, one step of it.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// Re-seeds the generator, moves view 0 by round(random(a) + random(-a)) on each axis (fresh draws
// for each), then decays the amplitude a by a tenth. With a 0 the view stays where it is.
void ShakeView(RealRef amplitude);

} // namespace game
