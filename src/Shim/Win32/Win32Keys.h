// SDL scancodes to Windows virtual-key codes, by key position (a US layout's codes, as Windows
// reports them for that layout), with the extended-key flag (lParam bit 24) Windows sets.
#pragma once

struct Win32Key {
    int virtualKey; // 0 for keys Windows has no code for
    bool extended;
};

Win32Key Win32_KeyFromScancode(int sdlScancode);
