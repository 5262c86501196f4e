// The level menu's confirm, run on the menu: enters the selected node unless it shows a locked
// sprite, a cleared castle or a won bonus stage. The inventory clicks (priority 1) and is counted
// for the analytics; a level fades the music and plays the entering sound (the first level, until
// it is cleared, only fades and leads to the tutorial); a bonus stage records its number and its
// entry (3). Every entry saves the selection as "LastPlayed". While a room change is under way it
// does nothing at all (no sound, no write, no second change).
#pragma once

#include "Game/Face/Face.h"

namespace game {

void scr_menu_fases();

} // namespace game
