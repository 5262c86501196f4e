// What the two pause menus (oPause's own and the object oMenuPause) share: the buttons of the
// entries and the moves of the selection.
#pragma once

#include <optional>

#include "Game/Face/Face.h"

namespace game::pause {

// menu[0 .. count − 1] filled with the entries' buttons in the current language (resume, restart,
// map, sound, language, how to play, leaderboards, achievements), `atLanguage` standing in for the
// language button when given. A language other than "ingles" and "portugues" writes nothing.
void FillEntryButtons(Inst self, int count, std::optional<SpriteId> atLanguage = {});

// The left stick read, then this step's moves by keys, pad and stick: any move parks the pointer,
// the vertical one is applied (wrapping through every entry). The horizontal move (−1, 0 or 1),
// which each menu takes by its own table.
Value TakeMoves(Inst self);

} // namespace game::pause
