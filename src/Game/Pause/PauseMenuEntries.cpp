#include "Game/Pause/PauseMenuEntries.h"

namespace game {

// Until the pause menu is written there are no entries to build.
Value scr_menu_pause_entradas() { GAME_SCRIPT_FRAME(scr_menu_pause_entradas); return Value(0.0); }
GAME_SCRIPT_ENTRY(scr_menu_pause_entradas)

} // namespace game
