#include "Files/Run/Run_Wiring.h"

#include <algorithm>

#include "Files/Base/IniFile.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_GC.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Tarn_Functions.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics_API/Win32/ShaderM.h"
#include "Files/Graphics/Graphics_EmbeddedImages.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/IO/Gesture_Class.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_Record.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/IO/Win32/GamepadM.h"
#include "Files/IO/Win32/JoystickM.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/IO/Win32/LoadSave_Http.h"
#include "Files/Javascript/JS_Init.h"
#include "Files/Networking/Networking_Main.h"
#include "Files/Object/Object_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Option/Option_Runner.h"
#include "Files/Layer/Layer_Save.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Run/Run_Error.h"
#include "Files/Run/Run_GameClock.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_SaveFormat.h"
#include "Files/Run/Run_SaveGame.h"
#include "Files/Run/Run_Score.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_Start.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sound/Audio_Wiring.h"
#include "Files/Support/Support_Timing.h"
#include "Files/Steam/Steam_Main.h"
#include "Files/Surface/Surface_Main.h"
#include "Files/Timeline/Timeline_Main.h"
#include "Platform/MemoryManagerHooks.h"
#include "Platform/ProcessExit.h"
#include "Shim/Win32/Win32MessageBox.h"
#include "Shim/Win32/Win32Messages.h"
#include "Win32/PumpMessages.h"

