/*
 * Moves the pointer first, since MouseButton sends the position MouseTo stored last.
 */
#include "Game/support/Mouse.h"

namespace tarn::test {

void ClickAt(Play& play, int x, int y) {
    constexpr int kLeft = 1;
    play.MouseTo(x, y);
    play.MouseButton(kLeft, true);
    play.Frames(1);
    play.MouseButton(kLeft, false);
}

} // namespace tarn::test
