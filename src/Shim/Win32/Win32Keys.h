// SDL scancodes to Windows virtual-key codes, by key position (a US layout's codes, as Windows
// reports them for that layout), with the extended-key flag (lParam bit 24) Windows sets.
#pragma once

struct Win32Key {
    int virtualKey; // 0 for keys Windows has no code for
    bool extended;
};

Win32Key Win32_KeyFromScancode(int sdlScancode);

// The SDL scancodes of the keys that report a virtual-key code, the sided Shift, Control and Alt
// codes (160 to 165) on their own side; at most four, the rest 0. Empty for codes outside 0 to 255.
struct Win32KeyScancodes {
    int scancodes[4];
    int count;
};
const Win32KeyScancodes& Win32_ScancodesOfKey(int virtualKey);
