// scr_menu_creditos, the input of the credits room's menu: after the click, with the caller's mpos
// 0, it leaves the credits for the title (roomAnterior the credits room's name), where the options
// menu opens at once (options 1, its gate open), or, once the game is finished, the main menu
// (options 0). paused 1 either way. Run by oScreenResizeCredits on a leave key. A leave while a
// room change is under way is refused, silently, as the change would be. Returns 0.
#pragma once

#include "Game/Face/Face.h"

namespace game {

Value scr_menu_creditos();

} // namespace game
