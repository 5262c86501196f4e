/*
 * Builds the error dialog's text and shows the dialog once full screen has been left.
 * Run_ShowErrorReport adds the display-errors setting in front of ShowErrorDialog, which lets a
 * connected debugger stop on the error before ErrorDialog_Run asks the user. ErrorDialog_Run in
 * turn gets its prompt from Run_ErrorDialogText.
 */
#include "Files/Run/Run_Error.h"

#include "Files/Debug/Debug_Graphics.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Option/Option_Main.h"

namespace {
void LeaveFullScreen() {
    if (GR_D3D_State().fullscreen) GR_D3D_ExitFullscreen();
}
} // namespace

std::string Run_ErrorDialogText(const char* message) {
    std::string text = "\r\n" + std::string(43, '_') + "\r\n";
    for (const char* p = message ? message : ""; *p;) {
        const char c = *p++;
        if (c == '\r' || c == '\n') {
            const char pair = c == '\r' ? '\n' : '\r';
            // Only the opposite character is swallowed: CR LF is one line end, while LF LF stays
            // two and keeps its blank line.
            if (*p == pair) ++p;
            text += "\r\n";
        } else if (c == '\t') {
            text += "       ";
        } else {
            text += c;
        }
    }
    if (message && *message) {
        const char last = message[std::char_traits<char>::length(message) - 1];
        // The loop has already written a line end for a message that ends in one, so it is added
        // only for the others.
        if (last != '\r' && last != '\n') text += "\r\n";
    }
    return text;
}

bool ShowErrorDialog(const char* message, bool canIgnore) {
    LeaveFullScreen();
    if (Debug_IsConnected()) { // the debugger sees the error where it happened first
        Debug_SetErrorText(message);
        Debug_WaitWhilePaused();
    }
    ErrorReport report{message, canIgnore};
    return ErrorDialog_Run(report) == 1;
}

bool Run_ShowErrorReport(const char* report, bool canIgnore) {
    LeaveFullScreen();
    // With the setting off the result is false, the same answer as when the user chose Ignore.
    return Option_Game().displayErrors && ShowErrorDialog(report, canIgnore);
}
