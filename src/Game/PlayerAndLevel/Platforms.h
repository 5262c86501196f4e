// The platforms of the levels: invisible children of oWall that the player passes from below,
// stands on from above and drops through with down held (they switch their own collision mask
// each step), the moving ones that travel between walls and carry the player, and the graphic
// oPlataformaObjeto that the special and moving platforms show.
#pragma once

#include "Game/Face/Face.h"

namespace game::platform {

// The one-way rule for the platform that is self, as the first player stands now (a player must
// exist): solid while the player's feet row (y + 31, rounded half to even) is at or above the
// platform's top row and down is not held.
bool SolidForThePlayer(Inst self);

} // namespace game::platform
