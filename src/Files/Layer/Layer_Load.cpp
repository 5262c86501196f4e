// A template room's layers from its ROOM record: the pointer list at word 88 and one record per
// layer. Every read goes through the record's bounds checks, so a list, record, count or cell block
// that leaves the file is refused with a DataFileError naming the chunk and the offset.
#include <algorithm>
#include <cstring>

#include "Files/Layer/Layer_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Runner/Runner_Form.h"

namespace {

constexpr uint64_t kLayerListField = 88;
constexpr uint64_t kTileRecordBytes = 48;
constexpr uint64_t kSpriteRecordBytes = 44;
constexpr float kAlphaScale = 255.0f;

enum LayerRecordType : int32_t { kBackgroundLayer = 1, kInstanceLayer = 2, kAssetLayer = 3, kTilemapLayer = 4 };

uint32_t BlendOf(uint32_t colour) {
    return colour & 0xFFFFFF;
}
float AlphaOf(uint32_t colour) {
    return static_cast<float>(colour >> 24) / kAlphaScale;
}

// A non-negative count of `itemBytes` items at `at`, all inside the view.
uint32_t CheckedCount(const DataRecord& view, uint64_t countAt, uint64_t itemsAt, uint64_t itemBytes, const char* what) {
    const int32_t count = view.I32(countAt);
    if (count < 0) view.Fail(view.Start() + countAt, what);
    view.Bytes(itemsAt, static_cast<uint64_t>(count) * itemBytes);
    return static_cast<uint32_t>(count);
}

// Every record of the pointer list that the field at `at` points to (0: none; 0 entries skipped).
template <typename Read>
void ForEachListed(const DataRecord& view, uint64_t at, Read&& read) {
    const uint32_t offset = view.U32(at);
    if (offset == 0) return;
    const DataRecord list = view.At(offset);
    const uint32_t count = list.ListCount(0);
    for (uint32_t i = 0; i < count; ++i)
        if (const uint32_t entry = list.ListEntry(0, i)) read(list.At(entry));
}

void AddBuilt(CRoom* room, CLayer* layer, CLayerElement* element, const char* name) {
    element->name = name;
    Layer_AddElement(room, layer, element, false);
}

void ReadBackground(CRoom* room, CLayer* layer, const DataRecord& r) {
    auto data = MakeMem<CLayerBackground>();
    data->visible = r.I32(36) != 0;
    data->foreground = r.I32(40) != 0;
    data->sprite = r.I32(44);
    data->htiled = r.I32(48) != 0;
    data->vtiled = r.I32(52) != 0;
    data->stretch = r.I32(56) != 0;
    const uint32_t colour = r.U32(60);
    data->blend = BlendOf(colour);
    data->alpha = AlphaOf(colour);
    data->frame = r.F32(64);
    data->speed = r.F32(68);
    data->speedType = r.I32(72);
    data->xScale = data->yScale = 1;
    auto* element = Layer_New<CLayerBackgroundElement>();
    element->data = std::move(data);
    AddBuilt(room, layer, element, layer->name);
}

void ReadInstances(CRoom* room, CLayer* layer, const DataRecord& r) {
    const uint32_t count = CheckedCount(r, 36, 40, 4, "layer instance count runs past the end of the file");
    for (uint32_t i = 0; i < count; ++i) {
        auto* element = Layer_New<CLayerInstanceElement>();
        element->instanceId = r.I32(40 + uint64_t{i} * 4);
        AddBuilt(room, layer, element, nullptr);
    }
}

void ReadTile(CRoom* room, CLayer* layer, const DataRecord& t) {
    t.Bytes(0, kTileRecordBytes);
    auto* tile = Layer_New<CLayerTileElement>();
    tile->x = static_cast<float>(t.I32(0));
    tile->y = static_cast<float>(t.I32(4));
    tile->sprite = t.I32(8);
    tile->left = t.I32(12);
    tile->top = t.I32(16);
    tile->width = t.I32(20);
    tile->height = t.I32(24);
    tile->xScale = t.F32(36);
    tile->yScale = t.F32(40);
    const uint32_t colour = t.U32(44);
    tile->blend = BlendOf(colour);
    tile->alpha = AlphaOf(colour);
    tile->visible = true;
    AddBuilt(room, layer, tile, nullptr);
}

void ReadSprite(CRoom* room, CLayer* layer, const DataRecord& s) {
    s.Bytes(0, kSpriteRecordBytes);
    auto* sprite = Layer_New<CLayerSpriteElement>();
    const char* name = s.Text(0);
    sprite->sprite = s.I32(4);
    sprite->x = static_cast<float>(s.I32(8));
    sprite->y = static_cast<float>(s.I32(12));
    sprite->xScale = s.F32(16);
    sprite->yScale = s.F32(20);
    const uint32_t colour = s.U32(24);
    sprite->blend = BlendOf(colour);
    sprite->alpha = AlphaOf(colour);
    sprite->speed = s.F32(28);
    sprite->speedType = s.I32(32);
    sprite->frame = s.F32(36);
    sprite->angle = s.F32(40);
    AddBuilt(room, layer, sprite, name);
}

// The cells are used in place (a tilemap of this record writes the loaded data); a block that is not
// aligned for 32-bit reads is copied instead.
void ReadTilemap(CRoom* room, CLayer* layer, const DataRecord& r) {
    const int32_t width = r.I32(40), height = r.I32(44);
    if (width < 0 || height < 0) r.Fail(r.Start() + 40, "tilemap size is negative");
    const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4;
    uint8_t* cells = r.Bytes(48, bytes);
    auto* element = Layer_New<CLayerTilemapElement>();
    CLayerTilemap& map = element->map;
    map.tileset = r.I32(36);
    if (bytes == 0) {
        map.width = width;
        map.height = height;
    } else if (reinterpret_cast<uintptr_t>(cells) % alignof(uint32_t) == 0) {
        map.width = width;
        map.height = height;
        map.cells = reinterpret_cast<uint32_t*>(cells);
    } else {
        Layer_SizeTilemap(map, width, height);
        std::memcpy(map.cells, cells, bytes);
    }
    AddBuilt(room, layer, element, layer->name);
}

void ReadLayer(CRoom* room, const DataRecord& r) {
    r.Bytes(0, 36);
    CLayer* layer = Layer_TakeLayer();
    layer->name = r.Text(0);
    layer->id = r.I32(4);
    const int32_t type = r.I32(8);
    layer->depth = r.I32(12);
    layer->x = r.F32(16);
    layer->y = r.F32(20);
    layer->hspeed = r.F32(24);
    layer->vspeed = r.F32(28);
    layer->visible = r.I32(32) != 0;
    Layer_Insert(room, layer);
    LayerRunState& state = Layer_State();
    state.highestReadLayerId = std::max(state.highestReadLayerId, layer->id);
    switch (type) {
    case kBackgroundLayer: ReadBackground(room, layer, r); break;
    case kInstanceLayer: ReadInstances(room, layer, r); break;
    case kAssetLayer:
        ForEachListed(r, 36, [&](const DataRecord& tile) { ReadTile(room, layer, tile); });
        ForEachListed(r, 40, [&](const DataRecord& sprite) { ReadSprite(room, layer, sprite); });
        break;
    case kTilemapLayer: ReadTilemap(room, layer, r); break;
    default: break;
    }
}

} // namespace

