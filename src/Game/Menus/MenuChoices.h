// The scripts that carry out the choice of the language menu and of the difficulty menu. Each runs
// with the menu as self and acts on its mpos cut to a whole number: 0 the first entry, 1 the
// second, any other nothing. A choice while a room change is under way is refused as the change
// would be: nothing is set, saved, written or played.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// 0 English, 1 Portuguese: idioma, "idioma" and "idiomaSelecionado" = "true" saved, a debug line,
// and the change to the title (the overlay's id into the caller's i). No sound.
Value scr_menu_idioma();
// 0 normal, 1 hard: modoDificuldade, "dificuldade" saved, a debug line, the click sound, and the
// change to the story (the overlay's id into the caller's i).
Value scr_menu_dificuldade();

} // namespace game
