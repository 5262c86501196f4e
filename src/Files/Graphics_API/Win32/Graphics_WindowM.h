// The game window: its creation from the game's default size and flags, and the window procedure that
// turns window messages into the runner's reactions.
#pragma once

#include "Shim/Win32/Win32Types.h"

struct WindowState {
    HWND window = nullptr;
    DWORD windowedStyle = 0;
    DWORD fullscreenStyle = WS_POPUP;
    HICON bigIcon = nullptr, smallIcon = nullptr;
    int outerWidth = 0, outerHeight = 0;
    bool showPending = true;
    HCURSOR cursors[15] = {};
    HCURSOR currentCursor = nullptr;
    int cursorConstant = 0;
    int captureCount = 0;
    bool inSizeMove = false;
    bool skipNextSize = true;
    int deferredReset = 0;
    bool focus = true;
};

WindowState& GR_Window_State();

void CreateMainWindow(int width, int height);
LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void GR_Window_Show();
void GR_Window_Destroy(HWND window);
void GR_Window_ApplyPendingSize();
// The outer rectangle, in the windowed style, of a client area of this size centred on the screen.
RECT GR_Window_CentredRect(int width, int height);
inline void GR_Window_UpdateSize() {
    GR_Window_ApplyPendingSize();
}
bool GR_D3D_ShowPendingWindow();
