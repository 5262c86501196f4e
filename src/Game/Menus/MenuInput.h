// How every menu of the game reads its input: a direction counts once a step however many of its
// inputs were pressed (the max of its arrow key, its letter, its D-pad button and a new push of
// the left stick), opposite directions cancel, a keyboard or pad move parks the mouse pointer on
// the corner of view 0's port, and Enter, Space, the first face button and start confirm. The
// menus differ in which directions they read, their sense and whether the highlight wraps:
//
//     input::UpdateStick(self, input::kMoveLeft.stick);
//     input::UpdateStick(self, input::kMoveRight.stick);
//     const Value move = input::Move(self, input::kMoveLeft, input::kMoveRight);
//     if (move != 0) input::ParkPointer();
//     if (move != 0) { self[mpos] += move; input::Wrap(self, n); }
//     if (input::Confirm(self) == 1) scr_...();
//
// The click sound of a menu action is the game's sound rule: PlayEffect(snd::xSelect)
// (Game/Common/Sound.h).
#pragma once

#include "Game/Face/Face.h"
#include "Game/Face/Constants.h"

namespace game::input {

// One way of the left stick: its pulse (1 only in the step in which the stick starts to point that
// way) and the latch behind it (1 while the stick points that way), on one axis and one side of it.
struct StickWay {
    InstanceVar<VarKind::Real> pulse;
    InstanceVar<VarKind::Real> latch;
    int axis;
    int side; // -1: the axis below 0; +1: above 0
};

// A direction of the menus: its arrow key, its letter (the code of the capital), its D-pad button
// and its stick way.
struct Direction {
    int arrow;
    int letter;
    int padButton;
    StickWay stick;
};

inline constexpr Direction kMoveLeft{vk_left, 'A', gp_padl,
                                     {moveAnalogicoEsquerda, apertaAnalogicoEsquerda, gp_axislh, -1}};
inline constexpr Direction kMoveRight{vk_right, 'D', gp_padr,
                                      {moveAnalogicoDireita, apertaAnalogicoDireita, gp_axislh, 1}};
inline constexpr Direction kMoveUp{vk_up, 'W', gp_padu, {moveAnalogicoCima, apertaAnalogicoCima, gp_axislv, -1}};
inline constexpr Direction kMoveDown{vk_down, 'S', gp_padd,
                                     {moveAnalogicoBaixo, apertaAnalogicoBaixo, gp_axislv, 1}};

// Pulse and latch 0 (Create).
void ResetStick(Inst self, const StickWay& way);
// Once a step, before the moves are read, from the axis of the menu's pad slot (past the dead
// zone): pointing that way, the pulse is 1 in the first step and 0 after it; not pointing that
// way, latch and pulse are 0 (so a push of one step moves once).
void UpdateStick(Inst self, const StickWay& way);
// 1 when any input of the direction was pressed in this step (the max of the four), else 0.
Value Pressed(Inst self, const Direction& direction);
// The move of this step, -1, 0 or +1: it loses Pressed(back) and gains Pressed(forward).
Value Move(Inst self, const Direction& back, const Direction& forward);
// window_mouse_set (view_wport[0], view_hport[0]).
void ParkPointer();
// mpos below 0 becomes the last entry (count − 1); then, above count − 1, the first.
void Wrap(Inst self, const Value& count);
// The same for another variable of the menu than mpos (a page number).
void Wrap(Inst self, InstanceVar<VarKind::Real> position, const Value& count);
// The max of Enter, Space, and the first face and start buttons of the pad slot pressed.
Value Confirm(Inst self);
// A leave input let go in this step: the select and second face buttons of the pad slot, Escape or
// Backspace, tested in that order up to the first that was.
bool LeaveReleased(Inst self);
// The pointer (mouse_x, mouse_y, in the room) lies on the click area `box` (an instance id).
bool PointerOver(const Value& box);

} // namespace game::input
