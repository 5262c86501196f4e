// The clipboard calls of Win32 over SDL's clipboard, which holds UTF-8 text. A clipboard is opened
// for a window (or none), emptied, given text and closed; text goes in and comes out as UTF-8 for
// CF_TEXT and CF_UNICODETEXT alike (the Windows side converts to UTF-16 at this boundary). Under
// SDL's offscreen driver the text stays inside the process. Main thread only.
#pragma once

#include <string>

#include "Shim/Win32/Win32Types.h"

// False when SDL's video cannot start (no clipboard at all) or the clipboard is already open.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Only while open.
BOOL EmptyClipboard();
// Only while open: the text becomes the clipboard's (an empty text leaves it empty).
BOOL Win32_SetClipboardText(UINT format, const char* text);
// Whether the clipboard offers text (of either text format).
BOOL IsClipboardFormatAvailable(UINT format);
// Only while open: the clipboard's text, empty when it holds none.
std::string Win32_GetClipboardText(UINT format);
