#include "Game/PlayerAndLevel/Camera.h"

namespace game {

Value init_smooth_cam(const Value& target) {
    GAME_SCRIPT_FRAME(init_smooth_cam);
    Self()[maxShake] = 30;
    global[view_object][0] = target;
    return 0;
}
GAME_SCRIPT_ENTRY(init_smooth_cam)

Value smooth_cam_start() {
    GAME_SCRIPT_FRAME(smooth_cam_start);
    return 0;
}
GAME_SCRIPT_ENTRY(smooth_cam_start)

Value smooth_cam() {
    GAME_SCRIPT_FRAME(smooth_cam);
    return 0;
}
GAME_SCRIPT_ENTRY(smooth_cam)

} // namespace game
