// Message boxes of Win32 over SDL2. Without a display (SDL's offscreen and dummy drivers, or no
// video at all) the box is written to the standard error instead and answers its default.
#pragma once

#include "Shim/Win32/Win32Types.h"

// MB_OK answers IDOK, MB_YESNO IDYES or IDNO (IDNO without a display).
int MessageBoxW(HWND owner, const char* text, const char* caption, UINT type);

// A box with buttons of our own choosing, for dialogs that Win32 draws from resources: the id of
// the button pressed. Without a display, or when SDL cannot show it, the box goes to the standard
// error and answers fallback.
struct Win32BoxButton {
    int id;
    const char* text;
};
int Win32_ShowButtonBox(HWND owner, const char* text, const char* caption, UINT icon,
                        const Win32BoxButton* buttons, int count, int fallback);

// True when boxes can be shown on a screen.
bool Win32_HasDisplay();
