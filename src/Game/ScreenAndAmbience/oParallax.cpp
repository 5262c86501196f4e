// The parallax: the room's background slots scroll against view 0, the sky slowest, the
// foreground bushes and columns at twice the view's speed.
#include "Game/Face/Face.h"

namespace game {

GAME_EVENT(oParallax, Step_0) {
    global[background_x][0] = global[view_xview][0] * 0.8;
    global[background_x][1] = global[view_xview][0] * 0.6;
    global[background_y][1] = global[view_yview][0] * 0.6;
    global[background_x][2] = global[view_xview][0] * 0.3;
    global[background_y][2] = global[view_yview][0] * 0.3;
    global[background_x][3] = -global[view_xview][0];
    global[background_y][3] = global[view_hview][0] * 0.85;
    global[background_x][4] = -global[view_xview][0];
}

} // namespace game
