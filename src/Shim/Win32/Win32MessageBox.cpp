#include "Shim/Win32/Win32MessageBox.h"

#include "Shim/Win32/Win32Window.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

bool Win32_HasDisplay() {
    if (!Win32_InitVideo()) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

int MessageBoxW(HWND owner, const char* text, const char* caption, UINT type) {
    const char* body = text ? text : "";
    const char* title = caption ? caption : "";
    if (Win32_HasDisplay()) {
        const Uint32 flags = (type & MB_ICONERROR) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        if (SDL_ShowSimpleMessageBox(flags, title, body, Win32_GetSDLWindow(owner)) == 0) return IDOK;
    }
    std::fprintf(stderr, "%s: %s\n", title, body);
    return IDOK;
}
