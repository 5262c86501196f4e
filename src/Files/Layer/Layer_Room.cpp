// A room's layers over its life: the copy a running room takes from its template, room start and
// end, freeing, and the per-step scrolling and animation.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_GameClock.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_Text.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// Tilemap cells: a new owned block of width x height cells (all 0), or none for an empty map.
void AllocateCells(CLayerTilemap& map) {
    // Negative sizes are raised to 0 before the unsigned cast. Otherwise a width of -3 would turn
    // into a huge count; with the clamp, -3 by 10 gives 0 cells and no block.
    const uint64_t count = static_cast<uint64_t>(std::max(map.width, 0)) * static_cast<uint64_t>(std::max(map.height, 0));
    // The old block goes and the plain pointer is cleared first, so that the early return for an
    // empty map leaves no pointer to freed cells.
    map.owned.reset();
    map.cells = nullptr;
    if (count == 0) return;
    map.owned.reset(static_cast<uint32_t*>(MemAllocOrDie(count * sizeof(uint32_t), __FILE__, __LINE__, true)));
    map.cells = map.owned.get();
}

// Copied only when it has tiles: the records, and each block whole (a copy with blocks is active; one
// without is made active at its room's start, when its blocks are made from the records).
CLayerElement* CopyTileBlocks(const CLayerTileBlockElement& from) {
    if (from.tileList.empty() && !from.blocks.first) return nullptr;
    auto* copy = Layer_New<CLayerTileBlockElement>();
    copy->tileList = from.tileList;
    copy->tileCount = from.tileCount;
    // The copy gets pool blocks of its own and shares none with the source, because each element's
    // blocks are given back with that element. Only the first count tiles are copied; the rest
    // keep the pool's defaults.
    for (const CLayerTileBlock* block = from.blocks.first; block; block = block->next) {
        CLayerTileBlock* made = Layer_TakeTileBlock();
        std::copy(block->tiles, block->tiles + block->count, made->tiles);
        made->count = block->count;
        copy->blocks.PushBack(made);
    }
    copy->active = copy->blocks.first != nullptr;
    return copy;
}

// Makes the part of a copy that depends on its kind. Null means there is nothing to copy: an
// unknown kind, a background without data or a tile-block element without tiles. The caller,
// Layer_CopyRoomLayers, skips null and sets the id, name and active flag itself.
CLayerElement* CopyElement(const CLayerElement* from) {
    switch (from->kind) {
    case kLayerElementBackground: {
        const auto* source = static_cast<const CLayerBackgroundElement*>(from);
        if (!source->data) return nullptr;
        auto* copy = Layer_New<CLayerBackgroundElement>();
        // The data is duplicated, not shared, since Layer_UpdateRoom moves its frame forward and
        // would otherwise animate the source room's background as well.
        copy->data = MakeMem<CLayerBackground>(*source->data);
        return copy;
    }
    case kLayerElementInstance: {
        auto* copy = Layer_New<CLayerInstanceElement>();
        copy->instanceId = static_cast<const CLayerInstanceElement*>(from)->instanceId;
        return copy;
    }
    case kLayerElementTileBlock: return CopyTileBlocks(*static_cast<const CLayerTileBlockElement*>(from));
    case kLayerElementSprite: {
        // The assignment copies the whole record, the source's active flag included.
        // Layer_CopyRoomLayers clears that flag again, so the copy still gets its activation at
        // room start.
        auto* copy = Layer_New<CLayerSpriteElement>();
        *copy = *static_cast<const CLayerSpriteElement*>(from);
        return copy;
    }
    case kLayerElementTilemap: {
        const CLayerTilemap& source = static_cast<const CLayerTilemapElement*>(from)->map;
        auto* copy = Layer_New<CLayerTilemapElement>();
        Layer_CopyTilemap(copy->map, source);
        return copy;
    }
    case kLayerElementParticleSystem: {
        auto* copy = Layer_New<CLayerParticleElement>();
        // Only the system's number is copied, so both elements refer to the same particle system.
        copy->system = static_cast<const CLayerParticleElement*>(from)->system;
        return copy;
    }
    case kLayerElementTile: {
        auto* copy = Layer_New<CLayerTileElement>();
        *copy = *static_cast<const CLayerTileElement*>(from);
        return copy;
    }
    default: return nullptr;
    }
}

