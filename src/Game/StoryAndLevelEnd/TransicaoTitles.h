// The destination titles of the transition overlay.
#pragma once

#include "Game/Face/Face.h"

namespace game::transition {

// While the overlay is still in the room it was created in: the title of the room in `targetRoom`
// (read now), faded in with the black, and Alarm 0 armed: 180 steps once for a destination with a
// title or a hold, 1 step in every event for any other room.
void DrawTitle(Inst self);

} // namespace game::transition
