/*
 * Keeps one message queue for the program, filled from SDL events and from posted messages. When
 * the queue runs empty, a peek drains SDL, translates each event and appends the results; the pump
 * then takes messages one by one, translates control characters and calls the window procedure.
 * Key state is held twice: reportedDown changes when an SDL event is translated, keyDown only when
 * a key message is removed from the queue. Code that builds messages from SDL events reads the
 * first, and GetKeyState reads the second. Mouse buttons are kept apart in g_buttons.
 */
#include "Shim/Win32/Win32Messages.h"

#include "Shim/Win32/Win32Keys.h"
#include "Shim/Win32/Win32Window.h"
#include "Shim/Win32/Win32WindowState.h"
#include "Shim/Win32/Win32WindowSystem.h"

#include <SDL2/SDL.h>

#include <array>
#include <deque>

namespace {

// Bit 15 makes the value negative as a signed 16-bit number (-32768), so callers may test either
// the bit or the sign.
constexpr int16_t kKeyDownBit = static_cast<int16_t>(0x8000);

struct Queue {
    std::deque<MSG> messages;
    // Indexed by virtual-key code. It changes in TrackKey, as key messages are taken from the
    // queue.
    std::array<uint8_t, 256> keyDown{};
    // Holds 0 or 1, which GetKeyState places directly in bit 0.
    std::array<uint8_t, 256> keyToggled{};
    // Keys down as far as SDL has reported them (ahead of the queue): decides the system form of a
    // key message and the key flags of mouse messages when they are made.
    std::array<uint8_t, 256> reportedDown{};
    // Stays false until video runs, so seeding is tried again on later calls.
    bool togglesSeeded = false;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

bool ReportedDown(int vk) {
    return TheQueue().reportedDown[vk & 0xFF] != 0;
}

// Appends at the back, so messages leave in the order they were made. The window may be null, as
// it is for WM_QUIT.
void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TheQueue().messages.push_back({window, message, wParam, lParam});
}

// Input that names no known window goes to the main one. The result is null when no window exists.
HWND WindowFor(Uint32 windowId) {
    const HWND window = Win32_FindWindow(windowId);
    return window ? window : Win32_MainWindow();
}

// The left or right code of a Shift, Control or Alt key; 0 for other keys.
int SidedKey(int vk, int scancode, bool extended) {
    // Neither Shift key is extended, so only the scancode tells them apart; Control and Alt are
    // told apart by the extended flag.
    if (vk == VK_SHIFT) return scancode == SDL_SCANCODE_RSHIFT ? VK_RSHIFT : VK_LSHIFT;
    if (vk == VK_CONTROL) return extended ? VK_RCONTROL : VK_LCONTROL;
    if (vk == VK_MENU) return extended ? VK_RMENU : VK_LMENU;
    return 0;
}

// Records a key in a table of keys down; a modifier is recorded on its side, and the generic key is
// down while either side is.
void SetKeyDown(std::array<uint8_t, 256>& table, int vk, int scancode, bool extended, bool down) {
    table[vk] = down;
    const int sided = SidedKey(vk, scancode, extended);
    if (!sided) return;
    table[sided] = down;
    // Left codes are even and right codes are the next odd number, 0xA0 and 0xA1 for Shift. With
    // both Shifts held, releasing the left clears 0xA0 but finds 0xA1 still set, so VK_SHIFT stays
    // down.
    const int other = (sided & 1) ? sided - 1 : sided + 1;
    table[vk] = down || table[other];
}

// Caps, Num and Scroll Lock start as the system has them, once SDL knows (its video is running).
void SeedToggles(Queue& q) {
    if (q.togglesSeeded || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    const SDL_Keymod mods = SDL_GetModState();
    q.keyToggled[VK_CAPITAL] = (mods & KMOD_CAPS) != 0;
    q.keyToggled[VK_NUMLOCK] = (mods & KMOD_NUM) != 0;
    q.keyToggled[VK_SCROLL] = (mods & KMOD_SCROLL) != 0;
    q.togglesSeeded = true;
}

// lParam of a key message: repeat count 1, the scancode in bits 16..23 (SDL's, as the shim's own
// record), bit 24 extended, bit 30 previously down, bit 31 released.
uint32_t KeyLParam(int scancode, bool extended, bool down, bool wasDown) {
    // A first press of Enter (scancode 40, 0x28) gives 0x00280001, and its release gives
    // 0xC0280001.
    uint32_t lParam = 1u | (static_cast<uint32_t>(scancode & 0xFF) << 16);
    if (extended) lParam |= 1u << 24;
    // A released key was necessarily down before, so bit 30 is set for every release.
    if (!down || wasDown) lParam |= 1u << 30;
    if (!down) lParam |= 1u << 31;
    return lParam;
}

// The key-state table follows the key messages as they are handed out, so GetKeyState answers for
// the moment of the message being handled.
void TrackKey(const MSG& msg) {
    const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    if (!down && !up) return;
    Queue& q = TheQueue();
    // Must come before the flip below, because seeding overwrites the three lock entries.
    SeedToggles(q);
    const int vk = static_cast<int>(msg.wParam & 0xFF);
    const bool extended = (msg.lParam >> 24) & 1;
    const bool wasDown = q.keyDown[vk] != 0;
    // Only the change from up to down flips the toggle; auto-repeat of a held key leaves it alone.
    if (down && !wasDown) q.keyToggled[vk] ^= 1;
    SetKeyDown(q.keyDown, vk, static_cast<int>((msg.lParam >> 16) & 0xFF), extended, down);
}

// Turns one SDL key event into one key message. Keys without a virtual-key code are dropped.
void TranslateKey(const SDL_KeyboardEvent& e) {
    const Win32Key key = Win32_KeyFromScancode(e.keysym.scancode);
    if (key.virtualKey == 0) return;
    const bool down = e.type == SDL_KEYDOWN;
    // Windows sends the system form for F10 and for keys pressed while Alt (and not Control) is down.
    const bool alt = ReportedDown(VK_MENU) || key.virtualKey == VK_MENU;
    // Decided before this key is recorded, so the release of Alt still finds Alt down. Control
    // pressed while Alt is held comes as WM_SYSKEYDOWN, since Control does not count as down yet.
    const bool system = key.virtualKey == VK_F10 || (alt && !ReportedDown(VK_CONTROL));
    SetKeyDown(TheQueue().reportedDown, key.virtualKey, e.keysym.scancode & 0xFF, key.extended, down);
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // SDL's repeat flag stands for the previous state, so auto-repeat messages carry bit 30.
    uint32_t lParam = KeyLParam(e.keysym.scancode, key.extended, down, e.repeat != 0);
    // F10 pressed alone has the system form but not this bit.
    if (system && alt) lParam |= 1u << 29; // Alt held
    Post(WindowFor(e.windowID), message, static_cast<WPARAM>(key.virtualKey), static_cast<LPARAM>(lParam));
}

// UTF-8 text becomes one WM_CHAR per UTF-16 code unit.
void TranslateText(const SDL_TextInputEvent& e) {
    const HWND window = WindowFor(e.windowID);
    const auto* s = reinterpret_cast<const unsigned char*>(e.text);
    while (*s) {
        uint32_t c = *s++;
        // The lead byte tells how many continuation bytes follow, and the mask below keeps its
        // payload bits. The bytes E2 82 AC start with 2 and become 0x20AC.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
        // Stops at a byte that is not a continuation, the terminating zero included, so a cut-off
        // sequence cannot run past the end of the text. That byte is then read as the start of the
        // next character.
        for (; extra > 0 && (*s & 0xC0) == 0x80; --extra)
            c = (c << 6) | (*s++ & 0x3F);
        if (extra > 0) continue; // truncated sequence: dropped
        if (c >= 0x10000) {
            // Code points above 0xFFFF need a surrogate pair: 0x1F600 less 0x10000 is 0xF600,
            // which gives 0xD83D and 0xDE00.
            c -= 0x10000;
            Post(window, WM_CHAR, 0xD800 + (c >> 10), 1);
            Post(window, WM_CHAR, 0xDC00 + (c & 0x3FF), 1);
        } else {
            Post(window, WM_CHAR, c, 1);
        }
    }
}

WPARAM MouseKeyFlags(Uint32 buttons) {
    WPARAM flags = 0;
    if (buttons & SDL_BUTTON_LMASK) flags |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK) flags |= MK_RBUTTON;
    if (buttons & SDL_BUTTON_MMASK) flags |= MK_MBUTTON;
    // Reads the keys as SDL has reported them, since GetKeyState lags behind while messages wait
    // in the queue.
    if (ReportedDown(VK_SHIFT)) flags |= MK_SHIFT;
    if (ReportedDown(VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

// Buttons held according to the events translated so far, as an SDL button mask, so that each
// mouse message carries the state at its own place in the sequence.
Uint32 g_buttons = 0;

void TranslateButton(const SDL_MouseButtonEvent& e) {
    // In SDL's button order: left 1, middle 2, right 3. The index is the button number less one,
    // and further buttons are dropped below.
    static constexpr UINT kDown[] = {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
    static constexpr UINT kUp[] = {WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
    if (e.button < SDL_BUTTON_LEFT || e.button > SDL_BUTTON_RIGHT) return;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    // Updated before the message is made, so a button-down message includes its own button in the
    // flags and a button-up message does not.
    if (down)
        g_buttons |= SDL_BUTTON(e.button);
    else
        g_buttons &= ~SDL_BUTTON(e.button);
    const UINT message = down ? kDown[e.button - 1] : kUp[e.button - 1];
    Post(WindowFor(e.windowID), message, MouseKeyFlags(g_buttons), MAKELPARAM(e.x, e.y));
}

void TranslateWheel(const SDL_MouseWheelEvent& e) {
    int delta = e.y * WHEEL_DELTA;
    // SDL marks reversed scrolling and leaves it to the receiver to turn the sign back.
    if (e.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
    // A purely horizontal scroll has no vertical part and sends nothing.
    if (delta == 0) return;
    POINT p{};
    // Wheel messages carry desktop coordinates, unlike the other mouse messages here, which use
    // positions inside the window.
    GetCursorPos(&p);
    Post(WindowFor(e.windowID), WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(MouseKeyFlags(g_buttons)), delta),
         MAKELPARAM(p.x, p.y));
}

void TranslateWindowEvent(const SDL_WindowEvent& e) {
    // An event naming a window that is not ours (the device keeps a hidden one) is not the main
    // window's; one naming none is.
    const HWND window = e.windowID ? Win32_FindWindow(e.windowID) : Win32_MainWindow();
    SDL_Window* sdl = Win32_GetSDLWindow(window);
    // Also covers a null window, so the cases below may use it freely.
    if (!sdl) return;
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        int w = 0, h = 0;
        Win32_ClientSize(sdl, w, h);
        const bool maximised = (SDL_GetWindowFlags(sdl) & SDL_WINDOW_MAXIMIZED) != 0;
        Post(window, WM_SIZE, maximised ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(w, h));
        break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
        // Set as the event is translated, so GetClientRect reports an empty area even before the
        // queued WM_SIZE is handled.
        window->minimised = true;
        Post(window, WM_SIZE, SIZE_MINIMIZED, 0);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    // Only the flag changes here; WM_SIZE comes from the size-changed and minimised cases.
    case SDL_WINDOWEVENT_MAXIMIZED:
        window->minimised = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // Activation is announced before the focus, and a window procedure sees these four in this
        // order.
        Post(window, WM_ACTIVATEAPP, TRUE, 0);
        Post(window, WM_NCACTIVATE, TRUE, 0);
        Post(window, WM_ACTIVATE, WA_ACTIVE, 0);
        Post(window, WM_SETFOCUS, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Post(window, WM_NCACTIVATE, FALSE, 0);
        Post(window, WM_ACTIVATE, WA_INACTIVE, 0);
        Post(window, WM_ACTIVATEAPP, FALSE, 0);
        Post(window, WM_KILLFOCUS, 0, 0);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Post(window, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

void TranslateEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(e.key);
        break;
    case SDL_TEXTINPUT:
        TranslateText(e.text);
        break;
    case SDL_MOUSEMOTION: {
        const HWND window = WindowFor(e.motion.windowID);
        // Sent ahead of the move so the window can choose its cursor first. The HTCLIENT in the
        // low word is what DefWindowProcW checks before setting the arrow.
        Post(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
             MAKELPARAM(static_cast<int>(HTCLIENT), WM_MOUSEMOVE));
        Post(window, WM_MOUSEMOVE, MouseKeyFlags(g_buttons), MAKELPARAM(e.motion.x, e.motion.y));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateButton(e.button);
        break;
    case SDL_MOUSEWHEEL:
        TranslateWheel(e.wheel);
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(e.window);
        break;
    case SDL_QUIT:
        // The main window gets the chance to answer a close request; with no window the run is
        // ended directly.
        if (Win32_MainWindow())
            Post(Win32_MainWindow(), WM_CLOSE, 0, 0);
        else
            PostQuitMessage(0);
        break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        if (Win32_MainWindow()) Post(Win32_MainWindow(), WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
        break;
    default:
        break;
    }
}

// Takes everything SDL has pending in one go. Does nothing before SDL's event system has been
// started.
void GatherEvents() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        TranslateEvent(e);
}

} // namespace

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Post(window, message, wParam, lParam);
    return TRUE;
}

// WM_QUIT queues behind the messages already waiting, so those are still handled first.
void PostQuitMessage(int exitCode) {
    Post(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

// Does not wait: FALSE means that neither the queue nor SDL had anything. The window and filter
// arguments are not used, so messages come for every window.
BOOL PeekMessageW(MSG* msg, HWND, UINT, UINT, UINT remove) {
    Queue& q = TheQueue();
    // SDL is asked only when the queue is empty, so messages already queued come before newer
    // input.
    if (q.messages.empty()) GatherEvents();
    if (q.messages.empty()) return FALSE;
    *msg = q.messages.front();
    if (remove == PM_REMOVE) {
        q.messages.pop_front();
        // Only a removed message changes the key state; looking with PM_NOREMOVE leaves it as it
        // was.
        TrackKey(*msg);
    }
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
    // With Alt held, Enter arrives as WM_SYSKEYDOWN. The WM_SYSCHAR posted here becomes the
    // key-menu command in DefWindowProcW.
    if (msg->message == WM_SYSKEYDOWN && msg->wParam == static_cast<WPARAM>(VK_RETURN)) {
        Post(msg->hwnd, WM_SYSCHAR, '\r', msg->lParam & 0xFFFF);
        return TRUE;
    }
    if (msg->message != WM_KEYDOWN) return FALSE;
    switch (msg->wParam) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
        // The virtual-key codes of these four keys equal their control characters (8, 9, 13, 27),
        // so wParam is passed on as it is. The mask keeps only the repeat count.
        Post(msg->hwnd, WM_CHAR, msg->wParam, msg->lParam & 0xFFFF);
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT DispatchMessageW(const MSG* msg) {
    // Looked up at dispatch, so a message still queued for a destroyed window, or one with no
    // window, finds no procedure and gives 0.
    const WNDPROC proc = Win32_GetWindowProc(msg->hwnd);
    return proc ? proc(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

int16_t GetKeyState(int virtualKey) {
    Queue& q = TheQueue();
    SeedToggles(q);
    const int vk = virtualKey & 0xFF;
    // A lock key that is held and toggled on gives 0x8001.
    return static_cast<int16_t>((q.keyDown[vk] ? 0x8000 : 0) | q.keyToggled[vk]);
}

int16_t GetAsyncKeyState(int virtualKey) {
    static constexpr struct {
        int virtualKey;
        Uint32 mask;
    } kButtons[] = {
        {VK_LBUTTON, SDL_BUTTON_LMASK}, {VK_RBUTTON, SDL_BUTTON_RMASK}, {VK_MBUTTON, SDL_BUTTON_MMASK}};
    // Mouse buttons have no scancode, so they are answered before the keyboard lookup.
    for (const auto& button : kButtons)
        if (button.virtualKey == virtualKey)
            return (SDL_GetMouseState(nullptr, nullptr) & button.mask) ? kKeyDownBit : 0;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    // A code shared by several keys counts as down if one of them is: VK_SHIFT checks both Shift
    // keys.
    const Win32KeyScancodes& key = Win32_ScancodesOfKey(virtualKey);
    for (int i = 0; i < key.count; ++i)
        if (key.scancodes[i] < count && state[key.scancodes[i]]) return kKeyDownBit;
    return 0;
}

// Builds the message from the code's first scancode, so VK_RETURN acts as the main Enter key; a
// code without a key gets scancode 0. The plain key form is used whether or not Alt is down, and
// reportedDown is left alone, so the flags of mouse messages do not change.
BOOL Win32_PostKeyInput(HWND window, int virtualKey, bool down) {
    if (!window || static_cast<unsigned>(virtualKey) > 0xFF) return FALSE;
    const Win32KeyScancodes& key = Win32_ScancodesOfKey(virtualKey);
    const int scancode = key.count > 0 ? key.scancodes[0] : 0;
    const bool extended = key.count > 0 && Win32_KeyFromScancode(scancode).extended;
    const bool wasDown = TheQueue().keyDown[virtualKey] != 0;
    Post(window, down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(virtualKey),
         static_cast<LPARAM>(KeyLParam(scancode, extended, down, wasDown)));
    return TRUE;
}

bool Win32_PumpMessages() {
    MSG msg;
    // Procedures may post while this runs, and the loop goes on until both the queue and SDL are
    // empty.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT itself is not dispatched, and messages behind it stay in the queue.
        if (msg.message == WM_QUIT) return false;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

void Win32_ResetInput() {
    Queue& q = TheQueue();
    q.messages.clear();
    q.keyDown.fill(0);
    q.keyToggled.fill(0);
    q.reportedDown.fill(0);
    q.togglesSeeded = false;
    g_buttons = 0;
    // Without this, events still waiting in SDL would become messages at the next peek.
    if (SDL_WasInit(SDL_INIT_EVENTS)) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}
