// The clouds of the levels (Clouds.h).
#include "Game/ScreenAndAmbience/Clouds.h"

namespace game {

// Gives a cloud one random size, 0.5 to 1, for both scale and opacity, then a slow drift that the
// Step event turns back at the room's ends.
void ShapeTheCloud(Inst self) {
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
    // irandom(4) gives 0 to 4, so anda is -2 to 2 with 0 replaced by 1: speeds of 0.25 or 0.5
    // either way, never a standstill.
    self[anda] = fn::irandom(4) - 2;
    if (self[anda] == 0) self[anda] = 1;
    self[hspeed] = self[anda] / 4;
}

void TurnTheCloudAtTheRoomsEnds(Inst self) {
    if (self[x] < 0 || self[x] > global[room_width]) self[hspeed] = -self[hspeed];
}

GAME_EVENT(oNuvens, Create_0) {
    ShapeTheCloud(self);
}

GAME_EVENT(oNuvens, Step_0) {
    TurnTheCloudAtTheRoomsEnds(self);
}

} // namespace game
