// The credits of room_credits, one picture of the whole text in the player's language, rising up
// the room; once it has left the top a fresh one starts again from below.
#include "Game/Face/Face.h"

namespace game {

namespace {
constexpr double kRise = 0.3, kPictureHeight = 960, kRestartAbove = 300;
} // namespace

GAME_EVENT(oTextoCreditos, Create_0) {
    self[image_speed] = 0;
    if (global[idioma] == "ingles") self[image_index] = 0;
    else if (global[idioma] == "portugues") self[image_index] = 1;
}

GAME_EVENT(oTextoCreditos, Step_0) {
    self[x] = global[room_width] / 2;
    if (self[y] < -kPictureHeight) {
        fn::instance_create(global[room_width] / 2, global[room_height] - kRestartAbove, obj::oTextoCreditos);
        fn::instance_destroy();
    } else {
        self[y] -= kRise;
    }
}

} // namespace game
