// The System Event of every object that carries the gamepad connection handler, each bound to the
// one handler (GamepadConnection.h). oPlayer's and oMemoryGameControl's stand with their own
// events. A carrier whose Create does not set ligaDetectaControle stays silent.
#include "Game/Menus/GamepadConnection.h"

#include "Game/Face/Face.h"

#define GAME_GAMEPAD_CARRIER(object) \
    GAME_EVENT(object, Other_75) {   \
        OnGamepadConnection();       \
    }

namespace game {

GAME_GAMEPAD_CARRIER(oInventory)
GAME_GAMEPAD_CARRIER(oMenuPrincipal)
GAME_GAMEPAD_CARRIER(oMenuOptions)
GAME_GAMEPAD_CARRIER(oMenuCreditos)
GAME_GAMEPAD_CARRIER(oMenuPause)
GAME_GAMEPAD_CARRIER(oMenuFases)
GAME_GAMEPAD_CARRIER(oMenuIdioma)
GAME_GAMEPAD_CARRIER(oMenuDificuldade)
GAME_GAMEPAD_CARRIER(oMenuConfirmaSaida)
GAME_GAMEPAD_CARRIER(oMenuConfirmaRecomeco)
GAME_GAMEPAD_CARRIER(oText_OLD)
GAME_GAMEPAD_CARRIER(oStory)
GAME_GAMEPAD_CARRIER(oStoryBoss1)
GAME_GAMEPAD_CARRIER(oStoryBoss2)
GAME_GAMEPAD_CARRIER(oStoryBoss3)
GAME_GAMEPAD_CARRIER(oStoryBoss4)
GAME_GAMEPAD_CARRIER(oStoryFinal)
GAME_GAMEPAD_CARRIER(oStoryFinalSpecial)
GAME_GAMEPAD_CARRIER(oMundo1)
GAME_GAMEPAD_CARRIER(oPause)
GAME_GAMEPAD_CARRIER(oVenceu)
GAME_GAMEPAD_CARRIER(oGameOver)
GAME_GAMEPAD_CARRIER(oInit)
GAME_GAMEPAD_CARRIER(oFundoLogo2)
GAME_GAMEPAD_CARRIER(oScreenResize)
GAME_GAMEPAD_CARRIER(oScreenResizeCredits)
GAME_GAMEPAD_CARRIER(oTitle)
GAME_GAMEPAD_CARRIER(oCamera)
GAME_GAMEPAD_CARRIER(oTelaAjuda)
GAME_GAMEPAD_CARRIER(oTelaTutorial)

} // namespace game
