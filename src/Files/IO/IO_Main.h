// The pending side of the keyboard and mouse state: what the window procedure records as messages
// arrive. The step side (IO_Update and the readers) copies from here.
#pragma once

#include <cstdint>
#include <string>

struct IOPendingState {
    uint8_t held[256] = {};
    uint8_t pressed[256] = {};
    uint8_t released[256] = {};
    int currentKey = 0;
    int lastKey = 0;
    int previousHeldKey = 0;
    uint16_t lastChar = 0;
    int keyMap[256] = {};
    // Mouse device 0.
    int mouseButton = 0, mouseLastButton = 0;
    uint8_t mouseHeld[4] = {}, mousePressed[4] = {}, mouseReleased[4] = {};
    uint8_t wheelUp = 0, wheelDown = 0;
    int mouseX = 0, mouseY = 0; // the window mouse position
    std::string keyboardString; // the typed-text buffer (keyboard_string)
};

IOPendingState& IO_Pending();

void IO_OnKeyDown(int& key, int modifiers, bool repeat);
void IO_OnKeyUp(int& key, int modifiers);
void IO_OnChar(int& character);
void IO_OnMouseButtonDown(int button, int x, int y);
void IO_OnMouseButtonUp(int button, int x, int y);
void IO_OnWheelUp(int modifiers, int x, int y, bool& handled);
void IO_OnWheelDown(int modifiers, int x, int y, bool& handled);
// Drops all keyboard and device-0 mouse input (the key map stays).
void IO_Clear();

// The current and last button of mouse device 0 to 9 (only device 0 exists yet: the others read 0);
// a store takes only buttons 1, 2 and 3.
int IO_GetCurrentButton(int device);
int IO_GetLastButton(int device);
void IO_SetCurrentButton(int button, int device);
void IO_SetLastButton(int button, int device);
// The key held now (a store outside 0 to 255 is ignored), the last key and the last character.
int IO_GetCurrentKey();
void IO_SetCurrentKey(int key);
int IO_GetLastKey();
void IO_SetLastKey(int key);
uint16_t IO_GetLastChar();
void IO_SetLastChar(uint16_t character);
// The typed-text buffer; a store keeps at most its first 1024 characters, none empties it.
const char* IO_GetKeyboardString();
void IO_SetKeyboardString(const char* text);
