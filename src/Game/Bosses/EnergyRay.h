// The alien's energy ray oRaioEnergia and its aim mark oMiraRaio: the mark lies on the floor under
// the alien for a second, then the ray runs from the alien straight down to that floor for a second
// and hurts whoever stands in it.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// The top of the first solid thing (a wall, or a platform while it bears the player) at or below
// `from` in the column x; the room's bottom where nothing is.
Value FloorBelow(const Value& x, const Value& from);

} // namespace game
