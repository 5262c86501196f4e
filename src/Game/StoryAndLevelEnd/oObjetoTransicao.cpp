// A square of the older sweep: plays its frames forward, waits past the last one, plays them
// backward and is gone when its frame rounds to 0. Seen only through its Draw GUI event.
#include "Game/Face/Face.h"

namespace game {

GAME_EVENT(oObjetoTransicao, Create_0) {
    self[image_speed] = 0.45;
    self[image_alpha] = 0;
    self[timer] = 0;
    self[xx] = 0;
    self[yy] = 0;
}

GAME_EVENT(oObjetoTransicao, Step_0) {
    if (self[image_index] > self[image_number] - 1) {
        self[image_speed] = 0;
        self[timer] += 1;
        if (self[timer] > 40) {
            self[image_speed] = -0.3;
            self[timer] = 0;
        }
    }
    if (fn::sign(self[image_speed]) == -1 && fn::round(self[image_index]) == 0) fn::instance_destroy();
}

GAME_EVENT(oObjetoTransicao, Draw_64) {
    fn::draw_sprite(self[sprite_index], self[image_index], self[xx], self[yy]);
}

} // namespace game
