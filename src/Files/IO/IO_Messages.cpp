// The pending side as the window procedure writes it, one message at a time.
#include <cstring>

#include "Files/IO/IO_Events.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_State.h"

namespace {
constexpr int kBackspace = 8;
constexpr int kRestartLength = 1023;
constexpr uint16_t kReplacementCharacter = 0xFFFD;

// The key as the key map gives it; -1 when that is not a key code.
int MappedKey(int key) {
    if (static_cast<unsigned>(key) >= kKeyCount) return -1;
    const int mapped = IO_InputState().keyMap[key];
    return static_cast<unsigned>(mapped) < kKeyCount ? mapped : -1;
}

bool ValidButton(int button) {
    return button >= 1 && button <= kMouseButtons;
}

void SetPointer(int x, int y, uint32_t flags) {
    IOPointer& entry = IO_InputState().pointers[0];
    entry.flags = flags;
    entry.x = x;
    entry.y = y;
    entry.last = 0;
}

// The code a character message adds: a pair of surrogates stands for one character above U+FFFF,
// which 16-bit codes cannot hold, so it becomes U+FFFD; a lone surrogate is dropped (-1).
int32_t CharacterOf(IOState& s, int32_t c) {
    const uint16_t high = s.pendingHighSurrogate;
    s.pendingHighSurrogate = 0;
    if (c >= 0xD800 && c <= 0xDBFF) {
        s.pendingHighSurrogate = static_cast<uint16_t>(c);
        return -1;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) return high ? kReplacementCharacter : -1;
    return c;
}

// The keyboard string's own rules: restarted from its last character once it is 1,023 long, a
// backspace removes the last character, and codes below 32 add nothing.
void Type(IOState& s, int32_t c) {
    uint16_t* text = s.pendingKeys.text;
    int32_t& length = s.textLength;
    if (length >= kRestartLength) {
        const uint16_t last = text[length - 1];
        std::memset(text, 0, sizeof s.pendingKeys.text);
        text[0] = last;
        length = 1;
    }
    if (c == kBackspace && text[0] != 0) {
        if (length > 0) --length;
        text[length] = 0;
        return;
    }
    if (c < 32) return;
    text[length] = static_cast<uint16_t>(c);
    ++length;
    text[length] = 0;
}
} // namespace

void IO_OnKeyDown(int& key, int, bool repeat) {
    key = MappedKey(key);
    if (key < 0) return;
    IOState& s = IO_InputState();
    IOKeyboard& pending = s.pendingKeys;
    s.previousHeldKey = pending.currentKey;
    pending.lastKey = pending.currentKey = key;
    if (!pending.held[key] && !repeat) pending.pressed[key] = 1;
    pending.held[key] = 1;
}

void IO_OnKeyUp(int& key, int) {
    key = MappedKey(key);
    if (key < 0) return;
    IOState& s = IO_InputState();
    IOKeyboard& pending = s.pendingKeys;
    if (key == pending.currentKey) {
        const int previous = s.previousHeldKey;
        const bool previousHeld = static_cast<unsigned>(previous) < kKeyCount && pending.held[previous];
        pending.currentKey = previousHeld && previous != key ? previous : 0;
    }
    // The pressed flag stays: a key down and up between two steps is seen as both in the next one.
    pending.held[key] = 0;
    pending.released[key] = 1;
}

void IO_OnChar(int& character) {
    IOState& s = IO_InputState();
    const int32_t c = CharacterOf(s, character);
    if (c < 0) return;
    s.pendingKeys.lastChar = static_cast<uint16_t>(c);
    Type(s, c);
}

void IO_OnMouseMove(int x, int y) {
    IOMouseDevice& mouse = IO_InputState().pendingMouse;
    mouse.x = x;
    mouse.y = y;
}

void IO_OnMouseButtonDown(int button, int x, int y) {
    if (!ValidButton(button)) return;
    IOMouseDevice& mouse = IO_InputState().pendingMouse;
    mouse.lastButton = mouse.button = button;
    if (!mouse.held[button - 1]) mouse.pressed[button - 1] = 1;
    mouse.held[button - 1] = 1;
    if (button == 1) SetPointer(x, y, kPointerDown | 3);
}

void IO_OnMouseButtonUp(int button, int x, int y) {
    if (!ValidButton(button)) return;
    IOMouseDevice& mouse = IO_InputState().pendingMouse;
    mouse.button = 0;
    // As for keys, the pressed flag stays: a click within one step is seen as pressed and released.
    mouse.held[button - 1] = 0;
    mouse.released[button - 1] = 1;
    if (button == 1) SetPointer(x, y, 0);
}

void IO_OnWheelUp(int, int, int, bool& handled) {
    IO_InputState().pendingMouse.wheelUp = 1;
    handled = true;
}

void IO_OnWheelDown(int, int, int, bool& handled) {
    IO_InputState().pendingMouse.wheelDown = 1;
    handled = true;
}

void IO_OnDevicesChanged(bool directInput) {
    IO_TestJoystickPresence();
    if (IO_Services().devicesChanged) IO_Services().devicesChanged(directInput);
}
