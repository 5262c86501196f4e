/*
 * Carries out window requests against the Win32 window and the shared device state. Caption,
 * position, cursor and mouse take effect at once, while size and fullscreen requests store the
 * wanted values and arm the deferredReset counter, leaving the change to the deferred reset. The
 * size limits, colour and caption text live in one static WindowLimits, which the setters here
 * merely fill in. The getters read either the live window, as for its client size and position, or
 * the stored state, as for the colour and windowed size.
 */
#include "Files/Graphics/Graphics_Window.h"

#include "Files/Base/Console.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Platform/MemoryManager.h"
#include "Shim/Win32/Win32Display.h"
#include "Shim/Win32/Win32Window.h"

#include <algorithm>
#include <vector>

namespace {

// The cursor-table slot of each constant 0, -1, ..., -22.
constexpr int kCursorSlot[23] = {0,  1,  0,  2,  3,  1,  4,  5,  6,  7,  8, 9,
                                 10, 11, 11, 11, 11, 11, 11, 12, 13, 10, 14};

} // namespace

// Built on the first call, so static initialisers in other source files can use it whatever their
// order.
WindowLimits& GR_Window_Limits() {
    static WindowLimits limits;
    return limits;
}

void GR_Window_SetCaption(const char* text) {
    GR_Window_Limits().caption = text ? text : "";
    SetWindowTextW(GR_Window_State().window, GR_Window_Limits().caption.c_str());
}

// The pointer belongs to the stored caption and may dangle after the next GR_Window_SetCaption;
// copy the text to keep it.
const char* GR_Window_GetCaption() {
    return GR_Window_Limits().caption.c_str();
}

void GR_Window_SetFullscreen(bool flag) {
    D3DDeviceState& d = GR_D3D_State();
    if (flag == d.fullscreen) return;
    // The size is saved on the way in, while deviceWidth and deviceHeight still describe the
    // windowed device.
    if (flag) {
        d.fullscreenExitWidth = d.deviceWidth;
        d.fullscreenExitHeight = d.deviceHeight;
    }
    d.fullscreen = flag;
    GR_Window_State().deferredReset = 1;
}

bool GR_Window_GetFullscreen() {
    return GR_D3D_State().fullscreen;
}

void GR_Window_SetSize(int width, int height) {
    D3DDeviceState& d = GR_D3D_State();
    if (width <= 0 || height <= 0) return;
    d.pendingWidth = width;
    d.pendingHeight = height;
    // Each accepted change of size puts the counter back to 10. A value of 1, as the fullscreen
    // switch sets, is kept, and so is one above 10. In fullscreen the pending size is stored
    // without arming anything.
    int& counter = GR_Window_State().deferredReset;
    if ((width != d.clientWidth || height != d.clientHeight) && !d.fullscreen && counter != 1 &&
        counter <= 10)
        counter = 10;
}

int GR_Window_GetWidth() {
    RECT r{};
    if (!GetClientRect(GR_Window_State().window, &r)) {
        ErrorConsole->Output("GetClientRect failed (%d)\n", 0);
        return 0;
    }
    return r.right - r.left;
}

int GR_Window_GetHeight() {
    RECT r{};
    return GetClientRect(GR_Window_State().window, &r) ? r.bottom - r.top : 0;
}

void GR_Window_SetCursor(int constant) {
    WindowState& w = GR_Window_State();
    w.cursorConstant = constant;
    // The constant is already stored, so GR_Window_GetCursor returns it even when it names no
    // system cursor. The range test keeps the table index within 0 to 22; for example -21 reads
    // entry 21, which is slot 10.
    if (constant > 0 || constant < -22) return;
    const HCURSOR cursor = w.cursors[kCursorSlot[-constant]];
    // With the cursor switched off the constant is kept, but currentCursor and the screen stay as
    // they were.
    if (!GR_Settings().showCursor) return;
    w.currentCursor = cursor;
    SetCursor(cursor);
}

