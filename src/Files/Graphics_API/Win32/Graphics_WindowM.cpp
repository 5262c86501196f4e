/*
 * Creates the game's main window, answers its messages, and carries out size changes and the first
 * showing. A message passes through four handlers in turn: general window events, interactive
 * sizing, keys, then the mouse. The first to return a value ends the chain, and a message nobody
 * answers goes to the default procedure. State is shared through the WindowState singleton and the
 * device state, so a resize is only recorded while a message is handled and is applied later by
 * GR_Window_ApplyPendingSize. Creation has a fixed order: the fitted size, then the styles, then
 * the outer rectangle, which depends on the windowed style, then class registration and the window
 * itself.
 */
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"

#include <optional>

#include "Files/Base/Console.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/Win32/GamepadM.h"
#include "Shim/Win32/Win32Messages.h"
#include "Shim/Win32/Win32Window.h"

namespace {

constexpr const char* kClassName = "TNCorvantTN";
constexpr uint32_t kStartFullscreen = 0x1, kKeepAspect = 0x10, kShowCursor = 0x20, kSizeable = 0x40,
                   kBorderless = 0x4000;

// The mask is 1 for Shift, 2 for Alt and 4 for Control, so Shift with Control gives 5. Bit 0x8000
// of GetKeyState means the key is down; the low bit is only the toggle state and must be masked
// off.
int Modifiers() {
    return ((GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0) | ((GetKeyState(VK_MENU) & 0x8000) ? 2 : 0) |
           ((GetKeyState(VK_CONTROL) & 0x8000) ? 4 : 0);
}

WORD LowWord(LPARAM lParam) {
    return LOWORD(static_cast<uintptr_t>(lParam));
}

WORD HighWord(LPARAM lParam) {
    return HIWORD(static_cast<uintptr_t>(lParam));
}

// Bit 30 of a key message's lParam is the key's previous state: it is set when the key was already
// down, which marks an auto-repeat.
bool IsRepeat(LPARAM lParam) {
    return ((lParam >> 30) & 1) != 0;
}

// Alt and Control are reported as the generic key and then the left or right one (0 for others).
int SidedKey(int key, LPARAM lParam) {
    // Bit 24 is the extended-key flag, which the right-hand Alt and Control keys carry and the
    // left-hand ones do not.
    const bool extended = (lParam >> 24) & 1;
    if (key == VK_MENU) return extended ? VK_RMENU : VK_LMENU;
    if (key == VK_CONTROL) return extended ? VK_RCONTROL : VK_LCONTROL;
    return 0;
}

void KeyDown(int key, LPARAM lParam) {
    // The mask is taken once so that the generic and the sided report of one key press carry the
    // same modifiers.
    const int modifiers = Modifiers();
    IO_OnKeyDown(key, modifiers, IsRepeat(lParam));
    // This reads key after the first report, so the sided key follows the value the handlers left
    // there. If they turn VK_CONTROL into another key, SidedKey gives 0 and no second report is
    // made.
    int sided = SidedKey(key, lParam); // the handlers may remap a key
    if (sided) IO_OnKeyDown(sided, modifiers, IsRepeat(lParam));
}

void KeyUp(int key, LPARAM lParam) {
    const int modifiers = Modifiers();
    IO_OnKeyUp(key, modifiers);
    int sided = SidedKey(key, lParam); // the handlers may remap a key
    if (sided) IO_OnKeyUp(sided, modifiers);
}

// The middle button has no case of its own: its down, up and non-client up messages all reach the
// default and give 3. Pass only button messages, since any other would count as the middle button
// too.
int ButtonOf(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        return 1;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
        return 2;
    default:
        return 3;
    }
}

// The limits are kept as client sizes while Windows wants outer sizes, so the frame is measured
// and added. With an outer width of 816 around a client width of 800 the frame is 16, and a
// minimum of 640 becomes 656. A limit of 0 or less leaves the system's own value in place.
void MinMaxInfo(HWND window, MINMAXINFO* info) {
    const D3DDeviceState& d = GR_D3D_State();
    const WindowLimits& limits = GR_Window_Limits();
    // These messages also arrive while the window is being created, and a client width that is not
    // yet positive would make the frame measurement meaningless.
    if (d.clientWidth <= 0 || !info) return;
    RECT outer{};
    GetWindowRect(window, &outer);
    const int borderWidth = (outer.right - outer.left) - d.clientWidth;
    const int borderHeight = (outer.bottom - outer.top) - d.clientHeight;
    if (limits.minWidth > 0) info->ptMinTrackSize.x = limits.minWidth + borderWidth;
    if (limits.minHeight > 0) info->ptMinTrackSize.y = limits.minHeight + borderHeight;
    if (limits.maxWidth > 0) info->ptMaxTrackSize.x = limits.maxWidth + borderWidth;
    if (limits.maxHeight > 0) info->ptMaxTrackSize.y = limits.maxHeight + borderHeight;
}

// Only the newest size is kept: a further call overwrites the pending one and sets the count back
// to 10, so a burst of size messages ends in a single pending size.
void ScheduleResize(int width, int height) {
    D3DDeviceState& d = GR_D3D_State();
    d.resizedByUser = true;
    d.pendingWidth = width;
    d.pendingHeight = height;
    GR_Window_State().deferredReset = 10;
}

// The size the user gave the window, acted on a few frames later; an empty size resizes to the
// device's own.
void OnSize(WPARAM wParam, LPARAM lParam) {
    WindowState& w = GR_Window_State();
    // While the user drags the frame the sizes are ignored, because WM_EXITSIZEMOVE schedules one
    // resize at the end. Minimising is ignored as well, since only restored and maximised sizes
    // pass.
    if (w.inSizeMove || GR_D3D_State().fullscreen || (wParam != SIZE_RESTORED && wParam != SIZE_MAXIMIZED))
        return;
    // The flag starts out true, so the first size message that gets past the test above is
    // swallowed. It is used once and then cleared.
    if (w.skipNextSize) {
        w.skipNextSize = false;
        return;
    }
    if (LowWord(lParam) && HighWord(lParam))
        ScheduleResize(LowWord(lParam), HighWord(lParam));
    else
        ScheduleResize(-1, -1);
}

// Extends the keyboard mask with the mouse buttons held during the turn: 8 left, 16 right, 32
// middle. Control with the left button gives 12. Control and the buttons come from the message
// itself, but Alt is not among its flags and has to be asked for.
int WheelModifiers(WPARAM wParam) {
    const int keys = GET_KEYSTATE_WPARAM(wParam);
    return ((GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0) | ((GetKeyState(VK_MENU) & 0x8000) ? 2 : 0) |
           ((keys & MK_CONTROL) ? 4 : 0) | ((keys & MK_LBUTTON) ? 8 : 0) | ((keys & MK_RBUTTON) ? 16 : 0) |
           ((keys & MK_MBUTTON) ? 32 : 0);
}

LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam) {
    const int mask = WheelModifiers(wParam);
    const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    bool handled = false;
    if (delta > 0) IO_OnWheelUp(mask, LowWord(lParam), HighWord(lParam), handled);
    if (delta < 0) IO_OnWheelDown(mask, LowWord(lParam), HighWord(lParam), handled);
    // A value is returned in both cases, so a wheel message never reaches the default procedure; 0
    // says a handler took it.
    return handled ? 0 : 1;
}

// Alt+F4 closes the window unless the game asked to get the key: then it ends the game and is
// passed on as a key.
LRESULT OnSysKeyDown(HWND window, WPARAM wParam, LPARAM lParam) {
    const GraphicsSettings& s = GR_Settings();
    if (wParam != static_cast<WPARAM>(VK_F4)) {
        KeyDown(static_cast<int>(wParam), lParam);
        return 0;
    }
    // The default procedure turns Alt+F4 into a close command, which comes back as WM_CLOSE and
    // posts the quit there.
    if (!s.returnOnExit) return DefWindowProcW(window, WM_SYSKEYDOWN, wParam, lParam);
    if (s.gameEnd) s.gameEnd();
    int key = VK_F4;
    IO_OnKeyDown(key, Modifiers(), IsRepeat(lParam));
    return 0;
}

// A message's result when the procedure answers it, or nothing when it goes on to the default
// procedure (also after the procedure has acted on it).
using Answer = std::optional<LRESULT>;

Answer WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowState& w = GR_Window_State();
    const GraphicsSettings& s = GR_Settings();
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return std::nullopt;
    case WM_SIZE:
        OnSize(wParam, lParam);
        return std::nullopt;
    case WM_ACTIVATE:
        // A null lParam means the window being activated is not one this thread can name,
        // typically another program's. Switching to a window of the same thread therefore does not
        // register a pause.
        if (LOWORD(wParam) == WA_INACTIVE && lParam == 0 && s.registerPauseEvent) s.registerPauseEvent();
        return std::nullopt;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        w.focus = message == WM_SETFOCUS;
        return 0;
    // Answering with 0 keeps the default procedure from destroying the window at once; it stays
    // until the quit message has been taken and the shutdown code destroys it.
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    case WM_ACTIVATEAPP:
        IO_Clear();
        w.focus = wParam != 0;
        return std::nullopt;
    case WM_GETMINMAXINFO:
        MinMaxInfo(window, reinterpret_cast<MINMAXINFO*>(lParam));
        return std::nullopt;
    case WM_NCACTIVATE:
        if (!w.focus && wParam == 1) {
            // The flag is set before SetFocus because that call sends WM_SETFOCUS straight back
            // into this procedure before it returns.
            w.focus = true;
            SetFocus(window);
        }
        return std::nullopt;
    case WM_SYSCOMMAND:
        // The low four bits of wParam belong to the system and are masked off before comparing.
        // Alt+Enter arrives here as a menu command with character 13, because WM_SYSCHAR is left
        // to the default procedure, which makes this command of it.
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == 13 && s.altEnterFullscreen)
            GR_Window_SetFullscreen(!GR_D3D_State().fullscreen);
        return std::nullopt;
    case WM_DEVICECHANGE:
        if (s.devicesChanged) s.devicesChanged(!s.noDirectInput);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

