// What a click on a map node does, run on the clicked node with its click fields: nothing while
// the gate is closed or the node shows a look that refuses entry; on a node the cursor is not on,
// it selects it (the level menu's mpos, and the cursor put there at once, no sound, no write); on
// the node under the cursor it enters it, as the level menu's confirm does, by the node's room:
// the inventory clicks (priority 0), the tutorial only fades the music, any other room fades it
// and plays the entering sound; "LastPlayed" and a bonus stage's entry are saved. While a room
// change is under way entering does nothing at all (selecting still works).
#pragma once

#include "Game/Face/Face.h"

namespace game {

void scr_entra_fase(const Value& menuPosition, const Value& room, const Value& bonus, const Value& bonusStage,
                    const Value& bonusKey);

} // namespace game
