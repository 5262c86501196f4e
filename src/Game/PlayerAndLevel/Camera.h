// The level camera, run by the screen controllers on themselves, whose x and y are the camera's
// centre in the room: init_smooth_cam in their Create (the object whose first instance the camera
// follows), smooth_cam_start at Room Start (the view put on it at once), smooth_cam at End Step
// (the view glides a tenth of the way, stays in the room and shakes while camShake lasts; on the
// world map, with following switched off, the mouse and the pad pan it). Each returns 0.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// The multiple of step nearest to value (halves to even).
Value round_number(const Value& value, const Value& step);

Value init_smooth_cam(const Value& target);
Value smooth_cam_start();
Value smooth_cam();

// The world map's pan controls of a pad, held: the left or right shoulder or trigger, or the right
// stick pushed that way.
bool MapPanLeftHeld(const Value& pad);
bool MapPanRightHeld(const Value& pad);

} // namespace game
