#include "Game/ScreenAndAmbience/Resize.h"

#include "Game/Face/Constants.h"

namespace game {
namespace {

// os_type as a whole number.
int Platform() {
    return Trunc(global[os_type]);
}

// The handheld platforms show the game on their whole display.
bool MeasuresTheDisplay() {
    switch (Platform()) {
    case os_ios:
    case os_android:
    case os_winphone:
    case os_tizen:
        return true;
    default:
        return false;
    }
}

// The GUI scripts know fewer desktops: every platform but these measures its display there.
bool GuiMeasuresTheWindow() {
    const int platform = Platform();
    return platform == os_windows || platform == os_linux || platform == os_macosx;
}

// cur_width and cur_height from the area measured now, at least 1 each.
void TakeArea(Inst self) {
    const AreaSize area = MeasureArea();
    self[cur_width] = fn::max(1, area.width);
    self[cur_height] = fn::max(1, area.height);
}

// The port covers the whole area; the application surface follows the view.
void FitPortAndSurface(Inst self) {
    global[view_wport][0] = self[cur_width];
    global[view_hport][0] = self[cur_height];
    fn::surface_resize(global[application_surface], global[view_wview][0], global[view_hview][0]);
}

bool Portrait(Inst self) {
    return self[cur_width] < self[cur_height];
}

// A pixel of the window (or display) on the GUI layer, along one axis.
Value OnTheGui(const Value& pixel, const Value& guiSize, const Value& areaSize) {
    return guiSize * (pixel / fn::max(1, areaSize));
}

// scr_Resize and scr_Resize_NoControls: the area measured, view 0 fitted to its aspect as the script
// does it, the port over the area and the surface at the view's size.
template <typename FitView>
void FitTheView(FitView fitView) {
    const Inst self = Self();
    TakeArea(self);
    const Value aspect = self[cur_width] / self[cur_height];
    fitView(self, aspect, Portrait(self));
    FitPortAndSurface(self);
}

} // namespace

AreaSize MeasureArea() {
    if (MeasuresTheDisplay()) return {fn::display_get_width(), fn::display_get_height()};
    return {fn::window_get_width(), fn::window_get_height()};
}

Value scr_Resize() {
    GAME_SCRIPT_FRAME(scr_Resize);
    FitTheView([](Inst self, const Value& aspect, bool portrait) {
        if (portrait) {
            global[view_wview][0] = self[min_height] * aspect;
            global[view_hview][0] = self[min_height];
        } else {
            global[view_wview][0] = self[min_width];
            global[view_hview][0] = self[min_width] / aspect;
        }
    });
    return 0;
}
GAME_SCRIPT_ENTRY(scr_Resize)

// The kept side between its starting size, the area's and the room's.
Value scr_Resize_NoControls() {
    GAME_SCRIPT_FRAME(scr_Resize_NoControls);
    FitTheView([](Inst self, const Value& aspect, bool portrait) {
        if (portrait) {
            global[view_hview][0] = fn::median(self[min_height], self[cur_height], global[room_height]);
            global[view_wview][0] = global[view_hview][0] * aspect;
        } else {
            global[view_wview][0] = fn::median(self[min_width], self[cur_width], global[room_width]);
            global[view_hview][0] = global[view_wview][0] / aspect;
        }
    });
    return 0;
}
GAME_SCRIPT_ENTRY(scr_Resize_NoControls)

Value scr_mouse_gui_x(const Value& x) {
    GAME_SCRIPT_FRAME(scr_mouse_gui_x);
    const Value area = GuiMeasuresTheWindow() ? fn::window_get_width() : fn::display_get_width();
    return OnTheGui(x, fn::display_get_gui_width(), area);
}
GAME_SCRIPT_ENTRY(scr_mouse_gui_x)

Value scr_mouse_gui_y(const Value& y) {
    GAME_SCRIPT_FRAME(scr_mouse_gui_y);
    const Value area = GuiMeasuresTheWindow() ? fn::window_get_height() : fn::display_get_height();
    return OnTheGui(y, fn::display_get_gui_height(), area);
}
GAME_SCRIPT_ENTRY(scr_mouse_gui_y)

} // namespace game
