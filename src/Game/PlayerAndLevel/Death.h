// scr_death: the player's death processed once its wait is over (oPlayer's alarm 1): the room
// restarts, or on the hard difficulty the game is over. Runs with the player as self; result 0.
#pragma once

#include "Game/Face/Face.h"

namespace game {

Value scr_death();

} // namespace game
