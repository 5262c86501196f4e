// What the window and message halves of the Win32 shim share: the window record.
#pragma once

#include "Shim/Win32/Win32Types.h"

#include <string>

struct SDL_Window;

struct Win32Window {
    SDL_Window* sdl = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    std::string title;
    bool visible = false;
    bool fullscreen = false;
    // Minimised (iconic), as the window system last reported: its client area is then 0 x 0.
    bool minimised = false;
};

// The one top-level window SDL events are addressed to when their window id is unknown.
HWND Win32_MainWindow();
// Applies the size limits the window procedure answers to WM_GETMINMAXINFO.
void Win32_ApplyMinMax(HWND window);
