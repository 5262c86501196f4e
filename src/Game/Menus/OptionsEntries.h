// The options menu's content: its entries' button images, by language and platform, and the action
// of the selected entry. Both run with the options menu (oMenuOptions) as self and return 0.
//
//   0 filter, 1 effects, 2 sound, 3 language, 4 back      the centred column
//   5 credits, 6 help (7 leaderboards, 8 achievements)    the side icons (the last two on touch)
#pragma once

#include "Game/Face/Face.h"

namespace game {

// menu[0..6] (to [8] on a touch platform) in the language of idioma, written in place and never
// shortened; any other idioma leaves menu as it was. auxRedesSociais 5, the first side icon.
Value scr_menu_options_entradas();
// The action of the entry mpos (cut to a whole number); any other mpos does nothing.
Value scr_menu_options();

} // namespace game
