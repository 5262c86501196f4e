#include "Files/Sprite/Sprite_Main.h"

#include "Files/Runner/Runner_AssetTable.h"
#include "Platform/OpenHashMap.h"

namespace {
constexpr uint32_t kNameMapCapacity = 128;

// The name map's keys are the names held by the slots they lead to.
struct SpriteTable {
    AssetTable<CSprite> sprites{"__newsprite%d"};
    OpenHashMap<const char*, int> names{kNameMapCapacity};

    int Register(int index) {
        if (!sprites.Exists(index)) return index;
        const char* name = sprites.GetName(index);
        names.Remove(name);
        names.Insert(name, index);
        return index;
    }
    void Unregister(int index) {
        const int* found = names.FindValue(sprites.GetName(index));
        if (found && *found == index) names.Remove(sprites.GetName(index));
    }
};

SpriteTable& Sprites() {
    static SpriteTable table;
    return table;
}
} // namespace

int Sprite_Count() {
    return Sprites().sprites.Count();
}
bool Sprite_Exists(int index) {
    return Sprites().sprites.Exists(index);
}
CSprite* Sprite_Get(int index) {
    return Sprites().sprites.Get(index);
}
const char* Sprite_GetName(int index) {
    return Sprites().sprites.GetName(index);
}

int Sprite_Find(const char* name) {
    if (!name) return -1;
    const SpriteTable& table = Sprites();
    const int* found = table.names.FindValue(name);
    return found && table.sprites.Exists(*found) ? *found : -1;
}

int Sprite_New() {
    return Sprites().Register(Sprites().sprites.Append(MakeMem<CSprite>()));
}

bool Sprite_Delete(int index) {
    SpriteTable& table = Sprites();
    if (!table.sprites.Exists(index)) return false;
    table.Unregister(index);
    return table.sprites.Delete(index);
}

int Sprite_Duplicate(int index) {
    const int copy = Sprites().sprites.Duplicate(index);
    return copy < 0 ? copy : Sprites().Register(copy);
}

bool Sprite_Assign(int destination, int source) {
    return Sprites().sprites.Assign(destination, source);
}

void Sprite_Load(const GameChunk& chunk) {
    SpriteTable& table = Sprites();
    table.names.Reset(kNameMapCapacity);
    table.sprites.Load(chunk);
    for (int i = 0; i < table.sprites.Count(); ++i)
        table.Register(i);
}

void Sprite_Reset() {
    Sprites().names.Reset(kNameMapCapacity);
    Sprites().sprites.Clear();
}
