// The four settings switches that the options menu and the pause menu share: each flips one of the
// player's settings, stores it in the save file and applies it at once. No arguments; each returns 0
// and acts on the calling menu instance.
#pragma once

#include "Game/Face/Face.h"

namespace game {

Value scr_idioma();    // the language
Value scr_qualidade(); // the graphics filter
Value scr_efeitos();   // the detail effects
Value scr_som();       // the sound

} // namespace game
