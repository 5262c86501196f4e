// The runner's weak reference to the linked game's part of the link record: null in a runner that
// links no game. Only the files that ask whether a game is linked include this; the game's own
// definition (and a test program's stand-in) must not see it, or it would be weak too.
#pragma once

#include "Files/Runner/Runner_Link.h"

void Game_LinkInit(GameLinkRecord& record) __attribute__((weak));
