#include "Files/Run/Run_Shutdown.h"
#include "Files/Particle/Particle_Main.h"

#include "Files/Background/Background_Main.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/Buffer_Vertex.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_GC.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Code/VM_Interrupt.h"
#include "Files/Code/VM_Locals.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Tarn_Functions.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/VertexFormat.h"
#include "Files/Graphics_API/Win32/ShaderM.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/IO/Gesture_Class.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Debug/Profiler.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/IO/Win32/LoadSave_Http.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Networking/Networking_Main.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Steam/Steam_Main.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_SaveGame.h"
#include "Files/Run/Run_Score.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_Values.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Hardware.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Global.h"

void Run_EndGame() {
    VM_ClearStopRequest(); // the end events run whole even when a quit stopped the last frame's code
    Game_ClearQueuedLoad();
    const RunServices& services = Run_Services();
    if (services.roomEnd) services.roomEnd(true);
    if (services.freeKeptRooms) services.freeKeptRooms();
    SetCurrentRoom(nullptr);
    if (!Extension_Final()) return; // already shown as fatal: the rest of the end is skipped
    GR_Window_SetCursor(0);
    Audio_StopAll(true);
    GR_RenderStates().SetDefaults();
    Text_ResetState();
    GC_Collect();
}

void EngineStop() {
    IO_Shutdown();
    Sound_QuitHardware();
    Profiler().DumpIfRequested();
    GR_D3D_PrintFPSStats();
}

void EngineShutdown() {
    Profiler().Shutdown();
    Debug_ShutdownRemoteInterface();
    Network_DestroyAll(); // sockets, servers and the reliable-datagram records
    DeviceServices_Shutdown();
    Steam_Shutdown();
    GC_FreeAllObjects();
    Http_Shutdown();            // no worker writes into a request from here on
    AsyncRequestList_FreeAll(); // before the buffers that queued loads hold
    Buffer_FreeAll();
    DS_FreeAll();
    GC_FreeAllPools();
    Code_Constant_Free();
    Function_Free();
    MotionGrid_FreeAll();
    Particle_Shutdown(); // before the textures go
    Room_Reset();
    if (Run_Services().freeKeptRooms) Run_Services().freeKeptRooms();
    Camera_Manager().FreeAll(); // after the rooms, which destroy their views' cameras
    Instance_FreeAll();
    Run_FreeCarriedInstances();
    PhysicsFixture_FreeAll();
    Object_FreeAll();
    Script_FreeAll();
    Sprite_Reset();
    Background_Reset();
    Variable_BuiltIn_Free();
    Font_FreeTextures();
    Font_Reset();
    Highscore_Save();
    Text_FreeDefaultFont();
    GR_Texture_Shutdown(); // before the game data goes: page objects point into it
    File_FreeOpenFiles();
    RunnerFreeGame();
    Sound_FreeAll();
    Audio_FreeSounds(); // after a run without audio too: their records point into the data
    Gesture_Shutdown();
    VertexBuffer_FreeAll(); // device buffers and declarations before the device
    VertexFormat_FreeAll();
    Shader_FreeAll();
    GR_D3D_Quit();
    if (const HWND window = GR_Window_State().window) GR_Window_Destroy(window);
}

void FreeGlobalStrings() {
    Run_FreeValues();
    RunnerGame& game = Runner_Game();
    game.settings.gameFileName.clear();
    game.workingDirectory.clear();
    game.folder.clear();
    Variable_FreeGlobalObject();
    TNObjectBase_FreePool();
    VM_FreeLocalsPool();
}
