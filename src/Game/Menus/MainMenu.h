// The main menu of the title screen (oMenuPrincipal): a column of picture buttons, Continue,
// Restart, Options and Quit with saved progress (level 2 open or cleared), Start, Options and Quit
// without, and on touch platforms a social-page button in the view's top-left corner after them.
// It acts only once the title has been reached (passaTela) and yields, taking no input and drawing
// nothing, while the options menu or a dialog is open (options, confirmaSaida, confirmaRecomeco).
#pragma once

#include "Game/Face/Face.h"

namespace game {

// The entries' images for the language of idioma (none for another), written in place into the
// caller's menu, and auxRedesSociais: the index of the social entry (one past the column).
Value scr_menu_principal_entradas();
// The action of the caller's entry mpos: start or continue play, open the restart dialog, the
// options menu, the exit dialog, or the social page.
Value scr_menu_principal();

} // namespace game
