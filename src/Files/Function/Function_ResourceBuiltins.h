// What the files of the resource group share: the builtin signature, the answers they give, and the
// parts of the registration each file adds.
#pragma once

#include "Files/Function/Function_Builtin.h"

#define RESOURCE_BUILTIN(name)                                                                               \
    void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self,                        \
              [[maybe_unused]] CInstance* other, [[maybe_unused]] int argc,                                  \
              [[maybe_unused]] ScriptValue* args)

// A yes/no answer as the real 1 or 0.
inline ScriptValue Resource_Truth(bool yes) {
    return MakeReal(yes ? 1.0 : 0.0);
}
// A getter on one asset: its answer, or `missing` when the index names none.
template <typename T, typename Read>
void Resource_Answer(ScriptValue& result, T* asset, double missing, Read&& read) {
    result = MakeReal(asset ? static_cast<double>(read(*asset)) : missing);
}

class CBitmap32;
// Writes the bitmap as a PNG under the name in the save folder; false when it is not written.
bool Resource_SaveBitmap(const char* name, const CBitmap32& bitmap);

// The builtins kept for older games: "unsupported function" on the error console, the result -1.
RESOURCE_BUILTIN(F_ResourceUnsupported);

// The parts of the registration, in registration order. Version-2 mode decides some rows.
void Resource_AddSpriteMakers();
void Resource_AddSpriteEdits(bool layerMode);
void Resource_AddSpriteTextures();
void Resource_AddBackgroundFunctions();
void Resource_AddBackgroundTextures();
void Resource_AddSoundFunctions();
void Resource_AddFontFunctions();
void Resource_AddScriptFunctions();
void Resource_AddPathFunctions();
void Resource_AddTimeLineFunctions();
void Resource_AddObjectFunctions(bool layerMode);
void Resource_AddRoomFunctions(bool layerMode);
void Resource_AddAssetFunctions();
