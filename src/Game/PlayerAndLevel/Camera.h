// The level camera, run by the screen controllers on themselves: init_smooth_cam in their Create
// (the object the camera follows), smooth_cam_start at Room Start, smooth_cam at End Step. Each
// returns 0.
//
// Until the smooth camera is written these are its least form: init_smooth_cam sets maxShake and
// gives view 0 the target to follow by itself (the path of a game without smoothCam), and the other
// two leave the view to the runner's own following.
#pragma once

#include "Game/Face/Face.h"

namespace game {

Value init_smooth_cam(const Value& target);
Value smooth_cam_start();
Value smooth_cam();

} // namespace game
