// The message queue of Win32 over SDL2 events. PeekMessageW turns pending SDL events into the
// messages that a Windows window would receive (keys with virtual-key codes and the lParam bits that
// Windows sets, characters, mouse, wheel, size, focus, close, device changes) and hands them out in
// order; GetKeyState answers from the key messages handed out so far, as on Windows.
#pragma once

#include "Shim/Win32/Win32Types.h"

constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL PeekMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
// Posts WM_CHAR for key messages of keys that type a control character (Backspace, Tab, Enter,
// Escape) and WM_SYSCHAR for Alt+Enter; printable characters come from SDL's text input.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);

// Bit 15 set while the key is down, bit 0 toggled by each press (Caps, Num and Scroll Lock start as
// SDL's modifier state has them).
int16_t GetKeyState(int virtualKey);
// Bit 15 set while the key (or mouse button 1, 2, 4) is down at this moment, as SDL's keyboard and
// mouse state has it. SDL knows the keyboard only while one of its windows has the focus.
int16_t GetAsyncKeyState(int virtualKey);
// A synthesised key going down or up, for the one window given (not for the whole system): the
// window receives it like a real key on a later pump. False for no window or a code above 255.
BOOL Win32_PostKeyInput(HWND window, int virtualKey, bool down);

// Drains the queue, dispatching every message to its window procedure. False once WM_QUIT has
// been taken from the queue (the run should stop).
bool Win32_PumpMessages();
// Forgets the key state and every queued message (a new window, a test).
void Win32_ResetInput();
