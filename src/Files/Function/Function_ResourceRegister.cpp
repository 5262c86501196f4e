// The registration of the resource group, in its fixed order: sprites, backgrounds, sounds, fonts,
// scripts, paths, time lines, objects, rooms, then the asset lookups. Version-2 data decides a few
// rows of the sprite, object and room parts.
#include "Files/Function/Function_Resource.h"
#include "Files/Function/Function_ResourceBuiltins.h"
#include "Files/Runner/Runner_Game.h"

void InitResourceFunctions() {
    const bool layerMode = Runner_Game().header.layerMode;
    Resource_AddSpriteMakers();
    Resource_AddSpriteEdits(layerMode);
    Resource_AddSpriteTextures();
    Resource_AddBackgroundFunctions();
    Resource_AddBackgroundTextures();
    Resource_AddSoundFunctions();
    Resource_AddFontFunctions();
    Resource_AddScriptFunctions();
    Resource_AddPathFunctions();
    Resource_AddTimeLineFunctions();
    Resource_AddObjectFunctions(layerMode);
    Resource_AddRoomFunctions(layerMode);
    Resource_AddAssetFunctions();
}
