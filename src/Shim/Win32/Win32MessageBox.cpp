/*
 * Shows message boxes through SDL and returns the id of the pressed button. MessageBoxW picks a
 * fixed button set and hands it to the general function. That one asks first whether a real
 * display exists, and otherwise prints the text and returns the caller's fallback.
 */
#include "Shim/Win32/Win32MessageBox.h"

#include "Shim/Win32/Win32Window.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

bool Win32_HasDisplay() {
    // Starts video if it is not running yet, since the driver's name is known only after that.
    if (!Win32_InitVideo()) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// Button ids must not be negative, because a negative result counts as no answer.
int Win32_ShowButtonBox(HWND owner, const char* text, const char* caption, UINT icon,
                        const Win32BoxButton* buttons, int count, int fallback) {
    const char* body = text ? text : "";
    const char* title = caption ? caption : "";
    if (Win32_HasDisplay()) {
        // SDL lays the buttons out from the right; the first given is the default (Return).
        std::vector<SDL_MessageBoxButtonData> data;
        for (int i = 0; i < count; ++i)
            data.push_back({i == 0 ? Uint32{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT} : 0, buttons[i].id,
                            buttons[i].text});
        const Uint32 flags = (icon & MB_ICONERROR) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        const SDL_MessageBoxData box{flags,  Win32_GetSDLWindow(owner), title, body, count, data.data(),
                                     nullptr};
        int pressed = -1;
        // SDL leaves -1 when the box is closed without a button, which leads to the fallback as a
        // failure does.
        if (SDL_ShowMessageBox(&box, &pressed) == 0 && pressed >= 0) return pressed;
    }
    std::fprintf(stderr, "%s: %s\n", title, body);
    return fallback;
}

int MessageBoxW(HWND owner, const char* text, const char* caption, UINT type) {
    static constexpr Win32BoxButton kOk[] = {{IDOK, "OK"}};
    static constexpr Win32BoxButton kYesNo[] = {{IDYES, "Yes"}, {IDNO, "No"}};
    // The mask strips icon and other flags: 0x14 (MB_YESNO with MB_ICONERROR) leaves 4. Types
    // other than MB_YESNO get a single OK button.
    if ((type & MB_TYPEMASK) == MB_YESNO)
        return Win32_ShowButtonBox(owner, text, caption, type, kYesNo, 2, IDNO);
    return Win32_ShowButtonBox(owner, text, caption, type, kOk, 1, IDOK);
}
