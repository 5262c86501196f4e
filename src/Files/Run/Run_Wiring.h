// Start-up fills the seams through which the loader, the graphics layer, the error report and the
// memory manager reach the rest of the runner, and installs the message pump of the timed wait.
#pragma once

void Run_InstallServices();
