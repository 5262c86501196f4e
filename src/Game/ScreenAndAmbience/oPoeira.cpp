// The dust puff at the player's feet: follows the player sideways and goes once its frames have
// played.
#include "Game/Face/Face.h"

namespace game {

GAME_EVENT(oPoeira, Create_0) {
    self[image_index] = 0;
    self[image_speed] = 1;
}

GAME_EVENT(oPoeira, Step_0) {
    if (fn::instance_exists(obj::oPlayer)) self[x] = Of(obj::oPlayer)[x];
}

GAME_EVENT(oPoeira, Other_7) {
    fn::instance_destroy();
}

} // namespace game
