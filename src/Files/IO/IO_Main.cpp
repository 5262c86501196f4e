#include "Files/IO/IO_Main.h"

#include <cstring>

namespace {

IOPendingState MakeState() {
    IOPendingState s;
    for (int k = 0; k < 256; ++k)
        s.keyMap[k] = k;
    return s;
}

// The key map replaces every code before it touches the state; codes past 255 are ignored.
int Mapped(int key) {
    return (key >= 0 && key < 256) ? IO_Pending().keyMap[key] : -1;
}

bool ValidButton(int b) {
    return b >= 1 && b <= 3;
}

} // namespace

IOPendingState& IO_Pending() {
    static IOPendingState state = MakeState();
    return state;
}

void IO_OnKeyDown(int& key, int, bool repeat) {
    key = Mapped(key);
    if (key < 0 || key > 255) return;
    IOPendingState& s = IO_Pending();
    if (!s.held[key] || !repeat) s.pressed[key] = 1;
    s.held[key] = 1;
    if (s.currentKey != key) s.previousHeldKey = s.currentKey;
    s.currentKey = key;
    s.lastKey = key;
}

void IO_OnKeyUp(int& key, int) {
    key = Mapped(key);
    if (key < 0 || key > 255) return;
    IOPendingState& s = IO_Pending();
    s.held[key] = 0;
    s.released[key] = 1;
    if (s.currentKey == key) s.currentKey = s.held[s.previousHeldKey] ? s.previousHeldKey : 0;
}

void IO_OnChar(int& character) {
    IO_Pending().lastChar = static_cast<uint16_t>(character);
}

void IO_OnMouseButtonDown(int button, int x, int y) {
    if (!ValidButton(button)) return;
    IOPendingState& s = IO_Pending();
    s.mouseHeld[button] = s.mousePressed[button] = 1;
    s.mouseButton = s.mouseLastButton = button;
    s.mouseX = x;
    s.mouseY = y;
}

void IO_OnMouseButtonUp(int button, int x, int y) {
    if (!ValidButton(button)) return;
    IOPendingState& s = IO_Pending();
    s.mouseHeld[button] = 0;
    s.mouseReleased[button] = 1;
    if (s.mouseButton == button) s.mouseButton = 0;
    s.mouseX = x;
    s.mouseY = y;
}

void IO_OnWheelUp(int, int, int, bool& handled) {
    IO_Pending().wheelUp = 1;
    handled = true;
}

void IO_OnWheelDown(int, int, int, bool& handled) {
    IO_Pending().wheelDown = 1;
    handled = true;
}

void IO_Clear() {
    IOPendingState& s = IO_Pending();
    int map[256];
    std::memcpy(map, s.keyMap, sizeof map);
    s = IOPendingState{};
    std::memcpy(s.keyMap, map, sizeof map);
}