// Copies a layer's own settings but neither links it into a room nor copies its elements. Fields
// not set here, such as dynamic and the clock, keep the defaults of a fresh pool layer.
CLayer* CopyLayer(const CLayer& from) {
    CLayer* layer = Layer_TakeLayer();
    layer->id = from.id;
    layer->depth = from.depth;
    layer->x = from.x;
    layer->y = from.y;
    layer->hspeed = from.hspeed;
    layer->vspeed = from.vspeed;
    layer->visible = from.visible;
    layer->beginScript = from.beginScript;
    layer->endScript = from.endScript;
    layer->shader = from.shader;
    // A name found in the game data is shared by pointer. Any other text may belong to the source
    // layer and go with it, so the copy keeps its own in ownedName and points name there.
    if (!from.name || GameData_Contains(from.name)) {
        layer->name = from.name;
    } else {
        layer->ownedName = Text_Copy(from.name);
        layer->name = layer->ownedName.get();
    }
    return layer;
}

// The sprite's frame count for animation: 1 for a skeleton, 0 without a sprite.
int32_t AnimationFrames(int32_t sprite) {
    const CSprite* s = Sprite_Get(sprite);
    if (!s) return 0;
    return s->kind == CSprite::kKindSkeleton ? 1 : s->frameCount;
}

// Speed type 1 adds the speed on every call; any other type treats it as frames per second, so
// speed 15 at 60 fps adds 0.25. An fps of 0 then leaves the frame alone instead of dividing by it.
void Animate(float& frame, float speed, int32_t speedType, int32_t sprite, double fps) {
    if (speedType == 1)
        frame += speed;
    else if (fps != 0)
        frame += static_cast<float>(speed / fps);
    // The frame wraps at most once per call: with 4 frames, 3.9 + 0.25 = 4.15 becomes 0.15. A
    // speed larger than the frame count can leave it out of range after the call. Without a sprite
    // n is 0, and adding or subtracting it changes nothing.
    const auto n = static_cast<float>(AnimationFrames(sprite));
    if (n <= frame)
        frame -= n;
    else if (frame < 0)
        frame += n;
}

// A frame time or frame count of 0 or less, or a rate of 0, leaves the frame where it is.
void AnimateTilemap(CLayerTilemap& map, double fps) {
    const CBackground* tileset = Background_Get(map.tileset);
    if (!tileset || tileset->frameLength <= 0 || tileset->framesPerTile <= 0 || fps == 0) return;
    // frameLength is in microseconds, so 100000 means 10 tile frames a second, or about 0.167 a
    // step at 60 fps. The remainder then wraps the sum: with 4 frames per tile, 4.067 becomes
    // 0.067, however large the step was.
    const double advanced = map.frame + (1000000.0 / static_cast<double>(tileset->frameLength)) / fps;
    map.frame = static_cast<float>(std::fmod(advanced, static_cast<double>(tileset->framesPerTile)));
}

} // namespace

// Gives the target a cell block of its own, so the two maps can be edited apart. The mask is not
// copied but set to the default. The size must be set before AllocateCells, which reads it from
// the target.
void Layer_CopyTilemap(CLayerTilemap& to, const CLayerTilemap& from) {
    to.tileset = from.tileset;
    to.x = from.x;
    to.y = from.y;
    to.width = from.width;
    to.height = from.height;
    to.frame = from.frame;
    to.mask = kTilemapDefaultMask;
    AllocateCells(to);
    // A source that has a size but no cells leaves the new block at all zeros.
    if (to.cells && from.cells)
        std::memcpy(to.cells, from.cells, static_cast<size_t>(from.width) * static_cast<size_t>(from.height) * 4);
}

// Sets a new size and discards the old cells; nothing is carried over. If either side is 0 or less
// both become 0, so 5 by 0 is stored as 0 by 0 with no cells.
void Layer_SizeTilemap(CLayerTilemap& map, int32_t width, int32_t height) {
    map.width = std::max(width, 0);
    map.height = std::max(height, 0);
    if (map.width == 0 || map.height == 0) map.width = map.height = 0;
    AllocateCells(map);
}

// Empties the room by taking the first entry until none is left, which relies on
// Layer_ReleaseElement unlinking the element it is given. A layer is unlinked before it goes back
// to the pool, because the pool's reset wipes its fields. The lookup maps are reset last.
void Layer_FreeRoomLayers(CRoom* room) {
    if (!room) return;
    RoomLayers& layers = room->layers;
    while (CLayer* layer = layers.list.first) {
        while (CLayerElement* element = layer->elements.first)
            Layer_ReleaseElement(room, layer, element, false);
        layers.list.Remove(layer);
        Layer_GiveBackLayer(layer);
    }
    layers.ResetMaps();
}

