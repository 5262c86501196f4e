#include "Win32/WinMain.h"

#include <unistd.h>

#include <filesystem>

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
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(name, error);
    if (!error) name = absolute.lexically_normal().string();
}

void RunMainLoop() {
    const RunState& state = Run_State();
    while (state.running == 1) {
        IO_CopyPointerTable();
        DoFrame();
        PumpMessages();
    }
}

void EndPass() {
    Run_EndGame();
    EngineStop();
    PostMessageW(GR_Window_State().window, WM_QUIT, 0, 0);
    EngineShutdown();
}
} // namespace

int WinMain(std::vector<std::string> arguments) {
    Win32_RecordMainThread();
    Run_InstallServices();
    Runner_Game().settings.executablePath = GetExecutablePath();
    File_UnflattenDirectory(Win32_ProgramFolder());
    RunState& state = Run_State();
    state.exitCode = 0;
    bool restart = false;
    do {
        FindDataBesideProgram();
        ParseCommandLine(arguments);
        if (CommandLine().headless) Win32_InstallHeadlessHandlers();
        MakeGameFileAbsolute();
        if (!EngineInit()) break;
        StartGame();
        if (const HWND window = GR_Window_State().window) SetFocus(window);
        RunMainLoop();
        EndPass();
        restart = GameSwitch(arguments);
        FreeGlobalStrings();
        state.freshStart = false;
    } while (restart);
    return state.exitCode;
}

int WinMain(int argc, char** argv) {
    return WinMain(std::vector<std::string>(argv, argv + argc));
}
