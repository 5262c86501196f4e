// Process priority, the window's title, the clipboard, and the window and device handles.
#include <sys/resource.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Function/Function_MiscBuiltins.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Shim/Win32/Win32Clipboard.h"
#include "Shim/Win32/Win32Window.h"

namespace {
ScriptValue MakePointer(void* pointer) {
    ScriptValue value = MakeKind(VALUE_PTR);
    value.ptr = pointer;
    return value;
}
} // namespace

// The priority class and thread priority of the Windows table as one nice value of the calling
// thread: -3 idle, -2 lowest, -1 below normal, 1 above normal, 2 high and highest. Real time (3)
// would starve the system while frame pacing spins, so it is capped at high; anything else is
// normal.
int Misc_PriorityNice(int priority) {
    switch (priority) {
    case -3:
        return 19;
    case -2:
        return 10;
    case -1:
        return 5;
    case 1:
        return -5;
    case 2:
    case 3:
        return -10;
    default:
        return 0;
    }
}

// A change the system refuses (raising the priority without the privilege) is ignored.
MISC_BUILTIN(F_SetProgramPriority) {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), Misc_PriorityNice(GetArgInt32(args, 0)));
}

MISC_BUILTIN(F_SetApplicationTitle) {
    const ArgumentText title(args, 0);
    SetWindowTextW(GR_Window_State().window, title.Get() ? title.Get() : "");
}

MISC_BUILTIN(F_ClipboardHasText) {
    result = MakeReal(IsClipboardFormatAvailable(CF_UNICODETEXT) ? 1 : 0);
}

MISC_BUILTIN(F_ClipboardGetText) {
    std::string text;
    if (OpenClipboard(GR_Window_State().window)) {
        text = Win32_GetClipboardText(CF_UNICODETEXT);
        CloseClipboard();
    }
    SetStringValue(result, text.c_str());
}

MISC_BUILTIN(F_ClipboardSetText) {
    const ArgumentText text(args, 0);
    if (!text.Get()) {
        result = MakeReal(0);
        return;
    }
    if (!OpenClipboard(GR_Window_State().window)) return;
    EmptyClipboard();
    if (*text.Get()) Win32_SetClipboardText(CF_UNICODETEXT, text.Get());
    CloseClipboard();
}

MISC_BUILTIN(F_WindowHandle) {
    result = MakePointer(GR_Window_State().window);
}

MISC_BUILTIN(F_WindowDevice) {
    result = MakePointer(GR_D3D_State().device);
}

bool Window_HasFocus() {
    SDL_Window* window = Win32_GetSDLWindow(GR_Window_State().window);
    return window && SDL_GetKeyboardFocus() == window;
}
