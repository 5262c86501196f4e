#include "Files/Run/Run_Globals.h"

#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_GameClock.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_State.h"
#include "Files/Sound/Sound_Hardware.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sprite/Sprite_Main.h"

void EngineGlobals_Construct() {
    // The consoles, the random generator (seeded with 0) and the global flags are constant data.
    Instance_IdMap();
    Code_ObjectTable();
    Run_GameClock();
    Room_Count();   // the room table, its names and the room order
    Sprite_Count(); // the sprite table and its name map
    Audio_Tables(); // voices, emitters, sounds and their names, the next voice id, run-time sounds,
                    // recorders and capture-device names
    OggAudio();
    Sound_Table(); // the legacy sounds and their names
    GR_RenderStates();
    Sound_SlotCount(); // the sound hardware's slots
    Run_ChangedObjectList();
    Run_DepthChangedList();
    Run_ActivationChangedList();
}
