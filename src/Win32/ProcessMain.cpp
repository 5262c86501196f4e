// The C run-time entry: constructs the engine's globals, then hands the arguments (already UTF-8 on
// this platform) to WinMain and its result to the process exit.
#include "Files/Run/Run_Globals.h"
#include "Win32/WinMain.h"

int main(int argc, char** argv) {
    EngineGlobals_Construct();
    return WinMain(argc, argv);
}
