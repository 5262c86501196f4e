// The error dialog of the runner's error report: ShowError (Files/Code) asks for it through its
// hooks unless the runner is headless.
#pragma once

#include <string>

// The dialog's text: a rule of 43 underscores between two line ends, then each line of the message
// followed by CR LF (a CR LF or LF CR pair ends one line), with every tab as seven spaces.
std::string Run_ErrorDialogText(const char* message);
// Leaves full screen and shows the error dialog "Code Error" (Ignore only when canIgnore); true when
// the user chose Abort.
bool ShowErrorDialog(const char* message, bool canIgnore);
// The report's dialog step: full screen is left, then the dialog is shown while the display-errors
// setting is on. True when the user chose Abort.
bool Run_ShowErrorReport(const char* report, bool canIgnore);
