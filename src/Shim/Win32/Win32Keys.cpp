/*
 * Translates SDL scancodes to virtual-key codes and back. The forward lookup handles letters,
 * digits, function keys and keypad digits by arithmetic, and falls back to a table for the
 * remaining keys. The reverse lookup is built once by running the forward one over the whole
 * scancode range, so a key added to the table shows up in both directions. The sided modifier
 * codes exist only in the reverse direction, where they are added by hand.
 */
#include "Shim/Win32/Win32Keys.h"

#include "Shim/Win32/Win32Types.h"

#include <SDL2/SDL_scancode.h>

#include <array>

namespace {

struct Entry {
    SDL_Scancode scancode;
    int virtualKey;
    bool extended;
};

// Several keys may share a virtual-key code: both Enter keys give VK_RETURN and differ only in the
// extended flag. Each scancode appears once, so the order of rows does not matter to the search.
// Right Shift is not extended, unlike right Control and right Alt.
constexpr Entry kNamedKeys[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN, false},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE, false},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, false},
    {SDL_SCANCODE_TAB, VK_TAB, false},
    {SDL_SCANCODE_SPACE, VK_SPACE, false},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS, false},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, false},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, false},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, false},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5, false},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5, false},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1, false},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, false},
    {SDL_SCANCODE_GRAVE, VK_OEM_3, false},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA, false},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, false},
    {SDL_SCANCODE_SLASH, VK_OEM_2, false},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102, false},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, false},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, true},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, false},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, false},
    {SDL_SCANCODE_INSERT, VK_INSERT, true},
    {SDL_SCANCODE_HOME, VK_HOME, true},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, true},
    {SDL_SCANCODE_DELETE, VK_DELETE, true},
    {SDL_SCANCODE_END, VK_END, true},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT, true},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, true},
    {SDL_SCANCODE_LEFT, VK_LEFT, true},
    {SDL_SCANCODE_DOWN, VK_DOWN, true},
    {SDL_SCANCODE_UP, VK_UP, true},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, true},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, true},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, false},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, false},
    {SDL_SCANCODE_KP_PLUS, VK_ADD, false},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, true},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, false},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, false},
    {SDL_SCANCODE_APPLICATION, VK_APPS, true},
    {SDL_SCANCODE_LCTRL, VK_CONTROL, false},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT, false},
    {SDL_SCANCODE_LALT, VK_MENU, false},
    {SDL_SCANCODE_LGUI, VK_LWIN, true},
    {SDL_SCANCODE_RCTRL, VK_CONTROL, true},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT, false},
    {SDL_SCANCODE_RALT, VK_MENU, true},
    {SDL_SCANCODE_RGUI, VK_RWIN, true},
};

} // namespace

Win32Key Win32_KeyFromScancode(int sdlScancode) {
    const int s = sdlScancode;
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return {'A' + (s - SDL_SCANCODE_A), false};
    // SDL orders the digit row 1..9, 0.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return {'1' + (s - SDL_SCANCODE_1), false};
    // SDL numbers 0 after 9, so the formula above would give '1' + 9, which is ':' and not '0'.
    if (s == SDL_SCANCODE_0) return {'0', false};
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return {VK_F1 + (s - SDL_SCANCODE_F1), false};
    // SDL's F13 to F24 do not follow on from F12, hence a second range. F13 gives 0x70 + 12 =
    // 0x7C.
    if (s >= SDL_SCANCODE_F13 && s <= SDL_SCANCODE_F24) return {VK_F1 + 12 + (s - SDL_SCANCODE_F13), false};
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
        return {VK_NUMPAD0 + 1 + (s - SDL_SCANCODE_KP_1), false};
    // Keypad 0 is found here because SDL places it after keypad 9, outside the range above.
    for (const Entry& e : kNamedKeys) {
        if (e.scancode == s) return {e.virtualKey, e.extended};
    }
    return {0, false};
}

const Win32KeyScancodes& Win32_ScancodesOfKey(int virtualKey) {
    // Built on the first call and kept for the life of the program, so the returned references
    // stay valid.
    static const auto table = [] {
        std::array<Win32KeyScancodes, 256> keys{};
        const auto add = [&keys](int vk, int scancode) {
            Win32KeyScancodes& entry = keys[vk];
            // A fifth key for the same code would be dropped, as the array holds four.
            if (entry.count < 4) entry.scancodes[entry.count++] = scancode;
        };
        // Scancodes are visited in ascending order, so scancodes[0] is the lowest: for VK_RETURN
        // the main Enter key, with the keypad one second. Keys without a code give 0 and are
        // skipped.
        for (int s = 0; s < SDL_NUM_SCANCODES; ++s)
            if (const int vk = Win32_KeyFromScancode(s).virtualKey) add(vk, s);
        // The forward lookup answers only VK_SHIFT, VK_CONTROL and VK_MENU, so the loop never
        // fills the sided codes.
        add(VK_LSHIFT, SDL_SCANCODE_LSHIFT);
        add(VK_RSHIFT, SDL_SCANCODE_RSHIFT);
        add(VK_LCONTROL, SDL_SCANCODE_LCTRL);
        add(VK_RCONTROL, SDL_SCANCODE_RCTRL);
        add(VK_LMENU, SDL_SCANCODE_LALT);
        add(VK_RMENU, SDL_SCANCODE_RALT);
        return keys;
    }();
    static const Win32KeyScancodes none{};
    // The cast turns a negative code into a large number, so one comparison rejects both ends of
    // the range.
    return static_cast<unsigned>(virtualKey) < table.size() ? table[virtualKey] : none;
}
