// The window builtins: caption, fullscreen, size limits, cursor, colour, position and size, the
// monitors' visible rectangles and the mouse in window and view coordinates.
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Arguments.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics/Graphics_ViewMapping.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Platform/MemoryManager.h"
#include "Shim/Win32/Win32Window.h"

using namespace builtin_args;

namespace {
GRAPHICS_BUILTIN(F_WindowSetFullscreen) {
    GR_Window_SetFullscreen(GetArgBool(args, 0));
}
GRAPHICS_BUILTIN(F_WindowGetFullscreen) {
    result = MakeReal(GR_Window_GetFullscreen());
}
GRAPHICS_BUILTIN(F_WindowSetCaption) {
    GR_Window_SetCaption(GetArgString(args, 0));
}
GRAPHICS_BUILTIN(F_WindowGetCaption) {
    result = MakeString(GR_Window_GetCaption());
}

// One body for the setters that take a single int; the table names the function to call. A setter
// with another signature needs its own builtin.
template <void (*set)(int)>
GRAPHICS_BUILTIN(F_SetInt) {
    set(I(args, 0));
}

GRAPHICS_BUILTIN(F_WindowGetCursor) {
    result = MakeReal(GR_Window_GetCursor());
}
GRAPHICS_BUILTIN(F_WindowSetColour) {
    // The int is reinterpreted as 32 unsigned bits; the getter masks the top byte off, so a set
    // value of 0xFF0000FF would be answered as 0x0000FF if stored unchanged.
    GR_Window_SetColour(static_cast<uint32_t>(I(args, 0)));
}
GRAPHICS_BUILTIN(F_WindowGetColour) {
    result = MakeReal(UnsignedReal(GR_Window_GetColour() & 0xFFFFFF));
}
GRAPHICS_BUILTIN(F_WindowSetPosition) {
    GR_Window_SetPosition(I(args, 0), I(args, 1));
}
GRAPHICS_BUILTIN(F_WindowSetSize) {
    GR_Window_SetSize(I(args, 0), I(args, 1));
}
GRAPHICS_BUILTIN(F_WindowSetRectangle) {
    GR_Window_SetRectangle(I(args, 0), I(args, 1), I(args, 2), I(args, 3));
}

// The outer rectangle centred on the display, its size kept.
GRAPHICS_BUILTIN(F_WindowCenter) {
    const HWND window = GR_Window_State().window;
    // The outer rectangle includes the border and title bar. MoveWindow takes outer sizes as well,
    // so width and height can be passed back unchanged; client sizes would shrink the window at
    // each call.
    RECT outer{};
    // Without a rectangle, for instance when the window handle is not valid, nothing is moved.
    if (!GetWindowRect(window, &outer)) return;
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    // On a 1920 by 1080 display, an 816 by 639 window goes to 552, 220, the half pixel being cut
    // off. A window larger than the display gets a negative position and overhangs both sides
    // equally. FALSE asks for no repaint.
    MoveWindow(window, (GR_Display_GetWidth() - width) / 2, (GR_Display_GetHeight() - height) / 2, width,
               height, FALSE);
}

// The counterpart of F_SetInt for getters without arguments that return an int.
template <int (*get)()>
GRAPHICS_BUILTIN(F_GetInt) {
    result = MakeReal(get());
}

GRAPHICS_BUILTIN(F_WindowGetVisibleRects) {
    double* block = nullptr;
    // The four arguments are truncated toward zero when cast to int. The callee sets `block` and
    // returns how many monitors it describes.
    const int monitors = GR_Window_GetVisibleRects(
        static_cast<int>(GetArgReal(args, 0)), static_cast<int>(GetArgReal(args, 1)),
        static_cast<int>(GetArgReal(args, 2)), static_cast<int>(GetArgReal(args, 3)), &block);
    // Takes over the block at once, so that it is released when the function ends. The array
    // therefore has to be filled before the return.
    const MemPtr<double> owned(block);
    // Each monitor fills 8 reals, so two monitors give an array of 16. With no block the count is
    // forced to 0 and the array is empty.
    Array_FromReals(result, block, block ? monitors * 8 : 0);
}

GRAPHICS_BUILTIN(F_WindowMouseSet) {
    // Moves the mouse to a position given as two ints, x first.
    GR_Window_SetMouse(I(args, 0), I(args, 1));
}
GRAPHICS_BUILTIN(F_WindowViewMouseGetX) {
    // The argument says which view to convert for, so the same mouse position can give different
    // answers for different views.
    result = MakeReal(GR_Window_ViewMouseX(I(args, 0)));
}
GRAPHICS_BUILTIN(F_WindowViewMouseGetY) {
    result = MakeReal(GR_Window_ViewMouseY(I(args, 0)));
}
GRAPHICS_BUILTIN(F_WindowViewsMouseGetX) {
    // Takes no view from the script; the mouse of device 0 is read instead.
    result = MakeReal(GR_Window_DeviceMouseX(0));
}
GRAPHICS_BUILTIN(F_WindowViewsMouseGetY) {
    result = MakeReal(GR_Window_DeviceMouseY(0));
}

// Rows bound to F_Nothing, F_One and F_Zero keep their script names callable without any window
// code in this file behind them. Both spellings of colour share one function, so a change to it
// reaches both.
constexpr BuiltinRow kWindow[] = {
    {"window_set_visible", F_Nothing, 1, false},
    {"window_get_visible", F_One, 0, false},
    {"window_set_fullscreen", F_WindowSetFullscreen, 1, false},
    {"window_get_fullscreen", F_WindowGetFullscreen, 0, false},
    {"window_set_showborder", F_Nothing, 1, false},
    {"window_get_showborder", F_Zero, 0, false},
    {"window_set_showicons", F_Nothing, 1, false},
    {"window_get_showicons", F_Zero, 0, false},
    {"window_set_stayontop", F_Nothing, 1, false},
    {"window_get_stayontop", F_Zero, 0, false},
    {"window_set_sizeable", F_Nothing, 1, false},
    {"window_get_sizeable", F_Zero, 0, false},
    {"window_set_caption", F_WindowSetCaption, 1, false},
    {"window_get_caption", F_WindowGetCaption, 0, false},
    {"window_set_min_width", F_SetInt<GR_Window_SetMinWidth>, 1, false},
    {"window_set_max_width", F_SetInt<GR_Window_SetMaxWidth>, 1, false},
    {"window_set_min_height", F_SetInt<GR_Window_SetMinHeight>, 1, false},
    {"window_set_max_height", F_SetInt<GR_Window_SetMaxHeight>, 1, false},
    {"window_set_cursor", F_SetInt<GR_Window_SetCursor>, 1, false},
    {"window_get_cursor", F_WindowGetCursor, 0, false},
    {"window_set_colour", F_WindowSetColour, 1, false},
    {"window_set_color", F_WindowSetColour, 1, false},
    {"window_get_colour", F_WindowGetColour, 0, false},
    {"window_get_color", F_WindowGetColour, 0, false},
    {"window_set_position", F_WindowSetPosition, 2, false},
    {"window_set_size", F_WindowSetSize, 2, false},
    {"window_set_rectangle", F_WindowSetRectangle, 4, false},
    {"window_center", F_WindowCenter, 0, false},
    {"window_default", F_Nothing, 0, false},
    {"window_get_x", F_GetInt<GR_Window_GetX>, 0, false},
    {"window_get_y", F_GetInt<GR_Window_GetY>, 0, false},
    {"window_get_width", F_GetInt<GR_Window_GetWidth>, 0, false},
    {"window_get_height", F_GetInt<GR_Window_GetHeight>, 0, false},
    {"window_get_visible_rects", F_WindowGetVisibleRects, 4, false},
    {"window_mouse_get_x", F_GetInt<GR_Window_MouseX>, 0, false},
    {"window_mouse_get_y", F_GetInt<GR_Window_MouseY>, 0, false},
    {"window_mouse_set", F_WindowMouseSet, 2, false},
    {"window_view_mouse_get_x", F_WindowViewMouseGetX, 1, false},
    {"window_view_mouse_get_y", F_WindowViewMouseGetY, 1, false},
    {"window_view_mouse_set", F_Nothing, 3, false},
    {"window_views_mouse_get_x", F_WindowViewsMouseGetX, 0, false},
    {"window_views_mouse_get_y", F_WindowViewsMouseGetY, 0, false},
    {"window_views_mouse_set", F_Nothing, 2, false},
};
} // namespace

// Adds the table in one call; a new window builtin needs just its function and a row.
void Graphics_AddWindowFunctions() {
    Function_AddRows(kWindow);
}
