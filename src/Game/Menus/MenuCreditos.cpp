#include "Game/Menus/MenuCreditos.h"

namespace game {

Value scr_menu_creditos() {
    GAME_SCRIPT_FRAME(scr_menu_creditos);
    fn::show_debug_message(Value("scr_menu_creditos: mpos = ") + fn::string(Self()[mpos]));
    return 0;
}
GAME_SCRIPT_ENTRY(scr_menu_creditos)

} // namespace game
