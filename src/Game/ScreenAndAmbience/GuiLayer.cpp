/*
 * Fits the GUI layer to the window's shape, then converts the picture's four edges from window or
 * display pixels to GUI units. The GUI size is read back after it is set, so the edges match the
 * new layer.
 */
#include "Game/ScreenAndAmbience/GuiLayer.h"

#include "Game/Common/Platform.h"
#include "Game/Face/Constants.h"

namespace game {
namespace {

Value Element(Value& array, int index) {
    return ElementRef(&array.raw(), index).Get();
}

// A handheld measures its display, any other platform its window.
bool MeasuresTheDisplay() {
    return OsTypeIsAnyOf({os_ios, os_android, os_winphone, os_tizen});
}

} // namespace

std::optional<PictureEdges> SizeTheGuiLayer(Inst self) {
    fn::draw_set_colour(c_white);
    Value appPos = fn::application_get_position();
    const Value windowWidth = fn::window_get_width(), windowHeight = fn::window_get_height();
    if (windowWidth == 0 || windowHeight == 0) return std::nullopt;
    // A left edge above 0 means side bars: a 1200 by 600 window, view height 500 and GUIsize 1
    // give a layer of 1000 by 500.
    if (Element(appPos, 0) > 0) {
        const Value ratio = windowWidth / windowHeight;
        const Value height = global[view_hview][0] * self[GUIsize];
        fn::display_set_gui_size(height * ratio, height);
    } else {
        const Value ratio = windowHeight / windowWidth;
        const Value width = global[view_wview][0] * self[GUIsize];
        fn::display_set_gui_size(width, width * ratio);
    }
    const Value guiW = fn::display_get_gui_width(), guiH = fn::display_get_gui_height();
    const bool display = MeasuresTheDisplay();
    const Value winW = display ? fn::display_get_width() : windowWidth;
    const Value winH = display ? fn::display_get_height() : windowHeight;
    // Only a display size can be 0 here; the GUI size has already changed by then.
    if (winW == 0 || winH == 0) return std::nullopt;
    return PictureEdges{(Element(appPos, 0) / winW * guiW).AsReal(), (Element(appPos, 1) / winH * guiH).AsReal(),
                        (Element(appPos, 2) / winW * guiW).AsReal(), (Element(appPos, 3) / winH * guiH).AsReal()};
}

} // namespace game
