/*
 * Implements windows, window classes, cursors and mouse capture on top of SDL. Classes, windows
 * and cursors live in one set of tables; a handle is the address of an entry there, and IsWindow
 * checks it by looking through the table. A class must be registered before a window of it can be
 * created, and creation starts SDL's video if needed. Messages sent here call the window procedure
 * directly, while posted ones wait in the message queue. Sizes are those of the client area, as
 * SDL counts them, with no allowance for frames.
 */
#include "Shim/Win32/Win32Window.h"

#include "Shim/Win32/Win32Display.h"
#include "Shim/Win32/Win32Messages.h"
#include "Shim/Win32/Win32WindowState.h"
#include "Shim/Win32/Win32WindowSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// These addresses match no window, so functions that check IsWindow turn them down.
const HWND HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));
const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<intptr_t>(-2));

struct Win32Cursor {
    int id = 0;
    // Stays null until LoadCursorW is called with video running.
    SDL_Cursor* sdl = nullptr;
};

namespace {

struct ClassEntry {
    // A copy of the name, so lookups do not depend on the caller's string staying alive.
    std::string name;
    WNDCLASSEXW info;
};

// The system's window and class tables.
struct WindowTables {
    std::vector<ClassEntry> classes;
    // Held by pointer so that handles stay valid when the vector grows. The order of creation
    // matters, as the first entry is the main window.
    std::vector<std::unique_ptr<Win32Window>> windows;
    std::vector<std::unique_ptr<Win32Cursor>> cursors;
    HWND capture = nullptr;
};

WindowTables& Tables() {
    static WindowTables tables;
    return tables;
}

// The result points into the class table and may become invalid once another class is registered,
// so take what is needed before running a window procedure.
const WNDCLASSEXW* FindClass(const char* name) {
    for (const ClassEntry& c : Tables().classes) {
        if (c.name == name) return &c.info;
    }
    return nullptr;
}

Uint32 SdlFlagsForStyle(DWORD style) {
    // Windows start hidden and appear through ShowWindow, after the procedure has been told the
    // size.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    // WS_POPUP alone gives a borderless window of fixed size, WS_OVERLAPPEDWINDOW a bordered one
    // that can be resized.
    if ((style & WS_CAPTION) == 0) flags |= SDL_WINDOW_BORDERLESS;
    if (style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    return flags;
}

SDL_SystemCursor SystemCursorFor(int id) {
    switch (id) {
    case IDC_IBEAM:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case IDC_WAIT:
        return SDL_SYSTEM_CURSOR_WAIT;
    case IDC_CROSS:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case IDC_SIZENWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case IDC_SIZENESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case IDC_SIZEWE:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case IDC_SIZENS:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case IDC_SIZEALL:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case IDC_NO:
        return SDL_SYSTEM_CURSOR_NO;
    case IDC_HAND:
        return SDL_SYSTEM_CURSOR_HAND;
    case IDC_APPSTARTING:
        return SDL_SYSTEM_CURSOR_WAITARROW;
    // Shapes with no case of their own, such as IDC_UPARROW and IDC_HELP, become the arrow.
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

HCURSOR g_currentCursor = nullptr;
// Tells a cursor never set from one set to null, since null is a real request to hide the pointer.
bool g_cursorApplied = false;

} // namespace

bool Win32_InitVideo() {
    // Returns early so that repeated calls do not raise SDL's count of subsystem users.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

// SDL applies these attributes when a window and its context are made, so they have to be set
// before SDL_CreateWindow.
void Win32_RequestGLFramebuffer() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

BOOL RegisterClassExW(const WNDCLASSEXW* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return FALSE;
    // A name can be registered once; a second attempt fails and leaves the first class in place.
    if (FindClass(windowClass->lpszClassName)) return FALSE;
    Tables().classes.push_back({windowClass->lpszClassName, *windowClass});
    return TRUE;
}

// Returns null for an unknown class, or when video or the SDL window cannot be had. The window
// procedure already runs inside this call, with WM_GETMINMAXINFO and then WM_SIZE, so it must cope
// with messages before the caller has the handle.
HWND CreateWindowExW(DWORD, const char* className, const char* title, DWORD style, int x, int y, int width,
                     int height, HWND, void*, HINSTANCE, void*) {
    const WNDCLASSEXW* windowClass = className ? FindClass(className) : nullptr;
    if (!windowClass || !Win32_InitVideo()) return nullptr;
    Win32_RequestGLFramebuffer();
    // SDL gets at least 1 by 1, even for a zero or negative size.
    SDL_Window* sdl = SDL_CreateWindow(title ? title : "", x, y, std::max(width, 1), std::max(height, 1),
                                       SdlFlagsForStyle(style));
    if (!sdl) return nullptr;
    Win32_NoteMadeSize(sdl);
    auto window = std::make_unique<Win32Window>();
    window->sdl = sdl;
    window->proc = windowClass->lpfnWndProc;
    // Visibility is tracked in its own field; GetWindowLongW puts the bit back.
    window->style = style & ~WS_VISIBLE;
    window->title = title ? title : "";
    HWND handle = window.get();
    // Has to come before the first message, because SendMessageW ignores handles that are not in
    // the table.
    Tables().windows.push_back(std::move(window));
    Win32_ApplyMinMax(handle);
    // A window is told its size once as it is made, as Windows does; every later WM_SIZE is a change.
    int clientWidth = 0, clientHeight = 0;
    Win32_ClientSize(sdl, clientWidth, clientHeight);
    SendMessageW(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(clientWidth, clientHeight));
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    return handle;
}

// Compares addresses without following the handle, so null and the handles of destroyed windows
// may be passed.
BOOL IsWindow(HWND window) {
    const auto& windows = Tables().windows;
    return std::any_of(windows.begin(), windows.end(), [&](const auto& w) { return w.get() == window; });
}

BOOL DestroyWindow(HWND window) {
    if (!IsWindow(window)) return FALSE;
    // Sent while the window is still whole, so the procedure can use the handle and the SDL window
    // for its last clean-up.
    SendMessageW(window, WM_DESTROY, 0, 0);
    auto& windows = Tables().windows;
    if (Tables().capture == window) ReleaseCapture();
    SDL_DestroyWindow(window->sdl);
    // Frees the Win32Window, so the SDL window has to be destroyed before this, while its pointer
    // can still be read.
    windows.erase(
        std::remove_if(windows.begin(), windows.end(), [&](const auto& w) { return w.get() == window; }),
        windows.end());
    return TRUE;
}

// The oldest window still alive. When it is destroyed, the next oldest takes its place.
HWND Win32_MainWindow() {
    return Tables().windows.empty() ? nullptr : Tables().windows.front().get();
}

HWND Win32_FindWindow(unsigned int sdlWindowId) {
    for (const auto& w : Tables().windows) {
        if (SDL_GetWindowID(w->sdl) == sdlWindowId) return w.get();
    }
    // SDL windows made elsewhere are not in the table and give null.
    return nullptr;
}

SDL_Window* Win32_GetSDLWindow(HWND window) {
    return IsWindow(window) ? window->sdl : nullptr;
}
WNDPROC Win32_GetWindowProc(HWND window) {
    return IsWindow(window) ? window->proc : nullptr;
}

// Runs the procedure at once and returns its answer, ahead of messages waiting in the queue and
// without touching the key state.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(window)) return 0;
    return window->proc(window, message, wParam, lParam);
}

// The fallback for messages a window procedure does not handle itself. Alt+F4 passes through here
// in steps: WM_SYSKEYDOWN posts SC_CLOSE, that sends WM_CLOSE, and that destroys the window, so a
// procedure can step in at each stage.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == static_cast<WPARAM>(VK_F4)) PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSCHAR:
        // A character typed with Alt (Alt+Enter among them) is the key-menu command.
        SendMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        return 0;
    case WM_SYSCOMMAND:
        // The mask removes the low four bits, so 0xF063 also counts as SC_CLOSE.
        if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(static_cast<uintptr_t>(lParam)) == HTCLIENT) SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        return 0;
    case WM_GETMINMAXINFO:
        Win32_ApplyMinMax(window);
        return 0;
    default:
        return 0;
    }
}

