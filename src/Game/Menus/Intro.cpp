/*
 * Alarm and click only raise passaTela; the Step merges it with the keys and buttons into one
 * decision to leave.
 */
#include "Game/Menus/Intro.h"

#include "Game/Face/Constants.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game::intro {

void CentreOnView(Inst self, double below) {
    self[y] = global[view_hview][0] / 2 + below;
    self[x] = global[view_wview][0] / 2;
}

void StartWaiting(Inst self) {
    self[passaTela] = 0;
    // Counted in steps: a room_speed of 60 gives 240.
    self[alarm][0] = global[room_speed] * 4;
}

void RequestHandOver(Inst self) {
    self[passaTela] = 1;
}

void StepScreen(Inst self, void (*handOver)(Inst self)) {
    CentreOnView(self);
    self[key_inicio] = fn::keyboard_check_pressed(vk_space) ||
                       fn::gamepad_button_check_pressed(self[pad], gp_face1) ||
                       fn::gamepad_button_check_pressed(self[pad], gp_start) ||
                       fn::keyboard_check_pressed(vk_enter);
    if (Trunc(self[key_inicio]) < 1 && Trunc(self[passaTela]) < 1) return;
    // Both flags are cleared below even when a room change is pending, so a request made then is
    // dropped, not kept for later.
    if (!RoomChangePending()) handOver(self);
    self[passaTela] = 0;
    self[key_inicio] = 0;
}

} // namespace game::intro
