// Layers and layer elements. In layer mode a room is a list of layers sorted by depth (ascending;
// equal depths in insertion order), and everything drawn sits on a layer as an element of one of
// seven kinds. Layers and elements come from per-kind pools (Layer_Pool.h), are found by id through
// the room's integer hash maps, and are owned by their room.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Room/Room_Tile.h"
#include "Files/Run/Run_GameClock.h"
#include "Platform/MemoryManager.h"
#include "Platform/OpenHashMap.h"

class CInstance;
struct CLayer;

enum LayerElementKind : int32_t {
    kLayerElementBackground = 1,
    kLayerElementInstance = 2,
    kLayerElementTileBlock = 3, // legacy tiles: a room's tile records of one depth, in layer mode
    kLayerElementSprite = 4,
    kLayerElementTilemap = 5,
    kLayerElementParticleSystem = 6,
    kLayerElementTile = 7,
};

inline constexpr uint32_t kTileIndexMask = 0x7FFFF;
inline constexpr uint32_t kTileMirror = 0x10000000;
inline constexpr uint32_t kTileFlip = 0x20000000;
inline constexpr uint32_t kTileRotate = 0x40000000;
inline constexpr uint32_t kTilemapDefaultMask = 0x7FFFFFFF;

// A doubly linked list over the `next` and `prev` members of its items; the list does not own them.
template <typename T>
struct LayerList {
    T* first = nullptr;
    T* last = nullptr;
    int32_t count = 0;

    void InsertBefore(T* item, T* before) {
        item->next = before;
        item->prev = before ? before->prev : last;
        (item->prev ? item->prev->next : first) = item;
        (before ? before->prev : last) = item;
        ++count;
    }
    void InsertAfter(T* item, T* after) { InsertBefore(item, after ? after->next : first); }
    void PushFront(T* item) { InsertBefore(item, first); }
    void PushBack(T* item) { InsertBefore(item, nullptr); }
    void Remove(T* item) {
        (item->prev ? item->prev->next : first) = item->next;
        (item->next ? item->next->prev : last) = item->prev;
        item->next = item->prev = nullptr;
        --count;
    }
    // Moves every item of `other` to the end of this list.
    void Append(LayerList& other) {
        if (!other.first) return;
        other.first->prev = last;
        (last ? last->next : first) = other.first;
        last = other.last;
        count += other.count;
        other = LayerList{};
    }
};

// The header every element kind shares. `name` is never owned: it points into the game data or is
// shared with the element it was copied from.
struct CLayerElement {
    explicit CLayerElement(int32_t k) : kind(k) {}
    int32_t kind;
    int32_t id = -1;
    bool active = false;
    const char* name = nullptr;
    CLayer* layer = nullptr;
    CLayerElement* next = nullptr;
    CLayerElement* prev = nullptr;
};

// A background element's data.
struct CLayerBackground {
    bool visible = false;
    bool foreground = false;
    int32_t sprite = 0;
    bool htiled = false;
    bool vtiled = false;
    float xScale = 0;
    float yScale = 0;
    bool stretch = false;
    uint32_t blend = 0;
    float alpha = 0;
    float frame = 0;
    float speed = 0;
    int32_t speedType = 0; // 1: frames per step; otherwise frames per second
};

struct CLayerBackgroundElement : CLayerElement {
    static constexpr int32_t kKind = kLayerElementBackground;
    CLayerBackgroundElement() : CLayerElement(kKind) {}
    MemPtr<CLayerBackground> data;
};

struct CLayerInstanceElement : CLayerElement {
    static constexpr int32_t kKind = kLayerElementInstance;
    CLayerInstanceElement() : CLayerElement(kKind) {}
    int32_t instanceId = -1;
    CInstance* instance = nullptr; // set only while the element is active
};

// Up to 32 legacy tiles of a tile-block element, as a running room holds its tiles.
inline constexpr int32_t kTilesPerBlock = 32;
struct CLayerTileBlock {
    CRoomTile tiles[kTilesPerBlock];
    int32_t count = 0;
    CLayerTileBlock* next = nullptr;
    CLayerTileBlock* prev = nullptr;
};

