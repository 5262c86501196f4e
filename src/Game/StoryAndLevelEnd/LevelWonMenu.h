// What the level-won screen's choice does, run with the screen (oVenceu) as self, on its mpos cut to
// a whole number: 0 the next level (scr_proximo), 1 the level again (scr_recomeca_fase), 2 the world
// map, 3 the bonus stage just opened (the screen's faseBonusLiberada, marked as entered); any other
// value nothing. Every choice leaves through the one room change; one made while a change is under
// way is refused there and plays no sound, its other work done all the same.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// Result 0.
Value scr_menu_venceu();
// The room after this one in the room order; after the last one the game is finished and the
// credits follow. Result 0.
Value scr_proximo();

} // namespace game
