// The game window: SDL events reach the window procedure as Windows messages, with the key,
// modifier, capture and resize rules.
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"

#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_State.h"
#include "Shim/Win32/Win32Display.h"
#include "Shim/Win32/Win32Messages.h"
#include "Shim/Win32/Win32Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

// Counts the calls of the gameEnd setting. It is a global so that a lambda without captures can
// reach it.
int g_gameEnds = 0;

// The helpers push SDL events into SDL's queue. Pumping turns them into Windows messages for the
// window procedure, and the tests then read what it left in the input, window and D3D states.
// Nothing changes until Pump is called, so several events can be queued and handled together.
// SetUp does not reset the D3D state, so tests that change it put values back themselves.
class WindowTest : public ::testing::Test {
protected:
    // The settings have to be in place before the window is created, because its caption comes
    // from them. The input is cleared after the creation, so that each test begins with no key or
    // button down.
    void SetUp() override {
        GR_Settings() = GraphicsSettings{};
        GR_Settings().gameTitle = "Tarn test";
        GR_Settings().defaultWidth = 64;
        GR_Settings().defaultHeight = 48;
        GR_Settings().gameEnd = [] { ++g_gameEnds; };
        GR_Window_State() = WindowState{};
        CreateMainWindow(64, 48);
        ASSERT_NE(GR_Window_State().window, nullptr);
        Win32_ResetInput();
        IO_Clear();
        g_gameEnds = 0;
    }
    void TearDown() override {
        GR_Window_Destroy(GR_Window_State().window);
        // Destroying the window can leave messages behind; pumping here keeps them, a quit among
        // them, from reaching the next test's first pump.
        Win32_PumpMessages();
        Win32_ResetInput();
    }
    // SDL events name their window by this id, which has to belong to the window under test.
    Uint32 Id() const { return SDL_GetWindowID(Win32_GetSDLWindow(GR_Window_State().window)); }
    // Only the scancode is filled in and the SDL keycode stays 0, so the virtual key has to come
    // from the scancode.
    void Key(SDL_Scancode sc, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = Id();
        e.key.repeat = repeat;
        e.key.keysym.scancode = sc;
        // SDL copies the event into its queue, so a local variable is enough.
        SDL_PushEvent(&e);
    }
    void Button(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = Id();
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // The window system's report of a change of the window (focus, close, minimise ...).
    void WindowEvent(SDL_WindowEventID event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = Id();
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    // Pumps and reports whether the run goes on.
    bool Pump() { return Win32_PumpMessages(); }
};

TEST_F(WindowTest, TheWindowHasTheClientSizeAndCaption) {
    RECT r{};
    ASSERT_TRUE(GetClientRect(GR_Window_State().window, &r));
    EXPECT_EQ(r.right, 64);
    EXPECT_EQ(r.bottom, 48);
    EXPECT_STREQ(Win32_GetWindowText(GR_Window_State().window), "Tarn test");
    EXPECT_STREQ(GR_Window_GetCaption(), "Tarn test");
}

// Control and Alt set the generic key and the key of their side, while Shift sets the generic key
// alone. Releasing the right Control clears its held flag and sets its released flag. The last key
// is the latest one pressed, here Up.
TEST_F(WindowTest, KeysArriveAsVirtualKeyCodesWithSidedAltAndControl) {
    const IOKeyboard& io = IO_InputState().pendingKeys;
    Key(SDL_SCANCODE_A, true);
    Key(SDL_SCANCODE_RCTRL, true);
    Key(SDL_SCANCODE_LSHIFT, true);
    EXPECT_TRUE(Pump());
    EXPECT_TRUE(io.held['A']);
    EXPECT_TRUE(io.held[VK_CONTROL]);
    EXPECT_TRUE(io.held[VK_RCONTROL]);
    EXPECT_FALSE(io.held[VK_LCONTROL]);
    EXPECT_TRUE(io.held[VK_SHIFT]);
    EXPECT_FALSE(io.held[VK_LSHIFT]); // Shift reports the generic key only
    Key(SDL_SCANCODE_RCTRL, false);
    Key(SDL_SCANCODE_LALT, true);
    Key(SDL_SCANCODE_UP, true);
    EXPECT_TRUE(Pump());
    EXPECT_FALSE(io.held[VK_RCONTROL]);
    EXPECT_TRUE(io.released[VK_RCONTROL]);
    EXPECT_TRUE(io.held[VK_MENU]);
    EXPECT_TRUE(io.held[VK_LMENU]);
    EXPECT_TRUE(io.held[VK_UP]);
    EXPECT_EQ(io.lastKey, VK_UP);
}

// Backspace gives character 8 from the key event alone, with no text event. Text arrives as UTF-8
// and is stored as one code: the bytes C3 A7 give 3 * 64 + 0x27 = 0xE7.
TEST_F(WindowTest, ControlKeysAndTextBecomeCharacters) {
    Key(SDL_SCANCODE_BACKSPACE, true);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(IO_InputState().pendingKeys.lastChar, 8);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = Id();
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "\xC3\xA7"); // c with cedilla
    SDL_PushEvent(&e);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(IO_InputState().pendingKeys.lastChar, 0xE7);
}

// By default Alt+F4 ends the run and F4 is not recorded as a held key. With returnOnExit set, the
// gameEnd callback runs instead, the pump goes on and F4 counts as held. The counter is not zeroed
// between the halves, so a total of 1 also shows that the first half did not call it.
TEST_F(WindowTest, AltF4ClosesUnlessTheGameReturnsToAnother) {
    Key(SDL_SCANCODE_LALT, true);
    Key(SDL_SCANCODE_F4, true);
    EXPECT_FALSE(Pump()); // the default handling closed the window: WM_QUIT
    EXPECT_FALSE(IO_InputState().pendingKeys.held[VK_F4]);
    // A new window for the second half.
    GR_Window_State() = WindowState{};
    CreateMainWindow(64, 48);
    // Alt and F4 were never released in the first half, so they are cleared before being pressed
    // again.
    Win32_ResetInput();
    GR_Settings().returnOnExit = true;
    Key(SDL_SCANCODE_LALT, true);
    Key(SDL_SCANCODE_F4, true);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(g_gameEnds, 1);
    EXPECT_TRUE(IO_InputState().pendingKeys.held[VK_F4]);
}

// Releasing one Alt while the other is held keeps Alt down: F4 is still the system key that closes.
TEST_F(WindowTest, AltStaysDownWhileEitherSideIsHeld) {
    Key(SDL_SCANCODE_LALT, true);
    Key(SDL_SCANCODE_RALT, true);
    // The right Alt goes up while the left one is still down, so the state of both sides has to be
    // looked at and not just the last event.
    Key(SDL_SCANCODE_RALT, false);
    Key(SDL_SCANCODE_F4, true);
    EXPECT_FALSE(Pump());
}

TEST_F(WindowTest, AltEnterSwitchesFullscreenWhenTheOptionIsOn) {
    GR_D3D_State().fullscreen = false;
    Key(SDL_SCANCODE_LALT, true);
    Key(SDL_SCANCODE_RETURN, true);
    EXPECT_TRUE(Pump());
    EXPECT_FALSE(GR_D3D_State().fullscreen);
    GR_Settings().altEnterFullscreen = true;
    // Enter is released first so that the second press is a new one. Alt is still down from the
    // start of the test.
    Key(SDL_SCANCODE_RETURN, false);
    Key(SDL_SCANCODE_RETURN, true);
    EXPECT_TRUE(Pump());
    EXPECT_TRUE(GR_D3D_State().fullscreen);
    // The switch sets the deferred reset to 1, where a resize sets it to 10.
    EXPECT_EQ(GR_Window_State().deferredReset, 1);
    // SetUp leaves the D3D state alone, so the flag is put back for the tests that follow.
    GR_D3D_State().fullscreen = false;
    GR_Window_State().deferredReset = 0;
}

// Each button down adds one to the capture count and each button up takes one away, and the window
// keeps the mouse while the count is above 0. Left and right down make 2; left up leaves 1 and the
// capture stays; right up reaches 0 and releases it.
TEST_F(WindowTest, CaptureIsReleasedOnlyWhenEveryButtonIsUp) {
    Button(SDL_BUTTON_LEFT, true, 5, 6);
    Button(SDL_BUTTON_RIGHT, true, 5, 6);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(GR_Window_State().captureCount, 2);
    EXPECT_EQ(GetCapture(), GR_Window_State().window);
    // The game numbers the right button 2, whereas SDL numbers it 3; the latest press is the one
    // kept.
    EXPECT_EQ(IO_InputState().pendingMouse.button, 2);
    Button(SDL_BUTTON_LEFT, false, 7, 8);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(GetCapture(), GR_Window_State().window);
    const IOPointer& pointer = IO_InputState().pointers[0]; // the left button feeds pointer 0
    EXPECT_EQ(pointer.x, 7);
    EXPECT_EQ(pointer.flags, 0u);
    Button(SDL_BUTTON_RIGHT, false, 7, 8);
    Button(SDL_BUTTON_MIDDLE, false, 7, 8); // an up without a down: the count stays at 0
    EXPECT_TRUE(Pump());
    EXPECT_EQ(GR_Window_State().captureCount, 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowTest, WheelAndZeroDelta) {
    // The messages are sent straight to the window procedure without SDL, so their return values
    // can be checked as well.
    const HWND w = GR_Window_State().window;
    EXPECT_EQ(SendMessageW(w, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), 0);
    EXPECT_TRUE(IO_InputState().pendingMouse.wheelUp);
    // The delta travels in the high word, where -120 is stored as 0xFF88. It has to be read back
    // as a signed value, or the wheel would seem to turn up.
    EXPECT_EQ(SendMessageW(w, WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0), 0);
    EXPECT_TRUE(IO_InputState().pendingMouse.wheelDown);
    // Clears the two flags set above, so that the last check sees only what the zero delta does. A
    // zero delta returns 1 where a real turn returns 0.
    IO_Clear();
    EXPECT_EQ(SendMessageW(w, WM_MOUSEWHEEL, MAKEWPARAM(0, 0), 0), 1);
    EXPECT_FALSE(IO_InputState().pendingMouse.wheelUp || IO_InputState().pendingMouse.wheelDown);
}

// A size message outside a drag schedules the reset at once. During a drag, which WM_SIZING
// begins, size messages schedule nothing, and WM_EXITSIZEMOVE schedules one reset for the whole
// drag.
TEST_F(WindowTest, ResizesScheduleADeferredResetAfterTheFirst) {
    const HWND w = GR_Window_State().window;
    EXPECT_FALSE(GR_Window_State().skipNextSize) << "the WM_SIZE of the window's making was the first";
    EXPECT_EQ(GR_Window_State().deferredReset, 0) << "and it was skipped";
    SendMessageW(w, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(100, 80));
    EXPECT_EQ(GR_Window_State().deferredReset, 10);
    EXPECT_EQ(GR_D3D_State().pendingWidth, 100);
    EXPECT_TRUE(GR_D3D_State().resizedByUser);
    GR_Window_State().deferredReset = 0;
    SendMessageW(w, WM_SIZING, 0, 0);
    SendMessageW(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 90));
    EXPECT_EQ(GR_Window_State().deferredReset, 0); // while dragging: nothing
    // The end of the drag takes the pending size from the client size in the D3D state. Setting
    // the width to 0 shows the lower limit: the pending width becomes 1.
    GR_D3D_State().clientWidth = 0;
    SendMessageW(w, WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(GR_Window_State().deferredReset, 10);
    EXPECT_EQ(GR_D3D_State().pendingWidth, 1); // at least 1
    GR_Window_State().deferredReset = 0;
    // SetUp does not clear the pending size, so it is set to -1 by hand.
    GR_D3D_State().pendingWidth = GR_D3D_State().pendingHeight = -1;
}

// Losing the focus only clears the focus flag and the run goes on. With returnOnExit off, closing
// the window ends it.
TEST_F(WindowTest, CloseAndFocus) {
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(Pump());
    EXPECT_FALSE(GR_Window_State().focus);
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(Pump());
}

// The user's first resize of the window is a change like any later one.
TEST_F(WindowTest, TheUsersFirstResizeResizesTheDevice) {
    // Resizing through SDL covers the whole path, from SDL's own event to the size message. The
    // one size message that gets skipped was used up when the window was made.
    SDL_SetWindowSize(Win32_GetSDLWindow(GR_Window_State().window), 100, 80);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(GR_Window_State().deferredReset, 10);
    EXPECT_EQ(GR_D3D_State().pendingWidth, 100);
    EXPECT_EQ(GR_D3D_State().pendingHeight, 80);
    GR_Window_State().deferredReset = 0;
    GR_D3D_State().pendingWidth = GR_D3D_State().pendingHeight = -1;
}

// A minimised window has no client area (window_get_width reads 0) until it is restored; the size
// it had comes back with it.
TEST_F(WindowTest, AMinimisedWindowsClientAreaIsEmptyUntilRestored) {
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(Pump());
    RECT r{1, 1, 1, 1};
    ASSERT_TRUE(GetClientRect(GR_Window_State().window, &r));
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(r.bottom - r.top, 0);
    EXPECT_EQ(GR_Window_GetWidth(), 0);
    EXPECT_EQ(GR_Window_GetHeight(), 0);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(GR_Window_GetWidth(), 64);
    EXPECT_EQ(GR_Window_GetHeight(), 48);
}

TEST(DisplaySize, AGivenPrimaryDisplaySizeIsReportedUntilItIsTakenBack) {
    // The real size is read before it is replaced, so that the last two checks have something to
    // compare with.
    const int ownWidth = GetSystemMetrics(SM_CXSCREEN), ownHeight = GetSystemMetrics(SM_CYSCREEN);
    Win32_SetPrimaryDisplaySize(1080, 2340);
    EXPECT_EQ(GR_Display_GetWidth(), 1080);
    EXPECT_EQ(GR_Display_GetHeight(), 2340);
    // A size of 0 by 0 removes the given size. It applies to the whole process, so leaving it set
    // would change the screen size that later window tests see.
    Win32_SetPrimaryDisplaySize(0, 0);
    EXPECT_EQ(GR_Display_GetWidth(), ownWidth);
    EXPECT_EQ(GR_Display_GetHeight(), ownHeight);
}

// The window asks for twice the screen's width and exactly its height. Without the flag each side
// is cut to the screen on its own, which gives sw by sh. With it both sides shrink by the same
// factor, a half, which gives sw by sh / 2.
TEST(WindowSize, AWindowLargerThanTheScreenShrinksKeepingTheAspectOnlyWhenAsked) {
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_GT(sw, 0);
    for (bool keep : {false, true}) {
        GR_Settings() = GraphicsSettings{};
        // Bit 0x10 of the info flags asks for the aspect to be kept. It has to be set before the
        // window is created, as the size is decided then.
        GR_Settings().infoFlags = keep ? 0x10 : 0;
        GR_Window_State() = WindowState{};
        CreateMainWindow(sw * 2, sh);
        RECT r{};
        GetClientRect(GR_Window_State().window, &r);
        EXPECT_EQ(r.right, sw);
        EXPECT_EQ(r.bottom, keep ? sh / 2 : sh);
        // Each pass makes its own window, so the old one is destroyed and its messages are used up
        // before the next begins.
        GR_Window_Destroy(GR_Window_State().window);
        Win32_PumpMessages();
    }
}

} // namespace
