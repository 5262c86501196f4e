// scr_game_over: the game is over (the player died on the hard difficulty): the save file's reset,
// the run's globals reset and the game-over screen in place of a transition. Runs with the dying
// player as self; result 0.
#pragma once

#include "Game/Face/Face.h"

namespace game {

Value scr_game_over();

} // namespace game
