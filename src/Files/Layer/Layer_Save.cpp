// The layers of a saved game: each layer with its background, tilemap, sprite and tile elements.
// Instance and particle-system elements are not kept: instances go back on layers by their own
// layer id or depth when they are read. Elements read back get new ids.
#include <algorithm>
#include <cstring>

#include "Files/Layer/Layer_Save.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Runner/Runner_Text.h"

namespace {

// A layer or tilemap without a name is kept as this one-character name, and reads back with it.
constexpr const char* kNoName = "\x04";

std::string SavedName(const char* name) {
    return name ? name : kNoName;
}

// The values are listed by position and must follow the field order of SavedLayerBackground. The
// blend colour is stored signed with its bits unchanged: 0xFFFFFFFF is kept as -1, and
// ReadBackground casts it back.
SavedLayerBackground SaveBackground(const CLayerBackground& b) {
    return {b.visible, b.foreground, b.sprite, b.htiled, b.vtiled, b.xScale, b.yScale,
            b.stretch, static_cast<int32_t>(b.blend), b.alpha, b.frame, b.speed, b.speedType};
}

SavedTilemap SaveTilemap(const CLayerTilemapElement& e) {
    const CLayerTilemap& m = e.map;
    SavedTilemap saved{m.tileset, SavedName(e.name), m.x, m.y, m.width, m.height, m.frame, {}, m.mask};
    // A map without cells saves an empty list next to its size.
    if (m.cells) saved.cells.assign(m.cells, m.cells + static_cast<size_t>(m.width) * static_cast<size_t>(m.height));
    return saved;
}

// The animation frame is not part of the record, so a sprite read back begins at the frame a new
// element has.
SavedLayerSprite SaveSprite(const CLayerSpriteElement& s) {
    return {s.sprite, s.speed, s.speedType, s.xScale, s.yScale, s.angle, s.blend, s.alpha, s.x, s.y};
}

SavedLayerTile SaveTile(const CLayerTileElement& t) {
    return {t.visible, t.sprite, t.x,       t.y,     t.width, t.height, t.xScale,
            t.yScale,  t.reserved, t.blend, t.alpha, t.left,  t.top};
}

// Sorts the layer's elements into one list per kind. The order within a kind is kept, but how the
// kinds were interleaved is not.
SavedLayer SaveLayer(const CLayer& layer) {
    SavedLayer saved{layer.id,     SavedName(layer.name), layer.depth,       layer.x,
                     layer.y,      layer.hspeed,          layer.vspeed,      layer.visible,
                     layer.dynamic, layer.beginScript,    layer.endScript,   layer.shader,
                     {},           {},                    {},                {}}; // elements below
    for (CLayerElement* e = layer.elements.first; e; e = e->next) {
        // A background without data matches no branch and is left out, like the instance and
        // particle-system elements.
        if (auto* b = Layer_As<CLayerBackgroundElement>(e); b && b->data)
            saved.backgrounds.push_back(SaveBackground(*b->data));
        else if (auto* t = Layer_As<CLayerTilemapElement>(e))
            saved.tilemaps.push_back(SaveTilemap(*t));
        else if (auto* s = Layer_As<CLayerSpriteElement>(e))
            saved.sprites.push_back(SaveSprite(*s));
        else if (auto* tile = Layer_As<CLayerTileElement>(e))
            saved.tiles.push_back(SaveTile(*tile));
    }
    return saved;
}

// A new id, linked at the front, activated in the current room.
void AddRead(CRoom& room, CLayer* layer, CLayerElement* element, bool current) {
    // The id comes from the run-time counter, so it cannot repeat one already handed out by it. It
    // is set before linking and activation, which both receive the finished element.
    element->id = Layer_State().elementCounter++;
    Layer_LinkElement(&room, layer, element, false);
    if (current) Layer_ActivateElement(&room, layer, element);
}

// Builds the element only; it has no id and belongs to no layer until AddRead links it. The saved
// flags are integers, and any value but 0 reads as true.
CLayerElement* ReadBackground(const SavedLayerBackground& s) {
    auto* e = Layer_New<CLayerBackgroundElement>();
    e->data = MakeMem<CLayerBackground>(CLayerBackground{s.visible != 0, s.foreground != 0, s.sprite, s.htiled != 0,
                                                         s.vtiled != 0, s.xScale, s.yScale, s.stretch != 0,
                                                         static_cast<uint32_t>(s.blend), s.alpha, s.frame, s.speed,
                                                         s.speedType});
    return e;
}

CLayerElement* ReadTilemap(const SavedTilemap& s, CLayer* layer) {
    auto* e = Layer_New<CLayerTilemapElement>();
    CLayerTilemap& m = e->map;
    m.tileset = s.tileset;
    m.x = s.x;
    m.y = s.y;
    m.frame = s.frame;
    m.mask = s.mask;
    // Sizing comes before the copy because it makes the cell block, zeroed, and corrects negative
    // sizes.
    Layer_SizeTilemap(m, s.width, s.height);
    // The smaller of the two counts is copied, so a record that disagrees with its size cannot run
    // past either block. A 4 by 3 map with 10 saved cells gets those 10 and keeps 0 in the last
    // two; extra cells are dropped.
    if (m.cells) std::copy_n(s.cells.begin(), std::min(s.cells.size(), static_cast<size_t>(m.width) * m.height), m.cells);
    // The element's name is not owned: the layer keeps the text (its own name when they agree).
    e->name = layer->name && s.name == layer->name ? layer->name : nullptr;
    return e;
}

CLayerElement* ReadSprite(const SavedLayerSprite& s) {
    auto* e = Layer_New<CLayerSpriteElement>();
    e->sprite = s.sprite;
    e->speed = s.speed;
    e->speedType = s.speedType;
    e->xScale = s.xScale;
    e->yScale = s.yScale;
    e->angle = s.angle;
    e->blend = s.blend;
    e->alpha = s.alpha;
    e->x = s.x;
    e->y = s.y;
    return e;
}

// The counterpart of SaveTile: a field added to one must be added to the other and to
// SavedLayerTile.
CLayerElement* ReadTile(const SavedLayerTile& s) {
    auto* e = Layer_New<CLayerTileElement>();
    e->visible = s.visible != 0;
    e->sprite = s.sprite;
    e->x = s.x;
    e->y = s.y;
    e->width = s.width;
    e->height = s.height;
    e->xScale = s.xScale;
    e->yScale = s.yScale;
    e->reserved = s.reserved;
    e->blend = s.blend;
    e->alpha = s.alpha;
    e->left = s.left;
    e->top = s.top;
    return e;
}

// Rebuilds one layer from its record. Unlike its elements, the layer keeps its saved id, so
// instances that refer to it by id still find it.
void ReadLayer(CRoom& room, const SavedLayer& s, bool current) {
    CLayer* layer = Layer_TakeLayer();
    layer->id = s.id;
    // The layer takes its own copy of the text, since the record belongs to the caller and may be
    // gone while the room still runs.
    layer->ownedName = Text_Copy(s.name.c_str());
    layer->name = layer->ownedName.get();
    layer->depth = s.depth;
    layer->x = s.x;
    layer->y = s.y;
    layer->hspeed = s.hspeed;
    layer->vspeed = s.vspeed;
    layer->visible = s.visible != 0;
    layer->dynamic = s.dynamic != 0;
    layer->beginScript = s.beginScript;
    layer->endScript = s.endScript;
    layer->shader = s.shader;
    // The layer has its id, name and depth before it enters the room, and it is in the room before
    // its elements are linked and activated.
    Layer_Insert(&room, layer);
    for (const SavedLayerBackground& b : s.backgrounds) AddRead(room, layer, ReadBackground(b), current);
    for (const SavedTilemap& t : s.tilemaps) AddRead(room, layer, ReadTilemap(t, layer), current);
    for (const SavedLayerSprite& sp : s.sprites) AddRead(room, layer, ReadSprite(sp), current);
    // Tiles are not activated on reading: room start activates them with the other inactive elements.
    for (const SavedLayerTile& t : s.tiles) AddRead(room, layer, ReadTile(t), false);
}

} // namespace

// Appends in list order and does not clear the vector, so the caller passes an empty one for a
// room of its own.
void Layer_SaveRoom(const CRoom& room, std::vector<SavedLayer>& layers) {
    for (const CLayer* layer = room.layers.list.first; layer; layer = layer->next)
        layers.push_back(SaveLayer(*layer));
}

// The room's present layers are freed first, so an empty list leaves the room with none. With
// current false the elements stay inactive until Layer_StartRoom activates them.
void Layer_LoadRoom(CRoom& room, std::vector<SavedLayer>& layers, bool current) {
    Layer_FreeRoomLayers(&room);
    for (const SavedLayer& layer : layers)
        ReadLayer(room, layer, current);
}

// The counter only goes up: at 40, an id of 25 leaves it at 40 and an id of 57 moves it to 57.
void Layer_RaiseId(int32_t id) {
    LayerRunState& state = Layer_State();
    state.lastLayerId = std::max(state.lastLayerId, id);
}

// The current room's layers must be loaded before this is called, as loading them afterwards would
// free the layers the instance was put on.
void Layer_AddSavedInstance(CInstance* instance) {
    Layer_AddInstance(Run_CurrentRoom(), instance);
}