// Legacy tiles on a layer: the tile records it was made from, turned into blocks of running tiles
// while the element is active (the blocks go back to their pool when it is deactivated).
struct CLayerTileBlockElement : CLayerElement {
    static constexpr int32_t kKind = kLayerElementTileBlock;
    CLayerTileBlockElement() : CLayerElement(kKind) {}
    std::vector<RoomTileRecord> tileList;
    int32_t tileCount = 0;
    LayerList<CLayerTileBlock> blocks;
};

struct CLayerSpriteElement : CLayerElement {
    static constexpr int32_t kKind = kLayerElementSprite;
    CLayerSpriteElement() : CLayerElement(kKind) {}
    int32_t sprite = -1;
    float frame = 0;
    float speed = 1;
    int32_t speedType = 0;
    float xScale = 1;
    float yScale = 1;
    float angle = 0;
    uint32_t blend = 0xFFFFFFFF;
    float alpha = 1;
    float x = 0;
    float y = 0;
};

// A grid of cells: bits 0-18 the tile index (0 empty), 28 mirror, 29 flip, 30 rotate; cell (c, r)
// is cells[c + r * width]. The cells are owned (in `owned`) unless they lie in the game data.
struct CLayerTilemap {
    int32_t tileset = -1;
    float x = 0;
    float y = 0;
    int32_t width = 0;
    int32_t height = 0;
    float frame = 0;
    uint32_t* cells = nullptr;
    uint32_t mask = kTilemapDefaultMask;
    MemPtr<uint32_t> owned;
};

struct CLayerTilemapElement : CLayerElement {
    static constexpr int32_t kKind = kLayerElementTilemap;
    CLayerTilemapElement() : CLayerElement(kKind) {}
    CLayerTilemap map;
};

struct CLayerParticleElement : CLayerElement {
    static constexpr int32_t kKind = kLayerElementParticleSystem;
    CLayerParticleElement() : CLayerElement(kKind) {}
    int32_t system = -1;
};

struct CLayerTileElement : CLayerElement {
    static constexpr int32_t kKind = kLayerElementTile;
    CLayerTileElement() : CLayerElement(kKind) {}
    bool visible = false; // made visible when created
    int32_t sprite = -1;
    float x = 0;
    float y = 0;
    int32_t width = 0;
    int32_t height = 0;
    float xScale = 1;
    float yScale = 1;
    float reserved = 0; // kept and saved, never read
    uint32_t blend = 0xFFFFFFFF;
    float alpha = 1;
    int32_t left = 0; // the source rectangle on the sprite's first frame
    int32_t top = 0;
};

struct CLayer {
    int32_t id = -1;
    int32_t depth = 0;
    float x = 0;
    float y = 0;
    float hspeed = 0;
    float vspeed = 0;
    bool visible = true;
    bool dynamic = false; // made by the runner at a depth for instances or particle systems
    const char* name = nullptr; // into the game data, a source layer's, or ownedName
    MemPtr<char> ownedName;
    int32_t beginScript = -1;
    int32_t endScript = -1;
    int32_t shader = -1;
    CGameClock clock; // the layer's own clock, with no rate of its own; reset when its room starts
    LayerList<CLayerElement> elements;
    CLayer* next = nullptr;
    CLayer* prev = nullptr;
};

inline constexpr uint32_t kLayerMapCapacity = 128;

// A room's layers: the sorted list, the three id maps and the one-entry element cache.
struct RoomLayers {
    LayerList<CLayer> list;
    OpenHashMap<int32_t, CLayer*> layers{kLayerMapCapacity};
    OpenHashMap<int32_t, CLayerElement*> elements{kLayerMapCapacity};
    OpenHashMap<int32_t, CLayerInstanceElement*> instances{kLayerMapCapacity};
    CLayerElement* lastElement = nullptr;

    // Empties the maps at their first capacity (the layers themselves are released first).
    void ResetMaps() {
        layers.Reset(kLayerMapCapacity);
        elements.Reset(kLayerMapCapacity);
        instances.Reset(kLayerMapCapacity);
        lastElement = nullptr;
    }
};

// The element as its kind's record, or null when it has another kind.
template <typename T>
T* Layer_As(CLayerElement* element) {
    return element && element->kind == T::kKind ? static_cast<T*>(element) : nullptr;
}
template <typename T>
const T* Layer_As(const CLayerElement* element) {
    return element && element->kind == T::kKind ? static_cast<const T*>(element) : nullptr;
}
