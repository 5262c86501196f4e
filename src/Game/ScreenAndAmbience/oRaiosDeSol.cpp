// The sun rays ride on view 0's corner in front of the player (the underwater rays follow it
// sideways only); without `detalhes` they go at once.
#include "Game/Face/Face.h"

namespace game {

namespace {
void RaysCreate(Inst self) {
    if (!global[detalhes]) fn::instance_destroy();
    self[image_speed] = 0.3; // the event goes on after the destroy
}
} // namespace

GAME_EVENT(oRaiosDeSol, Create_0) {
    RaysCreate(self);
}
GAME_EVENT(oRaiosDeSolAgua, Create_0) {
    RaysCreate(self);
}

GAME_EVENT(oRaiosDeSol, Step_0) {
    self[x] = global[view_xview][0];
    self[y] = global[view_yview][0];
}

GAME_EVENT(oRaiosDeSolAgua, Step_0) {
    self[x] = global[view_xview][0];
}

} // namespace game
