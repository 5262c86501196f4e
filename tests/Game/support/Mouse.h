// A left click at a point of the window: the pointer moved there, the button held for one frame
// and let go (the release seen in the next frame).
#pragma once

#include "Game/support/Play.h"

namespace tarn::test {

void ClickAt(Play& play, int x, int y);

} // namespace tarn::test
