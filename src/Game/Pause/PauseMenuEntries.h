// The pause menu's entries: the rows of the open pause menu, built in the current language. The
// language switch rebuilds them when it is used from a paused level.
#pragma once

#include "Game/Face/Face.h"

namespace game {

Value scr_menu_pause_entradas();

} // namespace game
