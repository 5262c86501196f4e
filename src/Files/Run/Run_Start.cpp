/*
 * Brings the engine from bare managers to a started game. EngineInit sets up the managers;
 * StartGame then loads the data file, makes a first pass over it, creates the window and the
 * device, shows the splash and hands over to PrepareGame, which does the full load, runs the
 * preparation table and calls Run_Start. Two tables steer the work: one of builtin registrars, one
 * of preparation steps. A failed step returns early, and as this code sets the run state to 1 only
 * in Run_Start, such a return leaves no running game.
 */
#include "Files/Run/Run_Start.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Base/Random15.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/Buffer_Vertex.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Debug/Profiler.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_Action.h"
#include "Files/Function/Function_Layer.h"
#include "Files/Function/Function_Audio.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Function_Gamepad.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Function_Math.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Function/Function_Motion.h"
#include "Files/Function/Function_Particle.h"
#include "Files/Function/Function_Physics.h"
#include "Files/Function/Tarn_Functions.h"
#include "Files/Graphics/Graphics_BuiltinImages.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_Shapes.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics/Graphics_ViewMapping.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/VertexFormat.h"
#include "Files/Graphics_API/Win32/ShaderM.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/Win32/LoadSave_Temporary.h"
#include "Files/Networking/Networking_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Path/Path_Main.h"
#include "Files/Run/Run_Error.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Score.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_Splash.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Values.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Steam/Steam_Main.h"
#include "Files/Support/Support_CRC32.h"
#include "Files/Support/Support_Thread.h"
#include "Files/Support/Support_Timing.h"
#include "Files/Support/Win32/Support_FileM.h"
#include "Files/Variable/Variable_BuiltInTable.h"
#include "Files/Variable/Variable_Global.h"
#include "Win32/CommandLine.h"
#include "Win32/PumpMessages.h"
#include "Win32/SavePrePend.h"

