// The inventory's pickup: an item taken into the first free cell of the player's inventory.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// Until the inventory is written this stands in for it: it takes nothing and says on the debug
// output which item it was given ("scr_itempickup <item>").
Value scr_itempickup(const Value& item);

} // namespace game
