// The runtime-error dialog: the report's text with Abort, Ignore (for an error the game may go on
// after), Copy and Clear. A box of the desktop closes on any button, so after Copy or Clear the
// dialog is shown again with what it then holds.
#include <chrono>
#include <cstdio>
#include <thread>

#include "Files/Debug/InputQuery_Backend.h"
#include "Files/Run/Run_Error.h"
#include "Files/Run/Run_EventName.h"
#include "Shim/Win32/Win32Clipboard.h"
#include "Win32/PumpMessages.h"

namespace {
constexpr auto kSettleTime = std::chrono::milliseconds(100);

// The report's UTF-8 bytes as plain text.
void CopyToClipboard(const char* text) {
    if (!text || !OpenClipboard(nullptr)) return;
    EmptyClipboard();
    Win32_SetClipboardText(CF_TEXT, text);
    CloseClipboard();
}
} // namespace

int ErrorDialog_Run(ErrorReport& report) {
    for (int i = 0; i < 2; ++i) {
        std::this_thread::sleep_for(kSettleTime);
        PumpMessages();
    }
    DialogShow dialog;
    dialog.kind = DialogKind::Error;
    dialog.caption = "Code Error";
    dialog.canIgnore = report.canIgnore;
    dialog.prompt = Run_ErrorDialogText(report.text);
    for (;;) {
        switch (Dialog_Backend().Run(dialog).button) {
        case DialogButton::Ignore:
            if (report.canIgnore) return 0;
            break; // not offered
        case DialogButton::Copy:
            CopyToClipboard(report.text);
            break;
        case DialogButton::Clear:
            report.text = nullptr;
            dialog.prompt = " ";
            break;
        default:
            return 1;
        }
    }
}

void ErrorDialog_Init() {}

void Run_EventNameHook(int32_t type, int32_t subtype, char* out, size_t size) {
    std::snprintf(out, size, "%s", Event_Name(type, subtype));
}
