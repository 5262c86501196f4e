// The keyboard and mouse state in its two sides. The pending side is written by the window
// procedure as messages arrive; the step side is what the builtins, the builtin variables and the
// input events read, and it changes only in IO_Update, once per game step. So a key that goes down
// and up between two steps is still seen as pressed and released in the next step, and the answers
// stay fixed for the whole step. Main thread only; everything lives in fixed arrays.
#pragma once

#include <cstdint>

inline constexpr int kKeyCount = 256;
inline constexpr int kKeyboardTextUnits = 1025; // at most 1,024 characters and a terminating 0
inline constexpr int kKeyboardTextLimit = 1024;
inline constexpr int kMouseDevices = 10; // device 0 is the mouse; 1 to 9 stay idle here
inline constexpr int kMouseButtons = 3;  // buttons 1 left, 2 right, 3 middle
inline constexpr int kPointerEntries = 128;
inline constexpr uint32_t kPointerDown = 0x80000000u;

// One side of the keyboard state: key flags by key code (after the key map), and the keyboard
// variables.
struct IOKeyboard {
    uint8_t held[kKeyCount] = {};
    uint8_t pressed[kKeyCount] = {};
    uint8_t released[kKeyCount] = {};
    int32_t currentKey = 0;                 // keyboard_key: the key pressed last and still held, 0 for none
    int32_t lastKey = 0;                    // keyboard_lastkey
    uint16_t lastChar = 0;                  // keyboard_lastchar
    uint16_t text[kKeyboardTextUnits] = {}; // keyboard_string, 16-bit codes up to a 0
};

// One mouse device; the button flags are indexed by button - 1.
struct IOMouseDevice {
    int32_t button = 0;     // mouse_button: 0 none, 1 left, 2 right, 3 middle
    int32_t lastButton = 0; // mouse_lastbutton
    uint8_t held[kMouseButtons] = {};
    uint8_t pressed[kMouseButtons] = {};
    uint8_t released[kMouseButtons] = {};
    uint8_t wheelUp = 0;
    uint8_t wheelDown = 0;
    int32_t x = 0; // window client coordinates
    int32_t y = 0;
};

// An entry of the pointer tables: flags (bit 31 while the pointer is down), the position in window
// client coordinates and two further words (only the last is written: 0).
struct IOPointer {
    uint32_t flags = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t reserved = 0;
    uint32_t last = 0;
};

struct IOState {
    // The key map maps every code to itself.
    constexpr IOState() {
        for (int k = 0; k < kKeyCount; ++k)
            keyMap[k] = k;
    }

    IOKeyboard keys;        // step side
    IOKeyboard pendingKeys; // pending side
    // The key that was current before the pending current key went down: where a key release
    // falls back to.
    int32_t previousHeldKey = 0;
    int32_t textLength = 0;             // one length serves both keyboard strings
    uint16_t pendingHighSurrogate = 0;  // the first half of a character above U+FFFF
    int32_t keyMap[kKeyCount] = {};     // applied to every key code a message brings
    IOMouseDevice mouse[kMouseDevices]; // step side
    IOMouseDevice pendingMouse;         // pending side, device 0 only
    // For input recording: device 0's position once more, and the cursor in screen coordinates.
    int32_t recordedMouseX = 0, recordedMouseY = 0;
    int32_t cursorScreenX = 0, cursorScreenY = 0;
    // Cleared by the first poll, which first drops whatever messages arrived before it.
    bool reseed = true;
    // Entry 0 is fed by the mouse; the main loop copies the table into the previous-frame table
    // before every frame, and the virtual keys read and consume that copy.
    IOPointer pointers[kPointerEntries];
    IOPointer previousPointers[kPointerEntries];
    // The keyboard string as UTF-8 (3 bytes a character at most, and the terminator).
    char textOut[kKeyboardTextUnits * 3 + 1] = {};
};
// The input state, made at compile time: reading it needs no call and no first-use test.
inline IOState& IO_InputState() {
    static constinit IOState state;
    return state;
}
