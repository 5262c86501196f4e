// Windows, window classes and the window calls of Win32 over SDL2 windows. Sizes are client sizes
// (the window manager draws its frame outside them), so the frame metrics are 0 and
// AdjustWindowRectEx leaves a rectangle as it is; places and sizes are the window system's own
// (Win32WindowSystem.h), not what SDL last asked for. Windows carry the OpenGL flag: the device layer
// (Shim/D3D9) makes its context on them.
#pragma once

#include "Shim/Win32/Win32Types.h"

struct SDL_Window;

// Starts SDL's video and events once; false when SDL has no video driver.
bool Win32_InitVideo();

// Asks SDL for the framebuffer the device layer draws into: OpenGL 3.3 core, double-buffered, with
// alpha, depth and stencil. Windows are made with it, and contexts made on them ask for it again.
void Win32_RequestGLFramebuffer();

BOOL RegisterClassExW(const WNDCLASSEXW* windowClass);
// Creates a hidden-until-shown window of the class with the given outer size (which is the client
// size here); none on failure. WM_GETMINMAXINFO is sent once so the size limits apply, then WM_SIZE
// (SIZE_RESTORED, the client size) as Windows tells a window made.
HWND CreateWindowExW(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, void* menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

BOOL SetWindowTextW(HWND window, const char* text);
// The title as set; empty for no window.
const char* Win32_GetWindowText(HWND window);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
BOOL UpdateWindow(HWND window);
BOOL BringWindowToTop(HWND window);
BOOL SetForegroundWindow(HWND window);
HWND SetFocus(HWND window);
LONG SetWindowLongW(HWND window, int index, LONG value);
LONG GetWindowLongW(HWND window, int index);
BOOL ClientToScreen(HWND window, POINT* point);
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

int GetSystemMetrics(int index);

HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// System cursors by IDC_* number; none for 0 (no cursor).
HCURSOR LoadCursorW(HINSTANCE instance, int id);
// Applies a cursor; none hides it. Returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
// Icons come from resources, of which this program has none: always none.
HICON LoadIconW(HINSTANCE instance, int resource, int width, int height);

// The SDL window behind a window handle (for the device layer), none for no window.
SDL_Window* Win32_GetSDLWindow(HWND window);
// The window whose SDL id this is, none when it is not ours.
HWND Win32_FindWindow(unsigned int sdlWindowId);
WNDPROC Win32_GetWindowProc(HWND window);
// Enters or leaves desktop-sized fullscreen (the device layer's Reset does this).
bool Win32_SetFullscreen(HWND window, bool fullscreen);
