/*
 * Runs games one after another in one process. The constructor does the work needed once, and each
 * pass then goes through Begin, Frame until it returns false, and End. The argument vector links
 * the passes: End lets the game switch rewrite it, and the next Begin parses it. The run state
 * carries the exit code and the value that ends the frame loop.
 */
#include "Win32/WinMain.h"

#include <unistd.h>

#include <filesystem>
#include <utility>

#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Shutdown.h"
#include "Files/Run/Run_Start.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Wiring.h"
#include "Files/Runner/Runner_Game.h"
#include "Shim/Win32/Win32Messages.h"
#include "Shim/Win32/Win32Window.h"
#include "Win32/CommandLine.h"
#include "Win32/GameSwitch.h"
#include "Win32/Headless.h"
#include "Win32/PumpMessages.h"
#include "Win32/SavePrePend.h"
#include "Win32/Unflatten.h"

namespace {
// "data.win" beside the program is the game unless the command line names another.
void FindDataBesideProgram() {
    const std::string beside = Win32_ProgramFolder() + "data.win";
    if (access(beside.c_str(), R_OK) == 0) Runner_Game().settings.gameFileName = beside;
}

void MakeGameFileAbsolute() {
    std::string& name = Runner_Game().settings.gameFileName;
    if (name.empty()) return;
    // If the path cannot be made absolute, the error code is set and the name stays as given.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(name, error);
    if (!error) name = absolute.lexically_normal().string();
}

void EndPass() {
    Run_EndGame();
    EngineStop();
    PostMessageW(GR_Window_State().window, WM_QUIT, 0, 0);
    EngineShutdown();
}
} // namespace

WinMainRun::WinMainRun(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {
    Win32_RecordMainThread();
    Run_InstallServices();
    Runner_Game().settings.executablePath = GetExecutablePath();
    File_UnflattenDirectory(Win32_ProgramFolder());
    Run_State().exitCode = 0;
}

bool WinMainRun::Begin() {
    // The default name is set before parsing, so that the command line can replace it, and is made
    // absolute only after, whichever source it came from.
    FindDataBesideProgram();
    ParseCommandLine(arguments_);
    if (CommandLine().headless) Win32_InstallHeadlessHandlers();
    MakeGameFileAbsolute();
    if (!EngineInit()) return false;
    StartGame();
    if (const HWND window = GR_Window_State().window) SetFocus(window);
    return true;
}

bool WinMainRun::Frame() {
    // A quit taken during start-up ends the pass before its first frame.
    if (Run_State().running != 1) return false;
    IO_CopyPointerTable();
    DoFrame();
    PumpMessages();
    return Run_State().running == 1;
}

bool WinMainRun::End() {
    EndPass();
    const bool restart = GameSwitch(arguments_);
    FreeGlobalStrings();
    Run_State().freshStart = false;
    return restart;
}

int WinMainRun::ExitCode() const {
    return Run_State().exitCode;
}

int WinMain(std::vector<std::string> arguments) {
    WinMainRun run(std::move(arguments));
    bool another = false;
    do {
        // A failed start skips End, so no game switch is looked at and the process ends with the
        // stored exit code.
        if (!run.Begin()) break;
        while (run.Frame()) {
        }
        another = run.End();
    } while (another);
    return run.ExitCode();
}

int WinMain(int argc, char** argv) {
    return WinMain(std::vector<std::string>(argv, argv + argc));
}
