#include "Files/Sprite/Sprite_Main.h"

#include <string>
#include <unordered_map>

#include "Files/Runner/Runner_AssetTable.h"

namespace {
struct SpriteTable {
    AssetTable<CSprite> sprites{"__newsprite%d"};
    std::unordered_map<std::string, int> names;

    int Register(int index) {
        if (sprites.Exists(index)) names[sprites.GetName(index)] = index;
        return index;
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
    const auto found = table.names.find(name);
    return found != table.names.end() && table.sprites.Exists(found->second) ? found->second : -1;
}

int Sprite_New() {
    return Sprites().Register(Sprites().sprites.Append(MakeMem<CSprite>()));
}

bool Sprite_Delete(int index) {
    SpriteTable& table = Sprites();
    if (!table.sprites.Exists(index)) return false;
    const auto found = table.names.find(table.sprites.GetName(index));
    if (found != table.names.end() && found->second == index) table.names.erase(found);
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
    table.names.clear();
    table.sprites.Load(chunk);
    for (int i = 0; i < table.sprites.Count(); ++i)
        table.Register(i);
}

void Sprite_Reset() {
    Sprites().sprites.Clear();
    Sprites().names.clear();
}
