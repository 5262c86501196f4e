// Feeds arbitrary bytes to the runner as its game data file and, when they load, plays the game for a
// few frames headless, as WinMain does without a window: the device is the one that draws no
// pixels, the first room starts, its instances' bytecode runs, they move and collide, and the room
// is drawn; then the game ends and the engine shuts down. The interpreter runs in its debug loop, whose poll ends every
// run once the input's budget of instructions is spent, so a game that never returns ends too.
// Nothing may crash, hang, leak or touch memory outside what it owns.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DataFileInput.h"
#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Graphics_API/Win32/ShaderM.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Shutdown.h"
#include "Files/Run/Run_Start.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Wiring.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_Load.h"
#include "Shim/Win32/Win32Messages.h"
#include "Win32/PumpMessages.h"
#include "support/NoPixelDevice.h"

namespace {
DummyConsole g_quiet;
constexpr int kFrames = 3;
constexpr int kPollBudget = 10; // polls of 20,000 instructions each, for the whole input
int g_polls = 0;
tarn::test::NoPixelDevices* g_devices = nullptr;

// Once: the save folders in a scratch place, the main thread, the device that draws no pixels.
void SetUpOnce() {
    static const bool done = [] {
        g_devices = new tarn::test::NoPixelDevices(); // for the whole run, reachable
        const std::string scratch = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                    "/tarn-fuzz-frames-" + std::to_string(getpid());
        setenv("XDG_DATA_HOME", (scratch + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
        Win32_RecordMainThread();
        return true;
    }();
    (void)done;
}

// The product's services, with what has no window or device stood in, errors kept in the process,
// and the interpreter's budget.
void InstallServices() {
    Runner_Game() = RunnerGame{};
    Run_InstallServices();
    RunnerServices& services = Runner_Game().services;
    services.exitProcess = [](int) {};
    services.showMessage = [](const char*) {};
    services.chooseGameFile = nullptr;
    services.createTexture = tarn::fuzz::TouchPage; // the pages are not decoded
    services.shaders = [](const GameChunk& chunk) { Shader_LoadAll(chunk); }; // read, not compiled
    Error_State() = RuntimeErrorState{};
    Error_State().catchMode = true;
    Error_State().headless = true;
    g_polls = 0;
    VM_Settings().debuggerAttached = true;
    VMDebuggerServices& vm = VM_DebuggerServices();
    vm.gameRunning = [] { return true; };
    vm.lastPollTime = [] { return int64_t{-1000000000}; };
    vm.update = [] {
        if (++g_polls >= kPollBudget) VM_Stop(VMCurrentContext());
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    DebugConsole = ErrorConsole = OutputConsole = &g_quiet;
    SetUpOnce();
    Win32_ResetInput();
    InstallServices();
    std::vector<uint8_t> data = tarn::fuzz::DataFileInput(bytes, size);
    RunState& state = Run_State();
    state.exitCode = 0;
    if (EngineInit()) {
        RunnerGame& game = Runner_Game();
        game.data = data.data(); // the input's: the runner holds no block of its own
        game.size = data.size();
        if (ChunkFirstPass(game.data, game.size) && Graphics_Start()) PrepareGame();
        state.timingWait = false;
        for (int frame = 0; frame < kFrames && state.running == 1; ++frame)
            DoFrame();
        Run_EndGame();
        EngineStop();
        EngineShutdown();
    }
    FreeGlobalStrings();
    Run_State() = RunState{};
    Error_SetLastText(nullptr);
    VM_Settings().debuggerAttached = false;
    return 0;
}
