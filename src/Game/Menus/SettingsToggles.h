// The four settings switches that the options menu and the pause menu share: each flips one of the
// player's settings, stores it in the save file and applies it at once. No arguments; each returns 0
// and acts on the calling menu instance. All but the sound's switching off end with the click.
//
// The filter and the detail effects take their state from the file, read with the same defaults as
// the options menu reads them (FilterDefault, and 1), so on a fresh save the first press switches
// off what the menu shows on. The language and the sound take theirs from idioma and clicaSom.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// The language: "ingles" and "portugues" swap, stored, and the calling menu's entries are built
// again (the options menu's in room_title, the pause menu's elsewhere). Any other idioma: only the
// click.
Value scr_idioma();
// The graphics filter ("filtros", the caller's qualidade and auxBotaoQualidade): off is no
// multisampling, no vertical sync and point filtering; on is 2x, vertical sync and linear.
Value scr_qualidade();
// The detail effects ("detalhes", the caller's efeitos and auxBotaoDetalhes, the global detalhes).
Value scr_efeitos();
// The sound: with clicaSom 0 every voice paused ("sons" 0, no click); in every other case the
// music resumed, or started when it has no voice ("sons" 1, the click).
Value scr_som();

// "filtros" when the file has none: on under Windows, off elsewhere.
double FilterDefault();

} // namespace game
