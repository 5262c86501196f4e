#include "Game/PlayerAndLevel/Camera.h"

#include "Game/Enemies/ViewShake.h"

namespace game {
namespace {

constexpr double kFollowFactor = 0.1; // of the remaining distance, each End Step
constexpr double kMaxShake = 30;
constexpr double kPanStep = 8; // pixels a step

// The centre rounded to whole pixels and kept inside the room (a view larger than the room keeps
// the upper bound), and view 0's corner put on it.
void PlaceTheView(Inst self) {
    self[x] = fn::round(self[x]);
    self[y] = fn::round(self[y]);
    self[x] = fn::clamp(self[x], self[camWidth] / 2, global[room_width] - self[camWidth] / 2);
    self[y] = fn::clamp(self[y], self[camHeight] / 2, global[room_height] - self[camHeight] / 2);
    global[view_xview][0] = self[x] - self[camWidth] / 2;
    global[view_yview][0] = self[y] - self[camHeight] / 2;
}

void FollowTheTarget(Inst self) {
    const Target target = Of(self[camTarget]);
    self[x] = fn::lerp(self[x], target[x], kFollowFactor);
    self[y] = fn::lerp(self[y], target[y], kFollowFactor);
    PlaceTheView(self);
    ShakeView(self[camShake]);
}

// The pad of the map's camera object pans 8 pixels a step; the left button drags the map, the
// room point grabbed staying under the pointer. A button already held when the room began has no
// grabbed point yet: the point under the pointer now becomes it, so the centre stays this step.
void PanTheMap(Inst self) {
    bool left = false, right = false, down = false, up = false;
    if (fn::instance_exists(obj::oCamera)) {
        const Value camPad = Of(obj::oCamera)[pad];
        left = MapPanLeftHeld(camPad);
        right = MapPanRightHeld(camPad);
        down = fn::gamepad_axis_value(camPad, gp_axisrv) > 0;
        up = fn::gamepad_axis_value(camPad, gp_axisrv) < 0;
    }
    self[x] += kPanStep * (static_cast<int>(right) - static_cast<int>(left));
    self[y] += kPanStep * (static_cast<int>(down) - static_cast<int>(up));
    if (fn::mouse_check_button_pressed(mb_left)) {
        self[drag_x] = global[mouse_x];
        self[drag_y] = global[mouse_y];
    }
    if (fn::mouse_check_button(mb_left)) {
        if (self[drag_x].Get().IsUnset() || self[drag_y].Get().IsUnset()) {
            self[drag_x] = global[mouse_x];
            self[drag_y] = global[mouse_y];
        }
        self[x] = self[drag_x] - (global[mouse_x] - self[x]);
        self[y] = self[drag_y] - (global[mouse_y] - self[y]);
    }
    PlaceTheView(self);
}

} // namespace

Value round_number(const Value& value, const Value& step) {
    GAME_SCRIPT_FRAME(round_number);
    return fn::round(value / step) * step;
}
GAME_SCRIPT_ENTRY(round_number)

Value init_smooth_cam(const Value& target) {
    GAME_SCRIPT_FRAME(init_smooth_cam);
    const Inst self = Self();
    const Value followed = target;
    self[maxShake] = kMaxShake;
    if (!global[smoothCam]) return 0;
    global[view_object][0] = noone;
    self[camTarget] = followed;
    self[camFollow] = 1;
    self[camShake] = 0;
    self[camWidth] = global[view_wview][0];
    self[camHeight] = global[view_hview][0];
    return 0;
}
GAME_SCRIPT_ENTRY(init_smooth_cam)

Value smooth_cam_start() {
    GAME_SCRIPT_FRAME(smooth_cam_start);
    const Inst self = Self();
    if (!global[smoothCam] || !fn::instance_exists(self[camTarget]) || !self[camFollow]) return 0;
    const Target target = Of(self[camTarget]);
    self[x] = target[x];
    self[y] = target[y];
    PlaceTheView(self);
    return 0;
}
GAME_SCRIPT_ENTRY(smooth_cam_start)

Value smooth_cam() {
    GAME_SCRIPT_FRAME(smooth_cam);
    const Inst self = Self();
    if (!global[smoothCam] || !fn::instance_exists(self[camTarget])) return 0;
    if (self[camFollow])
        FollowTheTarget(self);
    else if (global[room] == rm::room_map1)
        PanTheMap(self);
    return 0;
}
GAME_SCRIPT_ENTRY(smooth_cam)

bool MapPanLeftHeld(const Value& pad) {
    return fn::gamepad_button_check(pad, gp_shoulderl) || fn::gamepad_button_check(pad, gp_shoulderlb) ||
           fn::gamepad_axis_value(pad, gp_axisrh) < 0;
}

bool MapPanRightHeld(const Value& pad) {
    return fn::gamepad_button_check(pad, gp_shoulderr) || fn::gamepad_button_check(pad, gp_shoulderrb) ||
           fn::gamepad_axis_value(pad, gp_axisrh) > 0;
}

} // namespace game
