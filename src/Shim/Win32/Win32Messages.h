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

// Bit 15 set while the key is down, bit 0 toggled by each press.
int16_t GetKeyState(int virtualKey);

// Drains the queue, dispatching every message to its window procedure. False once WM_QUIT has
// been taken from the queue (the run should stop).
bool Win32_PumpMessages();
// Forgets the key state and every queued message (a new window, a test).
void Win32_ResetInput();
