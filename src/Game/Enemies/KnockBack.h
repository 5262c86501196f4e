// The push with which every boss and boss hazard throws the player away from itself.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// The side taken first, from the first player's position against `from`'s: left by x, above by y.
// Then every player, at its own jumpSpeed J: vsp := -J above, else J; hsp := -J left, else J.
void KnockBack(Inst from);

} // namespace game
