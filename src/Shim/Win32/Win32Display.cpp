/*
 * Answers Win32 display calls by turning a device name or monitor handle into an SDL display index
 * and copying what SDL reports into the Win32 structs. Enumerating and changing settings go
 * through the same filtered mode list, so both see the same modes. The only state kept is the
 * substitute primary size, which affects Win32_PrimaryDisplaySize alone: modes and monitor
 * rectangles still come from SDL.
 */
#include "Shim/Win32/Win32Display.h"

#include "Shim/Win32/Win32Window.h"
#include "Shim/Win32/Win32WindowState.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <vector>

namespace {

void FillMode(const SDL_DisplayMode& sdl, int display, DEVMODEW* mode) {
    // Zeroed so that the position is (0, 0) if SDL cannot give the bounds.
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(display, &bounds);
    *mode = {};
    mode->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY | DM_POSITION;
    mode->dmPosition = {bounds.x, bounds.y};
    mode->dmBitsPerPel = static_cast<DWORD>(SDL_BYTESPERPIXEL(sdl.format) * 8);
    mode->dmPelsWidth = static_cast<DWORD>(sdl.w);
    mode->dmPelsHeight = static_cast<DWORD>(sdl.h);
    mode->dmDisplayFrequency = static_cast<DWORD>(sdl.refresh_rate);
}

// A field not flagged in dmFields matches anything, so a request with only width and height
// accepts any depth and rate.
bool Matches(const DEVMODEW& want, const DEVMODEW& have) {
    if ((want.dmFields & DM_PELSWIDTH) && want.dmPelsWidth != have.dmPelsWidth) return false;
    if ((want.dmFields & DM_PELSHEIGHT) && want.dmPelsHeight != have.dmPelsHeight) return false;
    if ((want.dmFields & DM_BITSPERPEL) && want.dmBitsPerPel != have.dmBitsPerPel) return false;
    // SDL reports 0 when it does not know the rate: any rate is then accepted.
    if ((want.dmFields & DM_DISPLAYFREQUENCY) && have.dmDisplayFrequency != 0 &&
        want.dmDisplayFrequency != have.dmDisplayFrequency)
        return false;
    return true;
}

// The display's modes; drivers that list none of real size (SDL's offscreen driver lists one 0x0
// mode) offer their current mode, as Windows always does.
std::vector<SDL_DisplayMode> Modes(int display) {
    std::vector<SDL_DisplayMode> modes;
    // Negative on failure, in which case the loop is skipped and the current mode is tried.
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) == 0 && m.w > 0 && m.h > 0) modes.push_back(m);
    }
    SDL_DisplayMode current{};
    if (modes.empty() && SDL_GetCurrentDisplayMode(display, &current) == 0) modes.push_back(current);
    return modes;
}

// 0 x 0 stands for no size given.
struct DisplaySize {
    int width = 0, height = 0;
};
DisplaySize& PrimarySizeGiven() {
    static DisplaySize size;
    return size;
}

} // namespace

bool Win32_PrimaryDisplaySize(int& width, int& height) {
    const DisplaySize& given = PrimarySizeGiven();
    if (given.width > 0 && given.height > 0) {
        width = given.width, height = given.height;
        return true;
    }
    SDL_DisplayMode mode{};
    if (!Win32_InitVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    width = mode.w, height = mode.h;
    return true;
}

void Win32_SetPrimaryDisplaySize(int width, int height) {
    // Unless both sides are positive the substitute is dropped whole, so 1280 x 0 also returns to
    // the real size.
    PrimarySizeGiven() = width > 0 && height > 0 ? DisplaySize{width, height} : DisplaySize{};
}

std::string Win32_DisplayDeviceName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "\\\\.\\DISPLAY%d", index + 1);
    return name;
}

int Win32_DisplayIndex(const char* deviceName) {
    if (!Win32_InitVideo()) return -1;
    const int count = SDL_GetNumVideoDisplays();
    if (!deviceName) return count > 0 ? 0 : -1;
    for (int i = 0; i < count; ++i) {
        // The match is exact, including letter case.
        if (Win32_DisplayDeviceName(i) == deviceName) return i;
    }
    return -1;
}

BOOL EnumDisplaySettingsExW(const char* deviceName, DWORD modeNumber, DEVMODEW* mode, DWORD) {
    const int display = Win32_DisplayIndex(deviceName);
    if (display < 0 || !mode) return FALSE;
    SDL_DisplayMode sdl{};
    if (modeNumber == ENUM_CURRENT_SETTINGS) {
        if (SDL_GetCurrentDisplayMode(display, &sdl) != 0) return FALSE;
    } else {
        const std::vector<SDL_DisplayMode> modes = Modes(display);
        // Failing past the last mode lets a caller count up from 0 until FALSE.
        if (modeNumber >= modes.size()) return FALSE;
        sdl = modes[modeNumber];
    }
    FillMode(sdl, display, mode);
    return TRUE;
}

LONG ChangeDisplaySettingsExW(const char* deviceName, DEVMODEW* mode, HWND, DWORD flags, void*) {
    const int display = Win32_DisplayIndex(deviceName);
    if (display < 0 || !mode) return DISP_CHANGE_FAILED;
    // The first match wins. SDL lists larger modes first and, for equal size and depth, higher
    // rates first, so a request without a rate gets the highest one offered.
    for (SDL_DisplayMode& sdl : Modes(display)) {
        DEVMODEW have{};
        FillMode(sdl, display, &have);
        if (!Matches(*mode, have)) continue;
        if (!(flags & CDS_TEST) && Win32_MainWindow())
            SDL_SetWindowDisplayMode(Win32_GetSDLWindow(Win32_MainWindow()), &sdl);
        return DISP_CHANGE_SUCCESSFUL;
    }
    return DISP_CHANGE_BADMODE;
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
    // Handles start at 1 so that a null handle becomes -1 and is refused.
    const intptr_t display = reinterpret_cast<intptr_t>(monitor) - 1;
    SDL_Rect bounds{}, usable{};
    if (!info || display < 0 || !Win32_InitVideo() || display >= SDL_GetNumVideoDisplays() ||
        SDL_GetDisplayBounds(static_cast<int>(display), &bounds) != 0)
        return FALSE;
    // Without usable bounds the work area is the whole display.
    if (SDL_GetDisplayUsableBounds(static_cast<int>(display), &usable) != 0) usable = bounds;
    // Right and bottom are exclusive edges: a display at x 1920 that is 1280 wide ends at 3200.
    info->rcMonitor = {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    info->rcWork = {usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
    info->dwFlags = display == 0 ? 1 : 0; // the primary display
    return TRUE;
}
