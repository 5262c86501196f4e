// A drifting cloud, as the levels' clouds oNuvens and the world map's oNuvensMapa are: a random
// size 0.50 to 1.00 (also its faintness), frame (2 on the two-frame sprite shows frame 0) and
// facing (mirrored unless it faces side 2), drifting sideways at a quarter or half a pixel a step
// and turning back past either end of the room. On the cloud.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// Its Create.
void ShapeTheCloud(Inst self);
// Its Step: outside the room it turns every step (one outside that drifts inward stays there).
void TurnTheCloudAtTheRoomsEnds(Inst self);

} // namespace game
