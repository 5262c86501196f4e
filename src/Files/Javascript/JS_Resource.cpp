// "resource": every asset by name, its index as a real. A name that two kinds share takes the later
// kind's index.
#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Font/Font_Main.h"
#include "Files/Graphics_API/Win32/ShaderM.h"
#include "Files/Javascript/JS_Init.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Object/Object_Main.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Timeline/Timeline_Main.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"

namespace {
// An empty slot still counts towards count(), so a kind's real indices keep their gaps and name()
// may be asked about an index with no asset.
struct AssetKind {
    int (*count)();
    const char* (*name)(int index); // null for an empty slot
};

// Both functions are template arguments, so each pairing becomes a plain function whose address
// fits AssetKind::name. Name is not called for an index that Exists rejects.
template <bool (*Exists)(int), const char* (*Name)(int)>
const char* NameIfExists(int index) {
    return Exists(index) ? Name(index) : nullptr;
}

// Shaders are looked up by record, so a null record plays the part of the Exists test.
const char* ShaderName(int index) {
    const ShaderRecord* shader = Shader_Get(index);
    return shader ? shader->name : nullptr;
}

// In the order that decides shared names.
constexpr AssetKind kAssetKinds[] = {
    {Object_Count, NameIfExists<Object_Exists, Object_GetName>},
    {Sprite_Count, NameIfExists<Sprite_Exists, Sprite_GetName>},
    {Sound_Count, NameIfExists<Sound_Exists, Sound_GetName>},
    {Audio_GetSoundCount, Audio_GetSoundName},
    {Background_Count, NameIfExists<Background_Exists, Background_GetName>},
    {Path_Count, NameIfExists<Path_Exists, Path_GetName>},
    {Font_Count, NameIfExists<Font_Exists, Font_GetName>},
    {TimeLine_Count, NameIfExists<TimeLine_Exists, TimeLine_GetName>},
    {Script_Count, NameIfExists<Script_Exists, Script_GetName>},
    {Room_Count, NameIfExists<Room_Exists, Room_GetName>},
    {Shader_Count, ShaderName},
};
} // namespace

// Walks the kinds in table order and writes each name's index into one object, then publishes that
// object on the global one.
void JS_CreateResourceObjects() {
    ScriptValue value;
    TNObjectBase* resources = JS_NewStandardObject(value);
    // Until it is defined on the global object, the new object is held only by this function's
    // locals, so it is rooted while properties are added.
    const GCRootScope root(resources);
    for (const AssetKind& kind : kAssetKinds) {
        const int count = kind.count();
        for (int index = 0; index < count; ++index)
            if (const char* name = kind.name(index)) {
                // A name met before finds its existing slot, which is how the later kind wins: a
                // sprite 3 and a room 0 with one name leave 0.
                ScriptValue* cell = resources->GetSlot(Variable_FindOrAddSlot(resources, name));
                *cell = MakeReal(index); // a real: nothing to release
                // The assignment above replaces the whole cell, flags included, so the attribute
                // has to be set after it.
                cell->flags = kJSEnumerable;
            }
    }
    if (TNObjectBase* global = Variable_GlobalObject()) {
        value.flags = kJSEnumerable;
        JS_DefineOwnProperty(global, "resource", value, false);
    }
}
