// scr_menu_como_jogar, the close of the help screen (oTelaAjuda), run from its Step on a close key:
// after the click, with the caller's mpos 0, comoJogar 0 (the screen destroys itself later in that
// step, and the menu under it takes input again) and the screen's close key (key_fecha) deleted. A
// key_fecha that is no key (below 1: none could be made) is left alone. Returns 0.
#pragma once

#include "Game/Face/Face.h"

namespace game {

Value scr_menu_como_jogar();

} // namespace game
