// Fitting the game to the window. The scripts run on the calling screen controller and use its
// cur_width, cur_height (the area the game is shown in, in pixels, at least 1) and min_width,
// min_height (view 0's size as the room started).
//
// scr_Resize: view 0 gets the area's aspect, keeping min_width in a landscape (or square) area and
// min_height in a portrait one; its port is the whole area and the application surface takes the
// view's size (at the next room draw). A desktop measures its window, a handheld its display, and
// a platform of neither kind its window. scr_Resize_NoControls (called by nothing) keeps the view
// between its starting size and the room's. scr_mouse_gui_x / _y take a window (or display) pixel
// onto the GUI layer; an empty size (a minimised window) counts as 1.
#pragma once

#include "Game/Face/Face.h"

namespace game {

Value scr_Resize();
Value scr_Resize_NoControls();
Value scr_mouse_gui_x(const Value& x);
Value scr_mouse_gui_y(const Value& y);

// The size the platform shows the game in, as measured now (0 x 0 for a minimised window).
struct AreaSize {
    Value width, height;
};
AreaSize MeasureArea();

} // namespace game
