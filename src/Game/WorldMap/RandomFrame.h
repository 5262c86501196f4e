// The map's fifteen-frame loops that start each from a frame of its own (the castles, the scenery
// tiles): the generator reseeded, a frame 0 to 14, 0.3 frames a step. On the current self.
#pragma once

#include "Game/Face/Face.h"

namespace game::map {

void AnimateFromARandomFrame(Inst self);

} // namespace game::map
