// The pause menu's entries and what each does. Both scripts run on the menu's instance (oPause or
// oMenuPause) and return 0.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// Fills the caller's `menu` with the entries' buttons in the current language, element by element
// (6 on a desktop system, 8 on a touch system: resume, restart, map, sound, language, how to play,
// then leaderboards and achievements), and sets `auxRedesSociais` to 5. A language other than
// "ingles" and "portugues" leaves `menu` as it was. The language switch rebuilds them when it is
// used from a paused level.
Value scr_menu_pause_entradas();

// Carries out entry `mpos` (cut to a whole number): 0 resume, 1 restart the level, 2 the world map,
// 3 sound, 4 language, 5 how to play; on a touch system also 6 leaderboards and 7 achievements.
// Any other value does nothing. Leaving the level (1 and 2) frees the snapshot; the map entry does
// nothing at all while a room change is under way.
Value scr_menu_pause();

} // namespace game
