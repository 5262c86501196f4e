// A level room without its enemies, for tests of other objects whose calls or draws the enemies'
// own would mix with (every enemy asks for the transition overlay and draws itself each step).
#pragma once

#include "Game/support/Play.h"

namespace tarn::test {

// Every enemy of the room destroyed now (gone from the lists at once, freed in the next frame).
void RemoveEnemies(Play& play);

} // namespace tarn::test
