/*
 * Gives the instance a random starting frame; irandom includes its upper bound, hence kFrames - 1.
 */
#include "Game/WorldMap/RandomFrame.h"

namespace game::map {

void AnimateFromARandomFrame(Inst self) {
    constexpr int kFrames = 15;
    constexpr double kSpeed = 0.3;
    fn::randomize();
    self[image_index] = fn::irandom(kFrames - 1);
    self[image_speed] = kSpeed;
}

} // namespace game::map