namespace {
// The text goes through "%s", so a percent sign in it is printed and not taken as a format.
void Log(const char* text) {
    DebugConsole->Output("%s", text);
}

// A builtin-function group: its log text and its registrars in order (none until its builtins
// exist).
struct FunctionGroup {
    const char* name;
    // Slots a group does not fill are null, and InitTSLFunctions skips them; a fifth registrar
    // needs a larger array.
    std::array<void (*)(), 4> registrars;
};

// In registration order. "HighScore.." also loads the highscore table; "Buffers.." is followed by
// the vertex-buffer builtins, "Shaders.." by the vertex-format and push-notification
// builtins, "Tarn.." by the device, OS and service builtins, the Windows 8 and the layer builtins.
constexpr FunctionGroup kFunctionGroups[] = {
    {"HighScore..", Highscore_Load},
    {"Game..", InitGameFunctions},
    {"Math..", InitMathFunctions},
    {"Graphic..", {InitGraphicsFunctions, InitCameraFunctions}},
    {"Action..", InitActionFunctions},
    {"File..", InitFileFunctions},
    {"Resource..", InitResourceFunctions},
    {"Interaction..", InitInteractionFunctions},
    {"3D..", InitD3DFunctions},
    {"Particle..", InitParticleFunctions},
    {"Misc..", InitMiscFunctions},
    {"DS..", InitDSFunctions},
    {"Sound..", InitAudioFunctions},
    {"Physics..", InitPhysicsFunctions},
    {"Gamepad..", Gamepad_InitFunctions},
    {"Buffers..", {InitBufferFunctions, VertexBuffer_InitFunctions}},
    {"Networking..", {InitNetworkFunctions}},
    {"Shaders..", {Shader_InitFunctions, VertexFormat_InitFunctions, InitSteamFunctions, InitPushFunctions}},
    {"Tarn..", {InitDeviceServiceFunctions, InitWin8Functions, InitLayerFunctions}},
};

// The game's constants, as the option chunk gave them.
bool PrepareConstants() {
    std::vector<ConstantDefinition> definitions;
    // The pointers borrow the option strings, so those must stay unchanged until the preparation
    // call returns; a missing name or value is passed as null.
    for (const OptionConstant& constant : Option_Game().constants)
        definitions.push_back({constant.name ? constant.name->c_str() : nullptr,
                               constant.value ? constant.value->c_str() : nullptr});
    return Code_Constant_Prepare(definitions.data(), static_cast<int>(definitions.size()));
}

// A service hook that was not set counts as success, so its step is passed over.
bool Succeeds(bool (*step)()) {
    return !step || step();
}

// A preparation step: its log text, the step, and the message its failure shows (none when it
// cannot fail).
struct PrepareStep {
    const char* log;
    bool (*run)();
    const char* failure;
};

// The lambdas look up Run_Services() when the step runs, so hooks set after this table was built
// are still found. Only the room step has no message, and it always succeeds, so ShowFailure is
// never handed a null from here.
const PrepareStep kPrepareSteps[] = {
    {"Extension_Prepare() \n", Extension_Prepare, "Failed to prepare extension packages."},
    {"Code_Constant_Prepare() \n", PrepareConstants, "Failed to define the constants."},
    {"Script_Prepare() \n", [] { return Succeeds(Run_Services().prepareScripts); },
     "Failed to compile the scripts."},
    {"TimeLine_Prepare() \n", [] { return Succeeds(Run_Services().prepareTimeLines); },
     "Failed to compile the actions in the time lines."},
    {"Object_Prepare() \n", [] { return Succeeds(Run_Services().prepareObjects); },
     "Failed to compile the actions in the objects."},
    {"Room_Prepare() \n", [] { return true; }, nullptr},
    {"Sound_Prepare() \n", [] { return Succeeds(Run_Services().prepareSounds); },
     "Failed to prepare the sounds."},
};

void ShowFailure(const char* message) {
    const RunnerServices& services = Runner_Game().services;
    if (services.showMessage)
        services.showMessage(message);
    else
        ErrorConsole->Output("%s\n", message);
}

// What the window and the device take from the game's general information.
void HandOverWindowSettings() {
    // StartGame calls this between the first chunk pass and CreateMainWindow, so the window and
    // the device find the title, size and flags in place.
    const GameHeader& header = Runner_Game().header;
    GraphicsSettings& graphics = GR_Settings();
    graphics.gameTitle = header.displayName;
    graphics.defaultWidth = header.windowWidth;
    graphics.defaultHeight = header.windowHeight;
    graphics.infoFlags = header.flags;
    graphics.layerMode = header.layerMode;
    ApplicationSurfaceState& surface = GR_ApplicationSurface();
    surface.width = header.windowWidth;
    surface.height = header.windowHeight;
    GUI_ResetSettings();
}

// Codes count from 1; 0 or a code past the table keeps the current value. Resolution code 3 gives
// kWidths[2] = 800 and kHeights[2] = 600, while code 7 leaves both as they are.
int CodeTable(int code, const int* values, int count, int current) {
    return code >= 1 && code <= count ? values[code - 1] : current;
}

void ChangeDisplayMode() {
    static constexpr int kDepths[] = {16, 32};
    static constexpr int kWidths[] = {320, 640, 800, 1024, 1280, 1600};
    static constexpr int kHeights[] = {240, 480, 600, 768, 1024, 1200};
    static constexpr int kFrequencies[] = {60, 70, 85, 100, 120};
    const GameOptions& options = Option_Game();
    const int depth = CodeTable(options.colourDepthCode, kDepths, 2, GR_Display_GetColourDepth());
    // Width and height are picked by the same code, so the two tables must keep matching entries
    // at each index.
    const int width = CodeTable(options.resolutionCode, kWidths, 6, GR_Display_GetWidth());
    const int height = CodeTable(options.resolutionCode, kHeights, 6, GR_Display_GetHeight());
    const int frequency = CodeTable(options.frequencyCode, kFrequencies, 5, GR_Display_GetFrequency());
    GR_Display_SetMode(width, height, frequency, depth);
}
} // namespace

bool EngineInit() {
    GR_BuiltinImages_Set(GR_BuiltinImages_Linked());
    Timing_Init();
    CRC32_InitTable();
    Draw_InitCircleTable();
    IO_ClearPointerTable();
    File_Init();
    Code_Constant_Init(InitDeviceServiceConstants);
    GR_Window_InitViewMappings();
    Particle_ResetAll();
    Run_InitValues();
    Highscore_Init();
    Variable_BuiltIn_Init();
    Path_Reset();
    // Empties the pending lists, so that the first sweep of a step meets no leftover instance
    // pointers in them.
    Run_ChangedObjectList().Clear();
    Run_DepthChangedList().Clear();
    PumpMessages();
    return true;
}

void InitTSLFunctions() {
    for (const FunctionGroup& group : kFunctionGroups) {
        Log(group.name);
        // Slots run left to right, which keeps the registration order of the table.
        for (void (*registrar)() : group.registrars)
            if (registrar) registrar();
    }
    Log("Fini\n");
}

