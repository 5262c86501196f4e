// oPlayer's Step section: leaving after a loss. Two seconds after the loss (alarm 4, armed once) a
// press of a skip control makes alarm 1, and with it scr_death, run in the next step.
#include "Game/PlayerAndLevel/PlayerStep.h"

namespace game::player {
namespace {

constexpr int kVkEnter = 13;
constexpr int kVkSpace = 32;
constexpr int kGpFace1 = 32769;
constexpr int kGpStart = 32778;

// A skip control pressed in this step, the first found of space, enter, the pad's face 1 and start.
// None while a transition overlay runs, as the player's keys are ignored then: a press during the
// fade that scr_death started would otherwise count and save the death a second time.
bool SkipPressed(Inst self) {
    if (fn::instance_exists(obj::oTransicao)) return false;
    return fn::keyboard_check_pressed(kVkSpace) || fn::keyboard_check_pressed(kVkEnter) ||
           fn::gamepad_button_check_pressed(self[pad], kGpFace1) || fn::gamepad_button_check_pressed(self[pad], kGpStart);
}

} // namespace

void StepLossExit(Inst self) {
    if (!global[perdeu]) {
        self[key_passa_logo] = 0;
        return;
    }
    if (!self[alarmeSair]) {
        self[alarm][4] = global[room_speed] * 2;
        self[alarmeSair] = 1;
    }
    self[key_passa_logo] = SkipPressed(self) ? 1 : 0;
    if (self[key_passa_logo] == 1 && self[podeSair] == 1) self[alarm][1] = 1;
}

} // namespace game::player