// Replaces the destination's layers with copies of the source's. The destination is emptied before
// the source is read, so the two must be different rooms; a null source just leaves the
// destination empty.
void Layer_CopyRoomLayers(CRoom* destination, const CRoom* source) {
    if (!destination) return;
    Layer_FreeRoomLayers(destination);
    if (!source) return;
    RoomLayers& to = destination->layers;
    for (const CLayer* from = source->layers.list.first; from; from = from->next) {
        CLayer* layer = CopyLayer(*from);
        to.list.PushBack(layer);
        to.layers.Insert(layer->id, layer);
        for (const CLayerElement* e = from->elements.first; e; e = e->next) {
            CLayerElement* copy = CopyElement(e);
            if (!copy) continue;
            copy->id = e->id;
            // Only the pointer is copied, so the name's text must outlive the copy.
            copy->name = e->name;
            copy->active = copy->active && copy->kind == kLayerElementTileBlock; // blocks copied: active
            Layer_LinkElement(destination, layer, copy, false);
        }
    }
}

// Brings a room's layers to life in a fixed order: inactive elements are activated, then the
// instances are put on their layers, and the deactivated ones are sorted last. Elements that are
// already active, such as copied tile blocks, are left alone.
void Layer_StartRoom(CRoom* room) {
    if (!room || !Layer_Mode()) return;
    for (CLayer* layer = room->layers.list.first; layer; layer = layer->next) {
        layer->clock.Reset();
        for (CLayerElement* e = layer->elements.first; e;) {
            CLayerElement* next = e->next; // activation may take another element of the instance away
            if (!e->active) Layer_ActivateElement(room, layer, e);
            e = next;
        }
    }
    room->active.ForEach([room](CInstance* instance) { Layer_AddInstance(room, instance); });
    room->deactivated.ForEach([room](CInstance* instance) { Layer_AddInstance(room, instance); });
    LayerRunState& state = Layer_State();
    // Made only when there is none. Layer_ReleaseRoomElements drops it at room end, and Layer_Init
    // drops it too.
    if (!state.scriptInstance) state.scriptInstance = MakeMem<CInstance>(0.0f, 0.0f, 0, -1, false);
    // Sorting waits until all instances are on their layers; the early break in Layer_UpdateRoom
    // depends on the resulting order.
    for (CLayer* layer = room->layers.list.first; layer; layer = layer->next)
        Layer_SortDeactivated(layer);
}

// Deactivates the elements but leaves them linked, so the room can be started again;
// Layer_FreeRoomLayers is what gives them back.
void Layer_ReleaseRoomElements(CRoom* room) {
    if (!room || !Layer_Mode()) return;
    for (CLayer* layer = room->layers.list.first; layer; layer = layer->next)
        for (CLayerElement* e = layer->elements.first; e; e = e->next)
            Layer_DeactivateElement(e);
    Layer_State().scriptInstance.reset();
}

// Runs once per step: hspeed and vspeed are pixels per call, not per second, and hidden layers
// scroll and animate too.
void Layer_UpdateRoom(CRoom* room) {
    if (!room) return;
    const double fps = Run_GameClock().GetFps();
    for (CLayer* layer = room->layers.list.first; layer; layer = layer->next) {
        layer->x += layer->hspeed;
        layer->y += layer->vspeed;
        for (CLayerElement* e = layer->elements.first; e; e = e->next) {
            if (auto* b = Layer_As<CLayerBackgroundElement>(e); b && b->data) {
                Animate(b->data->frame, b->data->speed, b->data->speedType, b->data->sprite, fps);
            } else if (auto* s = Layer_As<CLayerSpriteElement>(e)) {
                Animate(s->frame, s->speed, s->speedType, s->sprite, fps);
            } else if (auto* t = Layer_As<CLayerTilemapElement>(e)) {
                AnimateTilemap(t->map, fps);
            } else if (auto* i = Layer_As<CLayerInstanceElement>(e); i && i->instance && i->instance->deactivated) {
                // Deactivated instances are sorted behind the layer's other elements, so the first
                // one met ends this layer's walk. Only the inner loop is left; the next layer
                // still gets its turn.
                break;
            }
        }
    }
}
