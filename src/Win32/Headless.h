// With "-headless" a crash is reported on the standard output and ends the process with code 1,
// instead of waiting for a crash dialog: the script call stack of the code being run is printed,
// then the signal and the faulting address.
#pragma once

void Win32_InstallHeadlessHandlers();
