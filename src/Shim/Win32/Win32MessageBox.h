// Message boxes of Win32 over SDL2. Without a display (SDL's offscreen and dummy drivers, or no
// video at all) the box is written to the standard error instead and answers OK.
#pragma once

#include "Shim/Win32/Win32Types.h"

int MessageBoxW(HWND owner, const char* text, const char* caption, UINT type);
// True when boxes can be shown on a screen.
bool Win32_HasDisplay();
