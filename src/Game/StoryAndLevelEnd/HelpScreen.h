// The help overlay oTelaAjuda, the how-to-play pages over a dimmed screen with a close button at
// the top right. It lives while the global comoJogar is true: a menu's help entry opens it, and
// scr_menu_como_jogar closes it (the overlay goes in the same step).
#pragma once

namespace game {

// A menu's help entry: comoJogar true and, when none exists, one oTelaAjuda at the view's centre.
void OpenHelpScreen();

} // namespace game
