// scr_game_over: the game is over (the player died on the hard difficulty). The run starts over as a
// new game does (StartOver: the save file reset, "filtros" missing kept as 1 on Windows and 0
// elsewhere), and the game-over screen oGameOver takes the room: the shared level-end menu with one
// row that leads to the title. Runs with the dying player as self; result 0.
#pragma once

#include "Game/Face/Face.h"

namespace game {

Value scr_game_over();

} // namespace game