Answer SizeMoveMessage(UINT message) {
    WindowState& w = GR_Window_State();
    const D3DDeviceState& d = GR_D3D_State();
    switch (message) {
    case WM_SIZING:
        w.inSizeMove = true;
        return 0;
    case WM_EXITSIZEMOVE:
        if (w.inSizeMove) {
            w.inSizeMove = false;
            // Each side is raised to at least 1, so a drag can never produce the -1 marker or an
            // empty size.
            ScheduleResize(d.clientWidth > 1 ? d.clientWidth : 1, d.clientHeight > 1 ? d.clientHeight : 1);
        }
        return 0;
    default:
        return std::nullopt;
    }
}

Answer KeyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSKEYDOWN:
        return OnSysKeyDown(window, wParam, lParam);
    case WM_KEYDOWN:
        KeyDown(static_cast<int>(wParam), lParam);
        return 0;
    case WM_KEYUP:
    // Releases of system keys are answered here too. Left to the default procedure, letting go of
    // Alt would activate the window menu and take the keyboard from the game.
    case WM_SYSKEYUP:
        KeyUp(static_cast<int>(wParam), lParam);
        return 0;
    case WM_CHAR: {
        int c = static_cast<int>(wParam);
        IO_OnChar(c);
        return 0;
    }
    default:
        return std::nullopt;
    }
}

