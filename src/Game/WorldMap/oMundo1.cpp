// The world-map controller oMundo1: no room places it; wherever it is created it prepares its
// gamepad slot (its system event is the menus' gamepad handler).
#include "Game/Face/Face.h"
#include "Game/Menus/GamepadSetUp.h"

namespace game {

GAME_EVENT(oMundo1, Create_0) {
    SetUpGamepad();
}

} // namespace game
