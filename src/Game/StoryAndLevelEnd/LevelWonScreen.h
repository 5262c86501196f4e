// The level-won screen `oVenceu` (oVenceu.cpp): what a won level hands over to (the portal, a
// boss-flagged enemy's end of a level). The screen itself decides what follows.
#pragma once

namespace game {

// One oVenceu at (0, 0), made only when none exists.
void ShowLevelWonScreen();

} // namespace game
