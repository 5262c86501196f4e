// The error dialog of the runner's error report: ShowError (Files/Code) asks for it through its
// hooks unless the runner is headless.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The dialog's text: a rule of 43 underscores between two line ends, then each line of the message
// followed by CR LF (a CR LF or LF CR pair ends one line), with every tab as seven spaces.
std::string Run_ErrorDialogText(const char* message);
// Leaves full screen and shows the error dialog "Code Error" (Ignore only when canIgnore); true when
// the user chose Abort.
bool ShowErrorDialog(const char* message, bool canIgnore);

// What the error dialog shows: the report's text (the caller's; Clear forgets it) and whether the
// error may be ignored.
struct ErrorReport {
    const char* text;
    bool canIgnore;
};
// Lets pending window messages finish (100 ms and a pump, twice), then runs the dialog until Abort
// (1) or Ignore (0). Copy puts the text on the clipboard and Clear shows a single space instead of
// it; both keep the dialog up.
int ErrorDialog_Run(ErrorReport& report);
// The start-up hook: nothing to prepare.
void ErrorDialog_Init();
// The report's event-name hook: Event_Name, cut to the buffer.
void Run_EventNameHook(int32_t type, int32_t subtype, char* out, size_t size);
// The report's dialog step: full screen is left, then the dialog is shown while the display-errors
// setting is on. True when the user chose Abort.
bool Run_ShowErrorReport(const char* report, bool canIgnore);
