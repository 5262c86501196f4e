// The C run-time entry: hands the command line (already UTF-8 on this platform) to WinMain.
#include "Win32/WinMain.h"

int main(int argc, char** argv) { return WinMain(argc, argv); }
