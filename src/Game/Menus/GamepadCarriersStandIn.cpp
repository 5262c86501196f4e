// Stand-in, until every carrier of the game is bound to the one connection handler in one place:
// the carriers of the start of the game.
#include "Game/Face/Face.h"
#include "Game/Menus/GamepadConnection.h"

namespace game {

GAME_EVENT(oInit, Other_75) {
    OnGamepadConnection();
}

GAME_EVENT(oFundoLogo2, Other_75) {
    OnGamepadConnection();
}

GAME_EVENT(oMenuIdioma, Other_75) {
    OnGamepadConnection();
}

GAME_EVENT(oMenuDificuldade, Other_75) {
    OnGamepadConnection();
}

} // namespace game