int GR_Window_GetCursor() {
    return GR_Window_State().cursorConstant;
}
void GR_Window_SetColour(uint32_t colour) {
    // Alpha is forced on here and stripped by the getter: 0x112233 is stored as 0xFF112233 and
    // read back as 0x112233.
    GR_Window_Limits().colour = colour | 0xFF000000u;
}
uint32_t GR_Window_GetColour() {
    return GR_Window_Limits().colour & 0x00FFFFFFu;
}
void GR_Window_SetMinWidth(int value) {
    GR_Window_Limits().minWidth = value;
}
void GR_Window_SetMaxWidth(int value) {
    GR_Window_Limits().maxWidth = value;
}
void GR_Window_SetMinHeight(int value) {
    GR_Window_Limits().minHeight = value;
}
void GR_Window_SetMaxHeight(int value) {
    GR_Window_Limits().maxHeight = value;
}

void GR_Window_SetPosition(int x, int y) {
    const HWND window = GR_Window_State().window;
    RECT outer{}, client{};
    if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client)) return;
    // Half the width difference is taken as the frame on each side, and as the frame above the
    // client area too. An outer width of 816 around a client width of 800 gives 8; with a caption
    // of 23, a request for (100, 100) moves the window to (92, 69).
    const int border = ((outer.right - outer.left) - (client.right - client.left)) / 2;
    const bool borderless = (GR_Settings().infoFlags & 0x4000) != 0;
    const int caption = borderless ? 0 : GetSystemMetrics(SM_CYCAPTION);
    MoveWindow(window, x - border, y - border - caption, outer.right - outer.left, outer.bottom - outer.top, FALSE);
}

int GR_Window_GetX() {
    POINT p{0, 0};
    return ClientToScreen(GR_Window_State().window, &p) ? p.x : 0;
}

int GR_Window_GetY() {
    POINT p{0, 0};
    return ClientToScreen(GR_Window_State().window, &p) ? p.y : 0;
}

// The move happens at once, whereas the size waits for the deferred reset.
void GR_Window_SetRectangle(int x, int y, int width, int height) {
    GR_Window_SetPosition(x, y);
    GR_Window_SetSize(width, height);
    GR_D3D_State().resizedByUser = true;
}

int GR_Window_GetWindowedWidth() {
    return GR_D3D_State().windowedWidth;
}

int GR_Window_GetWindowedHeight() {
    return GR_D3D_State().windowedHeight;
}

void GR_Window_SetMouse(int x, int y) {
    const WindowState& w = GR_Window_State();
    // Without this check the game would pull the pointer away from another program's window.
    if (!w.focus) return;
    POINT p{x, y};
    if (MapWindowPoints(w.window, nullptr, &p, 1) == 0) {
        RECT outer{};
        GetWindowRect(w.window, &outer);
        p = {x + outer.left, y + outer.top};
    }
    SetCursorPos(p.x, p.y);
}

int GR_Window_GetVisibleRects(int x1, int y1, int x2, int y2, double** block) {
    const std::vector<AdapterInfo>& adapters = GR_D3D_State().adapters;
    *block = nullptr;
    if (adapters.empty()) return 0;
    auto* out = static_cast<double*>(MEM_ALLOC(adapters.size() * 8 * sizeof(double), true));
    if (!out) return 0;
    for (size_t i = 0; i < adapters.size(); ++i) {
        MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
        // A monitor that cannot be queried still keeps its 8 slots, so group i belongs to adapter
        // i.
        if (!GetMonitorInfoW(adapters[i].monitor, &info)) continue;
        const RECT& m = info.rcMonitor;
        double* v = out + i * 8;
        v[4] = m.left, v[5] = m.top, v[6] = m.right, v[7] = m.bottom;
        // Strict comparisons, so rectangles that merely touch do not overlap. A span from 1800 to
        // 2000 over monitors 0 to 1920 and 1920 to 3840 yields 1800 to 1920 and 1920 to 2000.
        if (x2 > m.left && x1 < m.right && y2 > m.top && y1 < m.bottom) {
            v[0] = std::max<LONG>(x1, m.left), v[1] = std::max<LONG>(y1, m.top);
            v[2] = std::min<LONG>(x2, m.right), v[3] = std::min<LONG>(y2, m.bottom);
        }
    }
    *block = out;
    return static_cast<int>(adapters.size());
}
