// The clouds: a random size (also their alpha), frame and facing, drifting sideways at a quarter or
// half a pixel a step, turning back past either end of the room.
#include "Game/Face/Face.h"

namespace game {

GAME_EVENT(oNuvens, Create_0) {
    self[image_index] = 0;
    self[image_speed] = 0;
    fn::randomize();
    self[tamanho] = (fn::irandom(50) + 50) / 100;
    self[image_index] = fn::irandom(2); // 2 on the two-frame sprite shows frame 0
    self[lado] = fn::irandom(2);
    if (self[lado] > 1)
        self[image_xscale] = self[tamanho];
    else
        self[image_xscale] = -self[tamanho];
    self[image_yscale] = self[tamanho];
    self[image_alpha] = self[tamanho];
    fn::randomize();
    self[anda] = fn::irandom(4) - 2;
    if (self[anda] == 0) self[anda] = 1;
    self[hspeed] = self[anda] / 4;
}

// Outside the room it turns every step (one outside that drifts inward stays where it is).
GAME_EVENT(oNuvens, Step_0) {
    if (self[x] < 0 || self[x] > global[room_width]) self[hspeed] = -self[hspeed];
}

} // namespace game
