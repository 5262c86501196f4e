// asset_get_index and asset_get_type: an asset's name to its index (then a named constant's value),
// or to its kind.
#include <iterator>

#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_ResourceBuiltins.h"
#include "Files/Object/Object_Main.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Timeline/Timeline_Main.h"

namespace {
constexpr int kUnknownKind = -1;

int Ask(int (*finder)(const char*), const char* name) {
    return finder ? finder(name) : -1;
}

RESOURCE_BUILTIN(F_AssetGetIndex) {
    const ArgumentText name(args, 0);
    Code_Constant_FindAsset(name.Get(), &result);
}

// The kinds in the order they are asked.
RESOURCE_BUILTIN(F_AssetGetType) {
    const ConstantAssetFinders& hooks = Code_Constant_AssetFinders();
    const struct {
        int (*find)(const char*);
        int kind;
    } kinds[] = {
        {Object_FindByName, 0}, {Sprite_Find, 1}, {hooks.legacySound, 2}, {hooks.sound, 2},
        {Background_Find, 4},   {Path_Find, 5},   {Font_Find, 7},         {TimeLine_Find, 8},
        {Script_Find, 6},       {Room_Find, 3},   {hooks.shader, 10},
    };
    const ArgumentText name(args, 0);
    result = MakeReal(kUnknownKind);
    if (!name.Get()) return;
    for (const auto& k : kinds)
        if (Ask(k.find, name.Get()) >= 0) {
            result = MakeReal(k.kind);
            return;
        }
}

constexpr BuiltinRow kAssetRows[] = {
    {"asset_get_index", F_AssetGetIndex, 1, true},
    {"asset_get_type", F_AssetGetType, 1, true},
};
} // namespace

void Resource_AddAssetFunctions() {
    // The constant table's lookup cannot name the time lines itself.
    Code_Constant_AssetFinders().timeLine = TimeLine_Find;
    Function_AddRows(kAssetRows);
}
