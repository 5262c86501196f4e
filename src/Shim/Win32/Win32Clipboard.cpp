/*
 * Passes text to and from SDL's clipboard behind one process-wide open flag. Emptying, setting and
 * reading need OpenClipboard first; asking whether text is available does not.
 */
#include "Shim/Win32/Win32Clipboard.h"

#include <SDL2/SDL.h>

#include "Shim/Win32/Win32Window.h"

namespace {
bool g_open = false;

bool IsText(UINT format) {
    return format == CF_TEXT || format == CF_UNICODETEXT;
}
} // namespace

BOOL OpenClipboard(HWND) {
    // A second open fails until CloseClipboard clears the flag.
    if (g_open || !Win32_InitVideo()) return FALSE;
    g_open = true;
    return TRUE;
}

BOOL CloseClipboard() {
    const bool wasOpen = g_open;
    g_open = false;
    return wasOpen ? TRUE : FALSE;
}

BOOL EmptyClipboard() {
    return g_open && SDL_SetClipboardText("") == 0 ? TRUE : FALSE;
}

BOOL Win32_SetClipboardText(UINT format, const char* text) {
    if (!g_open || !IsText(format)) return FALSE;
    return SDL_SetClipboardText(text ? text : "") == 0 ? TRUE : FALSE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return IsText(format) && Win32_InitVideo() && SDL_HasClipboardText() ? TRUE : FALSE;
}

std::string Win32_GetClipboardText(UINT format) {
    if (!g_open || !IsText(format)) return {};
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    // SDL hands over an allocated string, which is freed once copied.
    SDL_free(text);
    return copy;
}
