/*
 * Writes position, horizontal speed, frame, scale and opacity straight into every cloud instance
 * of a running Play, replacing what its Create chose.
 */
#include "Game/support/StillClouds.h"

namespace tarn::test {

void HoldCloudsAsPlaced(Play& play) {
    using namespace game;
    play.As(Inst(), [] {
        for (Inst cloud : With(obj::oNuvens)) {
            cloud[hspeed] = 0;
            cloud[x] = cloud[xstart];
            cloud[image_index] = 0;
            cloud[image_xscale] = 1;
            cloud[image_yscale] = 1;
            cloud[image_alpha] = 1;
        }
    });
}

} // namespace tarn::test
