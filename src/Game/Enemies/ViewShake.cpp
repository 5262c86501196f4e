/*
 * Jolts view 0 by random offsets that shrink with each call.
 */
#include "Game/Enemies/ViewShake.h"

namespace game {

void ShakeView(RealRef amplitude) {
    fn::randomize();
    global[view_xview][0] += fn::round(fn::random(amplitude) + fn::random(-amplitude));
    global[view_yview][0] += fn::round(fn::random(amplitude) + fn::random(-amplitude));
    // Decays the caller's own variable: 10 becomes 9, then 8.1.
    amplitude *= 0.9;
}

} // namespace game
