/*
 * Turns keyboard, gamepad and mouse state into the answers a menu step needs: a move, a confirm, a
 * leave, and whether the pointer is on a box. A stick axis gives a position and not a press, so
 * UpdateStick derives a one-step pulse in the menu's own variables, and Pressed reads it beside
 * the keys and the button. UpdateStick therefore has to run before Move in a step. The move is
 * added to the menu's position by the caller, and Wrap brings that back into range.
 */
#include "Game/Menus/MenuInput.h"

namespace game::input {

void ResetStick(Inst self, const StickWay& way) {
    self[way.pulse] = 0;
    self[way.latch] = 0;
}

void UpdateStick(Inst self, const StickWay& way) {
    const Value a = fn::gamepad_axis_value(self[pad], way.axis);
    // An axis of exactly 0 points neither way. Held at -0.6 for three steps with side -1, the
    // pulse goes 1, 0, 0 while the latch stays 1.
    const bool pointing = way.side < 0 ? a < 0 : a > 0;
    if (!pointing) {
        self[way.latch] = 0;
        self[way.pulse] = 0;
    } else if (self[way.latch]) {
        self[way.pulse] = 0;
    } else {
        self[way.pulse] = 1;
        self[way.latch] = 1;
    }
}

Value Pressed(Inst self, const Direction& direction) {
    // In this order (a call's arguments would be read in no fixed one).
    const Value arrow = fn::keyboard_check_pressed(direction.arrow);
    const Value letter = fn::keyboard_check_pressed(direction.letter);
    const Value button = fn::gamepad_button_check_pressed(self[pad], direction.padButton);
    return fn::max(arrow, letter, button, self[direction.stick.pulse]);
}

Value Move(Inst self, const Direction& back, const Direction& forward) {
    Value move = 0;
    move = move - Pressed(self, back);
    move = move + Pressed(self, forward);
    return move;
}

void ParkPointer() {
    fn::window_mouse_set(global[view_wport][0], global[view_hport][0]);
}

void Wrap(Inst self, const Value& count) {
    Wrap(self, mpos, count);
}

void Wrap(Inst self, InstanceVar<VarKind::Real> position, const Value& count) {
    // This is no remainder: with count 3, -1 becomes 2, but 5 becomes 0 and not 2.
    if (self[position] < 0) self[position] = count - 1;
    if (self[position] > count - 1) self[position] = 0;
}

Value Confirm(Inst self) {
    const Value enter = fn::keyboard_check_pressed(vk_enter);
    const Value spaceKey = fn::keyboard_check_pressed(vk_space);
    const Value face1 = fn::gamepad_button_check_pressed(self[pad], gp_face1);
    const Value start = fn::gamepad_button_check_pressed(self[pad], gp_start);
    return fn::max(enter, spaceKey, face1, start);
}

bool LeaveReleased(Inst self) {
    return fn::gamepad_button_check_released(self[pad], gp_select) ||
           fn::gamepad_button_check_released(self[pad], gp_face2) || fn::keyboard_check_released(vk_escape) ||
           fn::keyboard_check_released(vk_backspace);
}

bool PointerOver(const Value& box) {
    return static_cast<bool>(fn::position_meeting(global[mouse_x], global[mouse_y], box));
}

} // namespace game::input