// Asks the window procedure for its size limits and passes them to SDL.
void Win32_ApplyMinMax(HWND window) {
    if (!IsWindow(window)) return;
    // Stops endless recursion: a procedure that leaves WM_GETMINMAXINFO to DefWindowProcW comes
    // back here and returns at once.
    static thread_local bool asking = false;
    if (asking) return;
    asking = true;
    MINMAXINFO info{};
    window->proc(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    asking = false;
    SDL_SetWindowMinimumSize(window->sdl, std::max<int>(info.ptMinTrackSize.x, 0),
                             std::max<int>(info.ptMinTrackSize.y, 0));
    if (info.ptMaxTrackSize.x > 0 || info.ptMaxTrackSize.y > 0) {
        // SDL takes both limits together, so an axis without one gets 32768: a limit of 800 by 0
        // becomes 800 by 32768. With neither given, SDL's maximum is left alone.
        const int big = 1 << 15;
        SDL_SetWindowMaximumSize(window->sdl, info.ptMaxTrackSize.x > 0 ? info.ptMaxTrackSize.x : big,
                                 info.ptMaxTrackSize.y > 0 ? info.ptMaxTrackSize.y : big);
    }
}

BOOL SetWindowTextW(HWND window, const char* text) {
    if (!IsWindow(window)) return FALSE;
    window->title = text ? text : "";
    SDL_SetWindowTitle(window->sdl, window->title.c_str());
    return TRUE;
}

// The pointer belongs to the window and holds only until the title changes or the window is
// destroyed.
const char* Win32_GetWindowText(HWND window) {
    return IsWindow(window) ? window->title.c_str() : "";
}

BOOL GetClientRect(HWND window, RECT* rect) {
    if (!IsWindow(window) || !rect) return FALSE;
    int w = 0, h = 0;
    // A minimised window keeps its size in the window system but has no client area to draw in.
    const bool minimised = window->minimised || (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED) != 0;
    if (!minimised) Win32_ClientSize(window->sdl, w, h);
    *rect = {0, 0, w, h};
    return TRUE;
}

// Gives the client area in desktop coordinates, so the window and client sizes agree.
BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!IsWindow(window) || !rect) return FALSE;
    *rect = Win32_ClientArea(window->sdl);
    return TRUE;
}

