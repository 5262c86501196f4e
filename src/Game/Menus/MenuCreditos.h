// scr_menu_creditos, the input of the credits room's menu: with the caller's mpos 0 it leaves the
// credits for the title. Run by oScreenResizeCredits on a leave key. Returns 0.
//
// A stand-in until the options menu is written: it only records each call, as the output line
// "scr_menu_creditos: mpos = <the caller's mpos>".
#pragma once

#include "Game/Face/Face.h"

namespace game {

Value scr_menu_creditos();

} // namespace game
