// Taking and using items: the inventory's two scripts (Items.h holds the model).
#pragma once

#include "Game/Face/Face.h"

namespace game {

// The item goes into the first empty cell (cells 0 to maxItens − 1), which is written to its slot
// of the save file. Returns the cell, or −1 when no cell is empty (nothing placed, nothing written).
Value scr_itempickup(const Value& item);

// Uses the item in a cell: a suit is put on (the suit worn before, if any, takes the cell's place),
// a heart item gives back hearts while some are missing. Returns 1 when the item was used; an empty
// cell, an unknown content or a cell out of range does nothing and returns 0.
Value scr_itemdrop(const Value& cell);

} // namespace game
