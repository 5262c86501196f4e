// Display settings of Win32 over SDL2's displays. Device names are "\\.\DISPLAY1", "\\.\DISPLAY2", ...
// for SDL's displays 0, 1, ...; mode numbers index SDL's mode list of the display. The bits per
// pixel are the pixel's size in memory (32 for SDL's 24-bit XRGB modes).
#pragma once

#include "Shim/Win32/Win32Types.h"

#include <string>

constexpr DWORD ENUM_CURRENT_SETTINGS = 0xFFFFFFFFu;
constexpr DWORD DM_INTERLACED = 0x00000002;
constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;
constexpr DWORD DM_DISPLAYFLAGS = 0x00200000;
constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;
constexpr DWORD DM_POSITION = 0x00000020;
constexpr DWORD CDS_TEST = 0x00000002;
constexpr DWORD CDS_FULLSCREEN = 0x00000004;
constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_BADMODE = -2;
constexpr LONG DISP_CHANGE_FAILED = -1;

struct DEVMODEW {
    DWORD dmFields;
    POINT dmPosition;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
};

// The primary display's size in pixels (SDL display 0's desktop mode); false when SDL has no video.
bool Win32_PrimaryDisplaySize(int& width, int& height);
// A size that the primary display reports in place of its own, for a program that lays itself out
// for displays it does not run on (the game tests' handheld screens); 0 x 0 returns to the real one.
void Win32_SetPrimaryDisplaySize(int width, int height);

// The device name of SDL display `index`.
std::string Win32_DisplayDeviceName(int index);
// The SDL display of a device name; -1 when it names none. A null name is the primary display.
int Win32_DisplayIndex(const char* deviceName);

BOOL EnumDisplaySettingsExW(const char* deviceName, DWORD modeNumber, DEVMODEW* mode, DWORD flags);
// Only the fields named in dmFields count. With CDS_TEST it only answers whether the display offers
// such a mode; otherwise the mode becomes the fullscreen mode of the program's windows.
LONG ChangeDisplaySettingsExW(const char* deviceName, DEVMODEW* mode, HWND, DWORD flags, void*);

struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor, rcWork;
    DWORD dwFlags;
};
// The monitors are the SDL displays: monitor handle n + 1 is display n (as the Direct3D interface
// hands them out); its rectangle is the display's bounds.
BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info);
