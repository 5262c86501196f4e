// The display queries and mode changes of the primary display.
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Shim/Win32/Win32Display.h"
#include "Shim/Win32/Win32Window.h"

namespace {

bool CurrentMode(DEVMODEW& mode) {
    return EnumDisplaySettingsExW(nullptr, ENUM_CURRENT_SETTINGS, &mode, 0) != FALSE;
}

// A value of 0 or less keeps that part of the current settings, and so does 255 for the frequency and
// the depth (callers that keep them in a byte pass -1 as 255).
DEVMODEW Requested(int width, int height, int frequency, int depth) {
    // dmFields tells Windows which members count, so a part whose bit stays clear keeps its
    // present setting. Requested(1280, 720, 0, 255) sets just the width and height bits, because
    // the depth 255 becomes 0 first.
    DEVMODEW mode{};
    if (frequency == 255) frequency = 0;
    if (depth == 255) depth = 0;
    if (width > 0) mode.dmFields |= DM_PELSWIDTH, mode.dmPelsWidth = static_cast<DWORD>(width);
    if (height > 0) mode.dmFields |= DM_PELSHEIGHT, mode.dmPelsHeight = static_cast<DWORD>(height);
    if (frequency > 0)
        mode.dmFields |= DM_DISPLAYFREQUENCY, mode.dmDisplayFrequency = static_cast<DWORD>(frequency);
    if (depth > 0) mode.dmFields |= DM_BITSPERPEL, mode.dmBitsPerPel = static_cast<DWORD>(depth);
    return mode;
}

} // namespace

int GR_Display_GetWidth() {
    return GetSystemMetrics(SM_CXSCREEN);
}
int GR_Display_GetHeight() {
    return GetSystemMetrics(SM_CYSCREEN);
}

// Gives -1 when the current settings cannot be read, so a caller must not take the result for a
// rate unchecked.
int GR_Display_GetFrequency() {
    DEVMODEW mode{};
    return CurrentMode(mode) ? static_cast<int>(mode.dmDisplayFrequency) : -1;
}

int GR_Display_GetColourDepth() {
    DEVMODEW mode{};
    return CurrentMode(mode) ? static_cast<int>(mode.dmBitsPerPel) : -1;
}

// CDS_TEST only asks whether the mode would be accepted; the screen itself does not change.
bool GR_Display_TestMode(int width, int height, int frequency, int depth) {
    DEVMODEW mode = Requested(width, height, frequency, depth);
    return ChangeDisplaySettingsExW(nullptr, &mode, nullptr, CDS_TEST, nullptr) == DISP_CHANGE_SUCCESSFUL;
}

// With flags of 0 the mode changes at once, but it is not stored in the registry as the user's
// setting.
bool GR_Display_SetMode(int width, int height, int frequency, int depth) {
    DEVMODEW mode = Requested(width, height, frequency, depth);
    return ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr) == DISP_CHANGE_SUCCESSFUL;
}

// The zeros reach Requested as parts to keep, so the frequency and depth are left to the current
// settings.
bool GR_Display_SetSize(int width, int height) {
    return GR_Display_SetMode(width, height, 0, 0);
}
bool GR_Display_SetFrequency(int frequency) {
    return GR_Display_SetMode(0, 0, frequency, 0);
}
bool GR_Display_SetColourDepth(int depth) {
    return GR_Display_SetMode(0, 0, 0, depth);
}

// The position is in screen coordinates, not relative to the window, and stays 0 if the cursor
// cannot be read.
int GR_Display_GetMouseX() {
    POINT p{};
    GetCursorPos(&p);
    return p.x;
}

int GR_Display_GetMouseY() {
    POINT p{};
    GetCursorPos(&p);
    return p.y;
}

// Without focus the request is dropped, which leaves the pointer alone while the user works in
// another window.
void GR_Display_SetMouse(int x, int y) {
    if (GR_Window_State().focus) SetCursorPos(x, y);
}
