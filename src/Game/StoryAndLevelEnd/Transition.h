// What the transition effects share: the runtime constants they draw with, their fade step, and
// the hand-back of control when one ends.
#pragma once

#include <initializer_list>

#include "Game/Face/Face.h"

namespace game::transition {

inline constexpr int kBlack = 0;          // c_black
inline constexpr int kWhite = 16777215;   // c_white
inline constexpr int kAlignCenter = 1;    // fa_center
inline constexpr int kAlignMiddle = 1;    // fa_middle
inline constexpr int kOsAndroid = 4;      // os_android

// fadeAlpha := clamp(fadeAlpha + fadeState × fadeSpeed, 0, 1).
void StepFade(Inst self);
// The transition is over: auxCheckpoint and controles to 1.
void GiveBackControl();
// The current room's name is one of these.
bool InRoomNamed(std::initializer_list<const char*> names);

} // namespace game::transition
