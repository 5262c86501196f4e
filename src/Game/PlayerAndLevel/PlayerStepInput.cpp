// oPlayer's Step section: the keys of the step from the keyboard and the gamepad in slot pad. The
// on-screen keys are virtual keys and come in as keyboard keys. During a room change every key is
// 0; while the player has lost or won, or the game is paused, every key keeps the last step's value.
#include "Game/PlayerAndLevel/PlayerStep.h"

namespace game::player {
namespace {

// Virtual-key codes and gamepad constants of the control map.
constexpr int kVkShift = 16, kVkSpace = 32;
constexpr int kGpFace1 = 32769, kGpFace3 = 32771;
constexpr int kGpPadU = 32781, kGpPadD = 32782, kGpPadL = 32783, kGpPadR = 32784;
constexpr int kGpAxisLH = 32785, kGpAxisLV = 32786;

// A direction: its arrow key, its letter, its pad button, and its stick axis with the side of it.
struct Direction {
    int arrow, letter, button, axis, side;
};
constexpr Direction kRight{39, 'D', kGpPadR, kGpAxisLH, 1};
constexpr Direction kLeft{37, 'A', kGpPadL, kGpAxisLH, -1};
constexpr Direction kDown{40, 'S', kGpPadD, kGpAxisLV, 1};
constexpr Direction kUp{38, 'W', kGpPadU, kGpAxisLV, -1};

// Tested in the order written, stopping at the first that holds.
bool Held(Inst self, const Direction& d) {
    if (fn::keyboard_check(d.arrow) || fn::keyboard_check(d.letter) || fn::gamepad_button_check(self[pad], d.button))
        return true;
    const Value axis = fn::gamepad_axis_value(self[pad], d.axis);
    return d.side > 0 ? axis > 0 : axis < 0;
}

} // namespace

void StepInput(Inst self) {
    if (fn::instance_exists(obj::oTransicao)) {
        self[key_right] = 0;
        self[key_left] = 0;
        self[key_down] = 0;
        self[key_up] = 0;
        self[key_jump] = 0;
        self[key_jump_held] = 0;
        self[key_running] = 0;
        return;
    }
    if (global[perdeu] || global[ganhou] || global[paused]) return;
    self[key_right] = Held(self, kRight) ? 1 : 0;
    self[key_left] = Held(self, kLeft) ? -1 : 0;
    self[key_down] = Held(self, kDown) ? 1 : 0;
    self[key_up] = Held(self, kUp) ? 1 : 0;
    self[key_jump] =
        fn::keyboard_check_pressed(kVkSpace) || fn::gamepad_button_check_pressed(self[pad], kGpFace1) ? 1 : 0;
    self[key_jump_held] = fn::keyboard_check(kVkSpace) || fn::gamepad_button_check(self[pad], kGpFace1) ? 1 : 0;
    self[key_running] = fn::keyboard_check(kVkShift) || fn::gamepad_button_check(self[pad], kGpFace3) ? 1 : 0;
}

} // namespace game::player
