// game_save, game_load, game_save_buffer and game_load_buffer: each answers 1 when it was done
// (for a load: read, checked and queued for the next step) and 0 when it was refused.
#include "Files/Code/Code_Arguments.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Function/Function_MotionBuiltins.h"
#include "Files/Run/Run_SaveGame.h"

void F_GameLoad(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    result = MakeReal(Game_LoadFromFile(name.Get()) ? 1 : 0);
}

void F_GameSave(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    Debug_AddTag(kDebugTagGame, "Save game");
    result = MakeReal(Game_SaveToFile(name.Get()) ? 1 : 0);
}

void F_GameSaveBuffer(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(Game_SaveToBuffer(GetArgInt32(args, 0)) ? 1 : 0);
}

void F_GameLoadBuffer(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(Game_LoadFromBuffer(GetArgInt32(args, 0)) ? 1 : 0);
}