// Leaves the rectangle unchanged, because window sizes here are client sizes and need no frame
// added.
BOOL AdjustWindowRectEx(RECT* rect, DWORD, BOOL, DWORD) {
    return rect ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
    if (!IsWindow(window)) return FALSE;
    if (!(flags & SWP_NOMOVE)) SDL_SetWindowPosition(window->sdl, x, y);
    if (!(flags & SWP_NOSIZE)) {
        // The limits are asked for again first, as SDL holds a new size to those it knows, and the
        // procedure may want others by now.
        Win32_ApplyMinMax(window);
        SDL_SetWindowSize(window->sdl, std::max(width, 1), std::max(height, 1));
    }
    if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOW);
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
    return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER);
}

// Every command but SW_HIDE shows the window. The answer is whether it was visible before, not
// whether the call worked.
BOOL ShowWindow(HWND window, int command) {
    if (!IsWindow(window)) return FALSE;
    const BOOL wasVisible = window->visible;
    if (command == SW_HIDE) {
        SDL_HideWindow(window->sdl);
        window->visible = false;
    } else {
        SDL_ShowWindow(window->sdl);
        window->visible = true;
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND window) {
    return IsWindow(window) && window->visible;
}
BOOL UpdateWindow(HWND window) {
    return IsWindow(window);
}

BOOL BringWindowToTop(HWND window) {
    if (!IsWindow(window)) return FALSE;
    SDL_RaiseWindow(window->sdl);
    return TRUE;
}

BOOL SetForegroundWindow(HWND window) {
    return BringWindowToTop(window);
}
HWND SetFocus(HWND window) {
    BringWindowToTop(window);
    return window;
}

LONG SetWindowLongW(HWND window, int index, LONG value) {
    if (!IsWindow(window) || index != GWL_STYLE) return 0;
    const LONG old = static_cast<LONG>(window->style);
    const DWORD style = static_cast<DWORD>(value);
    // Replaces the whole style. A value with WS_VISIBLE shows the window, while one without it
    // does not hide it.
    window->style = style & ~WS_VISIBLE;
    SDL_SetWindowBordered(window->sdl, (style & WS_CAPTION) ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(window->sdl, (style & WS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
    if (style & WS_VISIBLE) ShowWindow(window, SW_SHOW);
    return old;
}

LONG GetWindowLongW(HWND window, int index) {
    if (!IsWindow(window) || index != GWL_STYLE) return 0;
    return static_cast<LONG>(window->style | (window->visible ? WS_VISIBLE : 0));
}

BOOL ClientToScreen(HWND window, POINT* point) {
    if (!IsWindow(window) || !point) return FALSE;
    const RECT area = Win32_ClientArea(window->sdl);
    point->x += area.left;
    point->y += area.top;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    // Only mapping from a window to the screen (a null target) is done; other calls return 0 and
    // leave the points as they are.
    if (to != nullptr || !IsWindow(from)) return 0;
    for (UINT i = 0; i < count; ++i)
        ClientToScreen(from, &points[i]);
    return 1;
}

int GetSystemMetrics(int index) {
    int width = 0, height = 0;
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN:
        if (!Win32_PrimaryDisplaySize(width, height)) return 0;
        return index == SM_CXSCREEN ? width : height;
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    default:
        // Zero is also the answer for an index not handled here.
        return 0; // frames and captions lie outside SDL's client-sized windows
    }
}

HWND SetCapture(HWND window) {
    const HWND previous = Tables().capture;
    Tables().capture = window;
    SDL_CaptureMouse(SDL_TRUE);
    return previous;
}

BOOL ReleaseCapture() {
    Tables().capture = nullptr;
    // SDL's capture is not tied to one window, so this ends it whichever window had asked.
    SDL_CaptureMouse(SDL_FALSE);
    return TRUE;
}

HWND GetCapture() {
    return Tables().capture;
}

// One shared handle per system cursor, as the system gives; its SDL cursor is made once video runs.
HCURSOR LoadCursorW(HINSTANCE, int id) {
    if (id == 0) return nullptr;
    std::vector<std::unique_ptr<Win32Cursor>>& cursors = Tables().cursors;
    auto found = std::find_if(cursors.begin(), cursors.end(), [id](const auto& c) { return c->id == id; });
    if (found == cursors.end()) {
        cursors.push_back(std::make_unique<Win32Cursor>());
        cursors.back()->id = id;
        found = cursors.end() - 1;
    }
    Win32Cursor& cursor = **found;
    // Tried again on later calls while the SDL cursor is missing, so a handle loaded before video
    // worked is completed then.
    if (!cursor.sdl && Win32_InitVideo()) cursor.sdl = SDL_CreateSystemCursor(SystemCursorFor(id));
    return &cursor;
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = g_currentCursor;
    // WM_SETCURSOR comes with every mouse movement, so setting the same cursor again has to cost
    // little.
    if (g_cursorApplied && cursor == previous) return previous;
    g_currentCursor = cursor;
    g_cursorApplied = true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return previous;
    if (cursor && cursor->sdl) SDL_SetCursor(cursor->sdl);
    // A null cursor hides the pointer, and the next real one shows it again.
    SDL_ShowCursor(cursor ? SDL_ENABLE : SDL_DISABLE);
    return previous;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    int x = 0, y = 0;
    // Desktop coordinates, not relative to a window; ClientToScreen gives positions that can be
    // compared with these.
    SDL_GetGlobalMouseState(&x, &y);
    *point = {x, y};
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    return SDL_WarpMouseGlobal(x, y) == 0 ? TRUE : FALSE;
}

// No icon is loaded, so callers get a null handle.
HICON LoadIconW(HINSTANCE, int, int, int) {
    return nullptr;
}

bool Win32_SetFullscreen(HWND window, bool fullscreen) {
    if (!IsWindow(window)) return false;
    if (window->fullscreen == fullscreen) return true;
    // Uses the desktop's own resolution and does not switch the display mode. The flag below
    // changes only after SDL succeeds, so a failed call can be repeated.
    if (SDL_SetWindowFullscreen(window->sdl, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        return false;
    window->fullscreen = fullscreen;
    return true;
}
