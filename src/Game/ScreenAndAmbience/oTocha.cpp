// The map's torches flicker out of step: each starts at a random one of its 30 frames.
#include "Game/Face/Face.h"

namespace game {

GAME_EVENT(oTocha, Create_0) {
    fn::randomize();
    self[image_index] = fn::irandom(29);
    self[image_speed] = 0.5;
}

} // namespace game