void Layer_BuildFromRoomData(CRoom* room, const DataRecord& record) {
    if (!room) return;
    static const bool initialised = (Layer_Init(), true);
    (void)initialised;
    Layer_FreeRoomLayers(room);
    ForEachListed(record, kLayerListField, [room](const DataRecord& layer) { ReadLayer(room, layer); });
}

void Layer_AddRoomTiles(CRoom* room, const std::vector<RoomTileRecord>& tiles) {
    if (!room) return;
    std::vector<CLayerTileBlockElement*> byDepth; // in the order the depths first appear
    for (const RoomTileRecord& tile : tiles) {
        const auto same = [&tile](const CLayerTileBlockElement* e) { return e->tileList.front().depth == tile.depth; };
        auto found = std::find_if(byDepth.begin(), byDepth.end(), same);
        if (found == byDepth.end()) {
            byDepth.push_back(Layer_New<CLayerTileBlockElement>());
            found = byDepth.end() - 1;
        }
        (*found)->tileList.push_back(tile);
    }
    for (CLayerTileBlockElement* element : byDepth) {
        const int32_t depth = element->tileList.front().depth;
        CLayer* layer = Layer_FindAtDepth(room, depth, false);
        AddBuilt(room, layer ? layer : Layer_Create(room, depth, nullptr), element, nullptr);
    }
}
