// Set-ups of a level that tests of several areas share: the player put where a test wants it, and
// the room's enemies taken away for a test of the player on its own.
#pragma once

#include "Game/support/Play.h"

namespace tarn::test {

// The player put at (x, y) now, as if it had moved there (nothing where the room has no player).
void PutPlayer(Play& play, double x, double y);

// Every enemy and boss of the room destroyed now (they all descend from oInimigoComum; gone from
// the lists at once, freed in the next frame).
void RemoveEnemies(Play& play);

} // namespace tarn::test