Answer MouseMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowState& w = GR_Window_State();
    switch (message) {
    case WM_SETCURSOR:
        // Outside the client area the default procedure picks the cursor, such as the sizing
        // arrows on the frame.
        if (LowWord(lParam) != HTCLIENT) return std::nullopt;
        SetCursor(GR_Settings().showCursor ? w.currentCursor : nullptr);
        // Returning 1 stops further cursor handling; otherwise the class cursor, an arrow, would
        // replace the one just set.
        return 1;
    case WM_MOUSEMOVE:
        IO_OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return std::nullopt;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // Capture is taken on the first button only and held until the last is released. Left down
        // gives 1 and captures, right down gives 2, left up gives 1, right up gives 0 and
        // releases. Releases are thus still received when the pointer has left the window.
        if (++w.captureCount == 1) SetCapture(window);
        IO_OnMouseButtonDown(ButtonOf(message), LowWord(lParam), GET_Y_LPARAM(lParam));
        return std::nullopt;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP:
        // A release can come without a counted press, for example when the button went down
        // elsewhere; putting the count back to 0 keeps the next press the first one again.
        if (--w.captureCount <= 0) {
            w.captureCount = 0;
            ReleaseCapture();
        }
        IO_OnMouseButtonUp(ButtonOf(message), LowWord(lParam), GET_Y_LPARAM(lParam));
        return std::nullopt;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(wParam, lParam);
    default:
        return std::nullopt;
    }
}

