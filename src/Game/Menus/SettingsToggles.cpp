#include "Game/Menus/SettingsToggles.h"

namespace game {

// Until the options menu is written the switches change nothing.
Value scr_idioma() { GAME_SCRIPT_FRAME(scr_idioma); return Value(0.0); }
GAME_SCRIPT_ENTRY(scr_idioma)
Value scr_qualidade() { GAME_SCRIPT_FRAME(scr_qualidade); return Value(0.0); }
GAME_SCRIPT_ENTRY(scr_qualidade)
Value scr_efeitos() { GAME_SCRIPT_FRAME(scr_efeitos); return Value(0.0); }
GAME_SCRIPT_ENTRY(scr_efeitos)
Value scr_som() { GAME_SCRIPT_FRAME(scr_som); return Value(0.0); }
GAME_SCRIPT_ENTRY(scr_som)

} // namespace game
