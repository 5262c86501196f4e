/*
 * Snapshots the screen's sizes through the running game and the graphics state, and gives gtest
 * the exact comparison and the readable text its expectations on them need.
 */
#include "Game/ScreenAndAmbience/Screen.h"

#include "Files/Graphics/Graphics_Support.h"

namespace tarn::test {

// No tolerance: an expected view size with a fraction, such as 960 / (1366.0 / 768), must be
// rounded to float first or it never matches.
bool operator==(const Screen& a, const Screen& b) {
    return a.viewWidth == b.viewWidth && a.viewHeight == b.viewHeight && a.portWidth == b.portWidth &&
           a.portHeight == b.portHeight && a.surfaceWidth == b.surfaceWidth && a.surfaceHeight == b.surfaceHeight &&
           a.curWidth == b.curWidth && a.curHeight == b.curHeight;
}

// gtest finds this by argument-dependent lookup, so it must stay in Screen's namespace.
void PrintTo(const Screen& s, std::ostream* out) {
    *out << "view " << s.viewWidth << " x " << s.viewHeight << ", port " << s.portWidth << " x " << s.portHeight
         << ", surface " << s.surfaceWidth << " x " << s.surfaceHeight << ", cur " << s.curWidth << " x "
         << s.curHeight;
}

Screen ReadScreen(Play& play, game::Inst controller) {
    using namespace game;
    Screen s;
    play.As(Inst(), [&] {
        s.viewWidth = global[view_wview][0].AsReal().raw();
        s.viewHeight = global[view_hview][0].AsReal().raw();
        s.portWidth = global[view_wport][0].AsReal().raw();
        s.portHeight = global[view_hport][0].AsReal().raw();
        // Leaves only the lambda: the surface's size is still read below.
        if (!controller) return;
        s.curWidth = controller[cur_width].AsReal().raw();
        s.curHeight = controller[cur_height].AsReal().raw();
    });
    s.surfaceWidth = GR_ApplicationSurface().width;
    s.surfaceHeight = GR_ApplicationSurface().height;
    return s;
}

} // namespace tarn::test
