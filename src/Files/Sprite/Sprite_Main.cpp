/*
 * Keeps all sprites in one table of indexed slots, with a map beside it that leads from a name to
 * its index. New sprites are appended to a slot and then registered, which tells the sprite its
 * name and index and enters the name in the map. Files go through one helper that picks the vector
 * or the image loader by extension. The map's keys point at names the slots hold, so an entry has
 * to leave the map before its slot is deleted. Changing a sprite in place also marks the boxes of
 * instances that use it as stale.
 */
#include "Files/Sprite/Sprite_Main.h"

#include <strings.h>

#include <cstring>

#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Runner/Runner_AssetTable.h"
#include "Files/Sprite/Sprite_Hooks.h"
#include "Files/Sprite/Sprite_Vector.h"
#include "Platform/OpenHashMap.h"

namespace {
constexpr uint32_t kNameMapCapacity = 128;

// The name map's keys are the names held by the slots they lead to.
struct SpriteTable {
    AssetTable<CSprite> sprites{"__newsprite%d"};
    OpenHashMap<const char*, int> names{kNameMapCapacity};

    // The sprite learns its slot's name and index, and the name leads to the slot.
    int Register(int index) {
        // An empty or invalid slot is passed over and its index returned unchanged, so callers can
        // hand on an index unchecked and loops can cover empty slots.
        if (!sprites.Exists(index)) return index;
        const char* name = sprites.GetName(index);
        CSprite* sprite = sprites.Get(index);
        sprite->name = name;
        sprite->index = index;
        // Removing first replaces both the index and the key pointer of an entry already held
        // under this name.
        names.Remove(name);
        names.Insert(name, index);
        return index;
    }
    void Unregister(int index) {
        const int* found = names.FindValue(sprites.GetName(index));
        // If the name now leads to another slot, that slot's entry is kept.
        if (found && *found == index) names.Remove(sprites.GetName(index));
    }
};

SpriteTable& Sprites() {
    static SpriteTable table;
    return table;
}

bool IsVectorFile(const char* path) {
    const size_t length = std::strlen(path);
    return length >= 4 && strcasecmp(path + length - 4, ".tns") == 0;
}

// A local file into the sprite: a vector file by its extension, else image frames.
bool LoadLocal(CSprite& sprite, const char* file, const SpriteFileOptions& o) {
    // A file that isn't found fails before the sprite is touched.
    if (MapExistingPath(file).empty()) return false;
    if (IsVectorFile(file)) return sprite.LoadVectorFile(file, o.xOrigin, o.yOrigin);
    // The last argument is keepAlpha: the image's own alpha is kept exactly when no background is
    // to be removed.
    return sprite.LoadFromFile(file, o.frames, o.precise, o.removeBackground, o.smooth, o.preload, o.xOrigin,
                               o.yOrigin, !o.removeBackground);
}
} // namespace

SpriteHooks& Sprite_Hooks() {
    // Filled once, on the first call; later calls return the same hooks, which callers may change.
    static SpriteHooks hooks = [] {
        SpriteHooks made;
        Vector_InstallHooks(made);
        Skeleton_InstallHooks(made);
        return made;
    }();
    return hooks;
}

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
    // The slot is checked again, so a name whose slot is empty gives -1 as well.
    return found && table.sprites.Exists(*found) ? *found : -1;
}

int Sprite_New() {
    return Sprites().Register(Sprites().sprites.Append(MakeMem<CSprite>()));
}

bool Sprite_Delete(int index) {
    SpriteTable& table = Sprites();
    if (!table.sprites.Exists(index)) return false;
    // Has to come before the delete, because it looks the entry up by the slot's name.
    table.Unregister(index);
    return table.sprites.Delete(index);
}

int Sprite_Duplicate(int index) {
    SpriteTable& table = Sprites();
    const CSprite* source = table.sprites.Get(index);
    if (!source) return -1;
    MemPtr<CSprite> copy = MakeMem<CSprite>();
    // Assign ignores a source that isn't a bitmap sprite. For frames on pages it only shares the
    // entries, so MakeOwnFrames follows.
    copy->Assign(*source);
    copy->MakeOwnFrames(*source);
    return table.Register(table.sprites.Append(std::move(copy)));
}

bool Sprite_Assign(int destination, int source) {
    return Sprites().sprites.Assign(destination, source) && Sprites().Register(destination) >= 0;
}

int Sprite_Add(const char* file, const SpriteFileOptions& options) {
    if (!file) return -1;
    SpriteTable& table = Sprites();
    const int index = table.sprites.Append(MakeMem<CSprite>());
    // The sprite is loaded inside its slot but registered only on success, so a failure can erase
    // the slot without touching the name map.
    if (!LoadLocal(*table.sprites.Get(index), file, options)) {
        table.sprites.Erase(index);
        return -1;
    }
    return table.Register(index);
}

bool Sprite_Replace(int index, const char* file, const SpriteFileOptions& options) {
    SpriteTable& table = Sprites();
    if (!file || !table.sprites.InRange(index)) return false;
    if (!table.sprites.Exists(index)) table.sprites.Refill(index, MakeMem<CSprite>());
    const bool loaded = LoadLocal(*table.sprites.Get(index), file, options);
    // Runs even if the load failed, because a slot refilled above still needs its name and index.
    table.Register(index);
    Run_ForEachActiveInstance([index](CInstance* instance) {
        // Sprites used as a mask count too, since replacing one changes the box of instances that
        // show another sprite.
        if (instance->spriteIndex == index || instance->maskIndex == index) instance->bboxDirty = true;
        return true;
    });
    return loaded;
}

void Sprite_RefreshInstanceBBoxes(int index) {
    const CRoom* room = Run_CurrentRoom();
    if (!room) return;
    const auto refresh = [index](CInstance* instance) {
        if (instance->spriteIndex == index) {
            instance->bboxDirty = true;
            SpatialIndex_MarkDirty(instance);
        }
        return true;
    };
    room->active.ForEach(refresh);
    room->deactivated.ForEach(refresh);
}

void Sprite_Load(const GameChunk& chunk) {
    SpriteTable& table = Sprites();
    // Emptied before the table loads, as the keys point at names of the slots about to be
    // replaced.
    table.names.Reset(kNameMapCapacity);
    table.sprites.Load(chunk);
    for (int i = 0; i < table.sprites.Count(); ++i)
        table.Register(i);
}

void Sprite_Reset() {
    // The map goes first, while the names its keys point at still exist.
    Sprites().names.Reset(kNameMapCapacity);
    Sprites().sprites.Clear();
}