// The client size fitted to the screen: wider than the screen, or taller than it less the frame,
// is cut to it, keeping the aspect ratio when the game asks for that.
void FitToScreen(int& width, int& height, uint32_t flags) {
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    if (width > sw) {
        // The height must be scaled before width is overwritten, as the ratio needs the old width.
        // On a 1920 x 1080 screen, 2560 x 1440 becomes 1920 x 1080 here. With a frame of 39 the
        // height is then cut to 1041 and the width to 1850. That second cut only narrows the
        // window, so the width still fits.
        if (flags & kKeepAspect) height = static_cast<int>(static_cast<float>(height) * sw / width);
        width = sw;
    }
    const int e =
        (flags & kBorderless) ? 0 : 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    if (height > sh - e) {
        if (flags & kKeepAspect) width = static_cast<int>(static_cast<float>(width) * (sh - e) / height);
        height = sh - e;
    }
}

// The window's sizes and styles, windowed and full screen; returns the style to create it with.
DWORD PrepareSizes(int width, int height, uint32_t flags) {
    const GraphicsSettings& s = GR_Settings();
    WindowState& w = GR_Window_State();
    D3DDeviceState& d = GR_D3D_State();
    d.clientWidth = width;
    d.clientHeight = height;
    // Borderless wins over sizeable when both flags are set. The windowed style is stored even for
    // a full-screen start, because the rectangle calculations read it and leaving full screen
    // needs it.
    w.windowedStyle = (flags & kBorderless) ? WS_POPUP
                      : (flags & kSizeable) ? WS_OVERLAPPEDWINDOW
                                            : (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    w.fullscreenStyle = WS_POPUP;
    DWORD style = w.windowedStyle;
    if (flags & kStartFullscreen) {
        d.fullscreenExitWidth = s.defaultWidth;
        d.fullscreenExitHeight = s.defaultHeight;
        style = WS_POPUP;
    }
    d.windowedWidth = s.defaultWidth;
    d.windowedHeight = s.defaultHeight;
    return style;
}

// Failures here are only logged. If the class could not be registered, CreateWindowExW fails and
// CreateMainWindow stops there.
void RegisterMainClass() {
    WindowState& w = GR_Window_State();
    WNDCLASSEXW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainWndProc;
    w.bigIcon = wc.hIcon = LoadIconW(nullptr, 152, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    if (!wc.hIcon) OutputConsole->Output("Unable to load icon\n");
    w.smallIcon = wc.hIconSm =
        LoadIconW(nullptr, 152, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    if (!wc.hIconSm) OutputConsole->Output("Unable to load small icon\n");
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = 6;
    wc.lpszClassName = kClassName;
    DebugConsole->Output("RegisterClassEx\n");
    if (!RegisterClassExW(&wc)) OutputConsole->Output("RegisterClassEx failed\n");
}

// The arrow when the game shows the cursor, else none; and the cursors of the cursor constants.
void LoadCursors(uint32_t flags) {
    // The position in this table is the cursor constant, so the order matters, and its length must
    // match the cursors array in WindowState.
    static constexpr int kCursorIds[15] = {
        IDC_ARROW,   0,        IDC_CROSS, IDC_IBEAM, IDC_SIZENESW,    IDC_SIZENS, IDC_SIZENWSE, IDC_SIZEWE,
        IDC_UPARROW, IDC_WAIT, IDC_HAND,  IDC_NO,    IDC_APPSTARTING, IDC_HELP,   IDC_SIZEALL};
    WindowState& w = GR_Window_State();
    if ((flags & kShowCursor) && GR_Settings().showCursor) {
        w.currentCursor = LoadCursorW(nullptr, IDC_ARROW);
        w.cursorConstant = 0;
    } else {
        w.currentCursor = nullptr;
        w.cursorConstant = -1;
    }
    SetCursor(w.currentCursor);
    for (int i = 0; i < 15; ++i)
        w.cursors[i] = LoadCursorW(nullptr, kCursorIds[i]);
}

} // namespace

WindowState& GR_Window_State() {
    static WindowState state;
    return state;
}

// On failure the window handle stays null, and neither the caption, the icons, the cursors nor
// DirectInput are set up.
void CreateMainWindow(int width, int height) {
    Gamepad_CreateDirectInputPads();
    const GraphicsSettings& s = GR_Settings();
    WindowState& w = GR_Window_State();
    const uint32_t flags = s.infoFlags;
    FitToScreen(width, height, flags);
    const DWORD style = PrepareSizes(width, height, flags);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    DebugConsole->Output("AdjustWindowRectEx\n");
    const RECT r = GR_Window_CentredRect(width, height);
    w.outerWidth = r.right - r.left;
    w.outerHeight = r.bottom - r.top;
    RegisterMainClass();
    DebugConsole->Output("CreateWindowEx\n");
    w.window =
        CreateWindowExW(0, kClassName, "", style, (r.left + sw - r.right) / 2, (r.top + sh - r.bottom) / 2,
                        w.outerWidth, w.outerHeight, nullptr, nullptr, nullptr, nullptr);
    if (!w.window) {
        OutputConsole->Output("Failed to create mainwindow\n");
        return;
    }
    GR_Window_SetCaption(s.gameTitle.c_str());
    SendMessageW(w.window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(w.bigIcon));
    SendMessageW(w.window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(w.smallIcon));
    LoadCursors(flags);
    Gamepad_InitDirectInput();
}

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Answer answer = WindowMessage(window, message, wParam, lParam);
    if (!answer) answer = SizeMoveMessage(message);
    if (!answer) answer = KeyMessage(window, message, wParam, lParam);
    if (!answer) answer = MouseMessage(window, message, wParam, lParam);
    return answer ? *answer : DefWindowProcW(window, message, wParam, lParam);
}

void GR_Window_Show() {
    const HWND window = GR_Window_State().window;
    if (!window) return;
    ShowWindow(window, SW_SHOWDEFAULT);
    BringWindowToTop(window);
    SetForegroundWindow(window);
    // Going topmost and back lifts the window over the others without leaving it permanently on
    // top. Ending on the topmost call would keep it above every normal window.
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

// DestroyWindow sends WM_DESTROY before it returns, so destroying a window of this class also
// posts a quit. The stored handle is cleared only when it names this window.
void GR_Window_Destroy(HWND window) {
    DestroyWindow(window);
    if (GR_Window_State().window == window) GR_Window_State().window = nullptr;
}

RECT GR_Window_CentredRect(int width, int height) {
    RECT r{(GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0};
    r.right = r.left + width;
    r.bottom = r.top + height;
    AdjustWindowRectEx(&r, GR_Window_State().windowedStyle, FALSE, 0);
    return r;
}

void GR_Window_ApplyPendingSize() {
    D3DDeviceState& d = GR_D3D_State();
    const HWND window = GR_Window_State().window;
    RECT r{};
    if (d.fullscreen || d.pendingWidth == -1 || !GetWindowRect(window, &r)) return;
    RECT client{r.left, r.top, r.left + d.pendingWidth, r.top + d.pendingHeight};
    AdjustWindowRectEx(&client, GR_Window_State().windowedStyle, FALSE, 0);
    // A change of size can send WM_SIZE back through MainWndProc during this call, and OnSize may
    // then rewrite the pending size that the next line reads.
    SetWindowPos(window, HWND_NOTOPMOST, client.left, client.top, client.right - client.left,
                 client.bottom - client.top, 0);
    GR_D3D_SetRenderSize(d.pendingWidth, d.pendingHeight);
}

// Works once: the first call shows the window and clears the flag, later ones return false.
// Messages are pumped between the repeated shows so that the window is really painted before the
// game goes on.
bool GR_D3D_ShowPendingWindow() {
    WindowState& w = GR_Window_State();
    if (!w.showPending) return false;
    const int passes = (GR_Settings().infoFlags & kBorderless) ? 1 : 10;
    for (int i = 0; i < passes; ++i) {
        ShowWindow(w.window, SW_SHOW);
        UpdateWindow(w.window);
        if (!Win32_PumpMessages()) {
            PostQuitMessage(0); // the quit is the main loop's to take
            break;
        }
    }
    w.showPending = false;
    return true;
}