namespace {
void EndGame() {
    Run_SetPendingRoom(kPendingEndGame);
}

// After a fatal error: the frame ends the run and the quit message stops the main loop; the process
// then ends with 1, never 0 (a game that returns to the game that started it hands control back).
void EndRun() {
    RunState& state = Run_State();
    if (state.exitCode == 0 && !Error_State().returnToCallerGame) state.exitCode = 1;
    Run_SetPendingRoom(kPendingAbort);
    PostMessageW(GR_Window_State().window, WM_QUIT, 0, 0);
}

void InstallLoaderServices(RunnerServices& services) {
    services.initTslFunctions = InitTSLFunctions;
    services.showMessage = [](const char* text) { MessageBoxUTF8(text); };
    services.exitProcess = Process_FastExit;
    services.endGame = EndGame;
    services.chooseGameFile = [](std::string& name) {
        const std::optional<std::string> chosen = ChooseGameFile();
        if (chosen) name = *chosen;
        return chosen.has_value();
    };
    services.loadOptionsIni = [](const char* path) {
        Option_LoadIni(path);
        if (const IniFile* ini = Option_Ini()) IO_LoadVirtualButtons(*ini);
    };
    services.setGameSpeed = [](double fps) { Run_GameClock().SetFps(fps); };
    services.resetOptions = Option_Reset;
    services.options = [](const GameChunk& chunk) { Option_Load(chunk); };
    services.createTexture = [](uint8_t* image, uint32_t bound, int) {
        return GR_Texture_CreateFromPage(image, bound);
    };
    services.decodePageAhead = GR_TextureObject_DecodePageAhead;
    services.dropPagesAhead = GR_TextureObject_DropPagesAhead;
    services.setTextureMips = [](int id, uint32_t levels) {
        if (TextureObject* object = GR_Texture_Get(id))
            object->levels = static_cast<int>(std::clamp<uint32_t>(levels, 1, 16));
    };
    services.shaders = [](const GameChunk& chunk) { Shader_LoadAll(chunk); };
    services.embeddedImages = [](const GameChunk& chunk) {
        EMBI_Load(chunk);
        Particle_BindShapeSprites();
    };
}

void InstallGraphicsServices(GraphicsSettings& graphics) {
    graphics.gameEnd = EndGame;
    graphics.fatalError = [](const char* message) { RaiseError("%s", message); };
    graphics.runtimeError = [](const char* message) { ShowRuntimeError(message, false); };
    graphics.devicesChanged = IO_OnDevicesChanged;
    graphics.registerPauseEvent = RegisterPauseEvent;
    Surface_InstallServices();
    Step_Services().drawRoom = DrawRoom;
    RoomDraw_ParticleHooks() = {
        [] { return static_cast<double>(ParticleSystem_MaxDrawDepth()); },
        [](double depth) { return static_cast<double>(ParticleSystem_NextDrawDepth(static_cast<float>(depth))); },
        [](double depth) { ParticleSystem_DrawAtDepth(static_cast<float>(depth)); }};
    GUI_Hooks().updateTransform = GUI_UpdateTransformNow;
    Highscore_TextHooks() = {Text_Draw, [](const char* text, int separation, int width) {
                                 return static_cast<float>(Text_StringWidth(text, separation, width));
                             }};
    SaveGame_Services().fitWindow = Room_FitWindow;
    Camera_InstallServices();
    Runner_Game().services.resetCameras = Camera_ResetForGame;
    Run_Services().cameraRoomStart = [] {
        Camera_Manager().EnsureScriptInstance();
        Room_FitWindow();
    };
    Run_Services().cameraRoomEnd = [] { Camera_Manager().DestroyScriptInstance(); };
}

void InstallErrorHooks() {
    RuntimeErrorHooks hooks = Error_Hooks();
    hooks.showDialog = Run_ShowErrorReport;
    hooks.clearInput = IO_Clear;
    hooks.endRun = EndRun;
    hooks.endGame = EndGame;
    hooks.eventName = Run_EventNameHook;
    hooks.objectName = Object_GetName;
    hooks.timeLineName = TimeLine_GetName;
    Error_SetHooks(hooks);
}

// The game step with its saved-game loads and the preparation of the scripts, time lines and
// objects; function names find the scripts.
void InstallGameServices(RunServices& services) {
    Function_NameServices().findScript = Script_Find;
    services.doStep = DoStep;
    Step_Services().collectGarbage = GC_Collect;
    Step_Services().reapHttpThreads = HttpReapThreads;
    services.loadGameQueued = Game_LoadLastQueuedFile;
    Step_Services().applyQueuedLoad = Game_ApplyQueuedLoad;
    Step_Services().pollNetwork = Network_Poll;
    Step_Services().tickSteam = Steam_Tick;
    Step_Services().updateParticles = ParticleSystem_UpdateAll;
    services.prepareScripts = Script_Prepare;
    services.prepareTimeLines = TimeLine_Prepare;
    services.prepareObjects = Object_Prepare;
}

// The gamepads, old-style joysticks and input recording behind the input update and events.
void InstallInputServices(IOServices& io) {
    io.startDevices = [] {
        IO_OpenRecordFile();
        IO_VirtualKey_CreateTable();
    };
    io.stopDevices = [] {
        Gamepad_Shutdown();
        IO_CloseRecordFile();
        IO_VirtualKey_FreeTable();
    };
    io.updateVirtualKeys = IO_VirtualKey_Update;
    io.updateGestures = Gesture_Update;
    SaveGame_Services().saveVirtualKeys = IO_VirtualKey_Save;
    SaveGame_Services().loadVirtualKeys = IO_VirtualKey_Load;
    io.playbackFrame = IO_PlaybackFrame;
    io.recordFrame = IO_RecordFrame;
    io.pollGamepads = Gamepad_Poll;
    io.devicesChanged = Gamepad_EnumerateDevices;
    io.joystickPresent = Joystick_Present;
    io.readJoystick = Joystick_Position;
    Run_Services().gamepadsDiscovered = Gamepad_PostDiscoveredAll;
}

void ShowFatalMemoryBox(const char* text, const char* caption) {
    MessageBoxW(nullptr, text, caption, MB_OK | MB_ICONERROR | MB_TOPMOST);
}
} // namespace

void Run_InstallServices() {
    InstallLoaderServices(Runner_Game().services);
    InstallGraphicsServices(GR_Settings());
    InstallErrorHooks();
    Run_InstallRoomServices(Run_Services());
    InstallGameServices(Run_Services());
    Audio_InstallServices(Runner_Game().services, Run_Services());
    JS_InstallServices(Runner_Game().services);
    InstallInputServices(IO_Services());
    Layer_InstallServices();
    MemoryManager_SetFatalMessageBox(ShowFatalMemoryBox);
    Timing_SetPump(PumpMessages);
}