bool Graphics_Start() {
    // Comes before GR_D3D_Init, so the device is created after the display mode has changed.
    if (Option_Game().Has(kOptionChangeDisplayMode)) ChangeDisplayMode();
    Log("GR_D3D_Init()\n");
    const GameHeader& header = Runner_Game().header;
    if (!GR_D3D_Init(GR_Window_State().window, header.windowWidth, header.windowHeight, header.flags))
        return false;
    Log("Background_InitTextures()\n");
    Log("Sprite_InitTextures()\n");
    Log("Font_InitTextures()\n");
    // Reached only once the device exists, since a failed GR_D3D_Init has returned by now.
    Font_InitTextures();
    return true;
}

void StartGame() {
    Log("Create Error Form\n");
    DebugConsole->Output(kRunnerBanner, 1, 0, 999, 32908);
    // Marks the calling thread as the main one by storing 1 in its slot, so this function has to
    // run on the main thread.
    Thread_SetTlsValue(Thread_MainThreadSlot(), 1);
    // An early return from here on leaves the run state as it was, 0 at start-up, and nothing
    // later in the sequence runs.
    if (!RunnerLoadGame()) return;
    Log("Get Resolution\n");
    const RunnerGame& game = Runner_Game();
    if (!ChunkFirstPass(game.data, game.size)) return;
    Temporary_RemoveStaleIn(GetSavePrePend()); // what writes killed part-way left behind
    Log("Create Window\n");
    HandOverWindowSettings();
    // The window must exist first: Graphics_Start passes its handle to GR_D3D_Init.
    CreateMainWindow(game.header.windowWidth, game.header.windowHeight);
    Log("Init Graphics\n");
    if (!Graphics_Start()) {
        Run_State().exitCode = -1; // no usable device
        return;
    }
    Log("IO Init\n");
    IO_Init();
    Log("Process Messages\n");
    PumpMessages();
    Log("Splash!\n");
    Splash_Show();
    Log("Start Frame\n");
    // The splash ended each of its own frames, so a new one is opened here for the work that
    // follows; this function does not end it itself.
    Start_Frame();
    Log("Part Create Textures\n");
    Particle_InitShapeTextures();
    InputQuery_Init();
    ErrorDialog_Init();
    Log("Debug Init Remote Interface\n");
    Log("VM Init\n");
    Debug_ResetBreakpoints();
    Log("Create Score Form\n");
    Log("Create Load Form\n");
    Log("Do The Work\n");
    PrepareGame();
}

void PrepareGame() {
    // Both generators get the same fixed seed before the data is loaded, so each start of a game
    // begins with the same sequence of random numbers.
    std::srand(kStartSeed);
    Random15_Seed(kStartSeed);
    if (!LoadGameData()) {
        ErrorConsole->Output("Failed to load the game\n");
        return;
    }
    GlobalFlags_Init();
    Log("PrepareGame()\n");
    // The failing step has already shown its message, so a plain return is enough.
    if (!Resources_PrepareAll()) return;
    Debug_InitRemoteInterface(); // only with "-debugger"
    Log("Run_Start\n");
    Run_Start();
}

bool Resources_PrepareAll() {
    for (const PrepareStep& step : kPrepareSteps) {
        Log(step.log);
        // The first failure ends the loop; earlier steps are not undone.
        if (step.run()) continue;
        ShowFailure(step.failure);
        return false;
    }
    // Optional, and reached only when every step above succeeded; its result is not checked.
    if (Run_Services().prepareAudioSounds) Run_Services().prepareAudioSounds();
    Log("InitGraphics() \n");
    Log("Finished PrepareGame() \n");
    return true;
}

void Run_Start() {
    // A data file whose debug byte is set keeps the profiler off for the whole run.
    if (!Runner_Game().header.debugOff && !Profiler().Initialised()) {
        // An empty file name from the command line is passed as null.
        const std::string& dumpFile = CommandLine().profileDumpFile;
        Profiler().Init(dumpFile.empty() ? nullptr : dumpFile.c_str(), CommandLine().profileDumpSeconds);
    }
    RunState& state = Run_State();
    if (state.running == 0) {
        // Set before startGame, so code run by that hook already finds the game running.
        state.running = 1;
        if (Run_Services().startGame) Run_Services().startGame();
    }
    // Also covers a call made while the state is neither 0 nor 1: the game is not started again,
    // but the state returns to 1.
    state.running = 1;
    state.heldByDebugger = false;
    Run_EnterMainLoop();
}

void Run_EnterMainLoop() {
    // The clocks are reset after loading, so the time spent on it is not charged to the first
    // frame. The function does not loop itself; it returns after the log lines.
    Run_ResetFrameClocks();
    PumpMessages();
    Log("**********************************.\n");
    Log("Entering main loop.\n");
    Log("**********************************.\n");
}
