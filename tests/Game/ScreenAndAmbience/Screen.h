// What the screen tests read: view 0, its port, the application surface and the controller's
// measured area, as the game has them now.
#pragma once

#include <ostream>

#include "Game/support/EvalAs.h"
#include "Game/support/Play.h"

namespace tarn::test {

struct Screen {
    double viewWidth = 0, viewHeight = 0; // as stored (single precision)
    double portWidth = 0, portHeight = 0;
    int surfaceWidth = 0, surfaceHeight = 0; // the application surface's size in use
    double curWidth = 0, curHeight = 0;      // the controller's cur_width, cur_height
};
bool operator==(const Screen& a, const Screen& b);
void PrintTo(const Screen& s, std::ostream* out);

// The screen with the controller's area (none: 0 x 0).
Screen ReadScreen(Play& play, game::Inst controller);

} // namespace tarn::test
