// The Create of every map node: its record (what it is, the room a click enters with which bonus
// data, the two titles of the information header) and then its state from the save file.
#pragma once

#include "Game/Face/Face.h"

namespace game::map {

// On the node being created, by its map position (0 to 60).
void CreateNode(Inst self, int position);

} // namespace game::map
