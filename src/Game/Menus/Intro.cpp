#include "Game/Menus/Intro.h"

#include "Game/Menus/InputCodes.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game::intro {

void CentreOnView(Inst self, double below) {
    self[y] = global[view_hview][0] / 2 + below;
    self[x] = global[view_wview][0] / 2;
}

void StartWaiting(Inst self) {
    self[passaTela] = 0;
    self[alarm][0] = global[room_speed] * 4;
}

void RequestHandOver(Inst self) {
    self[passaTela] = 1;
}

void StepScreen(Inst self, void (*handOver)(Inst self)) {
    CentreOnView(self);
    self[key_inicio] = fn::keyboard_check_pressed(input::kSpace) ||
                       fn::gamepad_button_check_pressed(self[pad], input::kPadFace1) ||
                       fn::gamepad_button_check_pressed(self[pad], input::kPadStart) ||
                       fn::keyboard_check_pressed(input::kEnter);
    if (Trunc(self[key_inicio]) < 1 && Trunc(self[passaTela]) < 1) return;
    if (!RoomChangePending()) handOver(self);
    self[passaTela] = 0;
    self[key_inicio] = 0;
}

} // namespace game::intro
