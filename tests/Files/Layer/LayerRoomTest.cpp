// Layer-mode rooms from builder-made data files: the template's layers from the ROOM records, the
// running copy at room start with its instances bound, the saved layers, and records refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Graphics/Graphics_LayerDraw.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Layer/Layer_Save.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_Event.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Script/Script_Main.h"
#include "LayerSupport.h"
#include "support/EventGame.h"

namespace {

using tarn::test::EventGame;

// Room flags set on every room built here, both by Load and by the refused records at the end.
constexpr uint32_t kLayerRooms = 2u << 16;

// Walks the list from first to last, so front() of the result is the head element and back() the
// tail.
std::vector<int> ElementIds(const CLayer* layer) {
    std::vector<int> ids;
    for (const CLayerElement* e = layer->elements.first; e; e = e->next)
        ids.push_back(e->id);
    return ids;
}

// Gives instance ids, not element ids; elements of another kind are skipped because Layer_As gives
// null for them.
std::vector<int> InstanceIds(const CLayer* layer) {
    std::vector<int> ids;
    for (const CLayerElement* e = layer->elements.first; e; e = e->next)
        if (const auto* i = Layer_As<CLayerInstanceElement>(e)) ids.push_back(i->instanceId);
    return ids;
}

// The ids of the designed layers in list order.
std::vector<int> LayerIds(const CRoom* room) {
    std::vector<int> ids;
    // Dynamic layers are left out because the running room gains one for instance 100003, and the
    // ids could then not be compared with the template's.
    for (const CLayer* l = room->layers.list.first; l; l = l->next)
        if (!l->dynamic) ids.push_back(l->id);
    return ids;
}

// Four layers out of depth order: instances (id 10, depth 100), assets (5, -50), a 2 x 2 tilemap
// (7, 0) and a background (3, 100, after the instances among equal depths).
std::vector<RoomLayerDef> FourLayers() {
    // The ids cross with Load's room on purpose: 100009 has no instance record there, and 100003,
    // which is recorded there, is on no layer here. One tests an element without an instance, the
    // other an instance without an element.
    return {
        RoomLayerDef{.name = "Instances", .id = 10, .type = 2, .depth = 100, .instances = {100001, 100002, 100009}},
        RoomLayerDef{.name = "Assets",
                     .id = 5,
                     .type = 3,
                     .depth = -50,
                     .tiles = {RoomLayerTileDef{.x = 4, .colour = 0x80FF0000}, RoomLayerTileDef{.x = 8}},
                     .sprites = {RoomLayerSpriteDef{.name = "sTree", .x = 12, .frame = 2}}},
        RoomLayerDef{.name = "Tiles", .id = 7, .type = 4, .depth = 0, .tileset = 0, .width = 2, .height = 2,
                     .cells = {1, 0x10000002, 3, 0}},
        RoomLayerDef{.name = "Sky", .id = 3, .type = 1, .depth = 100, .bgSprite = -1, .bgColour = 0xFF102030},
    };
}

class LayerRooms : public ::testing::Test {
protected:
    // Members are built before this body, so the layer services and the game already exist. The
    // script's body is a lambda that records each call in seen; the index returned by game.Code is
    // what Load later writes into the script record.
    LayerRooms() {
        Run_InstallRoomServices(Run_Services());
        script = game.Code("tsl_Script_scrLayer", [this](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
            seen.push_back({Event_Globals(), GR_D3D_GetDepth(), self});
        });
    }
    // Runs before the members are destroyed, so kept rooms are freed while the game and the layer
    // services still exist. The run services and layer state are global and are reset to defaults
    // for the next test.
    ~LayerRooms() override {
        Run_FreeKeptRooms();
        Run_Services() = RunServices{};
        Layer_State() = LayerRunState{};
    }
    // Builds a file with one object, one room and one script, then loads it. Script_Prepare runs
    // only if the load succeeded, and scrLayer, the only script, gets index 0. The object's depth
    // of 33 differs from every layer depth used, so it shows when an instance took its depth from
    // the object.
    bool Load(std::vector<RoomLayerDef> layers, int32_t persistent = 0, std::vector<RoomTileDef> tiles = {}) {
        return game.Load(GameDataBuilder()
                             .Header({.majorVersion = 2, .roomOrder = {0}})
                             .Objects({ObjectDef{.name = "oThing", .depth = 33}})
                             .Rooms({RoomDef{.name = "rLayers",
                                             .persistent = persistent,
                                             .flags = kLayerRooms,
                                             .instances = {RoomInstanceDef{.id = 100001},
                                                           RoomInstanceDef{.x = 5, .id = 100002},
                                                           RoomInstanceDef{.x = 6, .id = 100003}},
                                             .tiles = std::move(tiles),
                                             .layers = std::move(layers)}})
                             .Scripts({ScriptDef{.name = "scrLayer", .code = script}})
                             .Build()) &&
               Script_Prepare();
    }

    // What one call of the layer script saw: the event globals and draw depth at that moment,
    // copied because both change after the call, and the instance it ran as.
    struct Seen {
        EventGlobals globals;
        float depth;
        CInstance* self;
    };
    // Declared before game, so it is built first and destroyed last: the previous services come
    // back only after the game is gone.
    tarn::test::LayerServicesScope services;
    EventGame game;
    int script = -1;
    std::vector<Seen> seen;
};

TEST_F(LayerRooms, TheTemplateIsSortedWithItsElementsReversedAndTheCopyInRecordOrder) {
    ASSERT_TRUE(Load(FourLayers())) << game.Game().console.error.Text();
    const CRoom* templ = Room_Get(0);
    // The records come as 10, 5, 7, 3 with depths 100, -50, 0, 100. Sorting by depth gives 5, 7,
    // 10, 3, where 10 stays before 3 because equal depths keep record order.
    EXPECT_EQ(LayerIds(templ), (std::vector<int>{5, 7, 10, 3}));
    EXPECT_EQ(Layer_State().highestReadLayerId, 10);
    const CLayer* instances = Layer_FindById(const_cast<CRoom*>(templ), 10);
    // Each element read goes in front of the earlier ones, so the record's 100001, 100002, 100009
    // stand reversed.
    EXPECT_EQ(InstanceIds(instances), (std::vector<int>{100009, 100002, 100001}));
    const CLayer* assets = Layer_FindById(const_cast<CRoom*>(templ), 5);
    ASSERT_EQ(assets->elements.count, 3);
    const auto* sprite = Layer_As<CLayerSpriteElement>(assets->elements.first);
    ASSERT_NE(sprite, nullptr) << "sprites follow the tiles in the record, so stand first";
    EXPECT_STREQ(sprite->name, "sTree");
    EXPECT_EQ(sprite->frame, 2);
    const auto* tile = Layer_As<CLayerTileElement>(assets->elements.last);
    EXPECT_EQ(tile->x, 4);
    // The colour 0x80FF0000 is split: the low 24 bits become the blend 0xFF0000, and the top byte,
    // 0x80 or 128, becomes the alpha 128 / 255.
    EXPECT_EQ(tile->blend, 0xFF0000u);
    EXPECT_FLOAT_EQ(tile->alpha, 128 / 255.0f);
    const auto* map = Layer_As<CLayerTilemapElement>(Layer_FindById(const_cast<CRoom*>(templ), 7)->elements.first);
    ASSERT_NE(map, nullptr);
    EXPECT_STREQ(map->name, "Tiles");
    const std::vector<uint8_t>& data = game.Game().Data();
    // The cell pointer must lie inside the loaded file's bytes, so the template's tilemap is valid
    // only as long as that data is kept.
    const auto* cells = reinterpret_cast<const uint8_t*>(map->map.cells);
    EXPECT_TRUE(cells >= data.data() && cells < data.data() + data.size()) << "cells are used in place";
    EXPECT_EQ(map->map.owned, nullptr);
    EXPECT_EQ(map->map.cells[1], 0x10000002u);
    for (const CLayer* l = templ->layers.list.first; l; l = l->next)
        for (const CLayerElement* e = l->elements.first; e; e = e->next) EXPECT_FALSE(e->active);

    Run_RoomStart(0, true);
    CRoom* room = Run_CurrentRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(LayerIds(room), (std::vector<int>{5, 7, 10, 3}));
    CLayer* running = Layer_FindById(room, 10);
    // Copying reverses the template's reversed list once more, which brings the record order back.
    EXPECT_EQ(InstanceIds(running), (std::vector<int>{100001, 100002, 100009}));
    // The copy's head is the template's tail, hence front() against back().
    EXPECT_EQ(ElementIds(running).front(), ElementIds(instances).back()) << "element ids are kept";
    // Instances are bound by element ids; the one without an element goes on a dynamic layer.
    for (const int id : {100001, 100002}) {
        const CInstance* instance = Instance_Find(id);
        ASSERT_NE(instance, nullptr);
        EXPECT_TRUE(instance->onLayer);
        EXPECT_EQ(instance->layerId, 10);
        // The layer's depth of 100 replaces the object's 33.
        EXPECT_EQ(instance->depth, 100);
    }
    const CInstance* loose = Instance_Find(100003);
    ASSERT_TRUE(loose->onLayer);
    EXPECT_TRUE(Layer_FindById(room, loose->layerId)->dynamic);
    EXPECT_EQ(Layer_FindById(room, loose->layerId)->depth, 33);
    // An element whose instance does not exist stays inactive, in the layer and the maps.
    const auto* missing = Layer_As<CLayerInstanceElement>(running->elements.last);
    EXPECT_EQ(missing->instanceId, 100009);
    EXPECT_FALSE(missing->active);
    EXPECT_EQ(Layer_FindInstanceElementLayer(room, 100009), 10);
    EXPECT_NE(Layer_State().scriptInstance, nullptr);
    // A changed mask is not carried to the next copy.
    Layer_As<CLayerTilemapElement>(Layer_FindById(Room_Get(0), 7)->elements.first)->map.mask = 0;
    // The template's mask has just been set to 0, yet the copy gets the full mask, so the value is
    // set afresh and not taken from the source.
    CRoom copy;
    Layer_CopyRoomLayers(&copy, Room_Get(0));
    EXPECT_EQ(Layer_As<CLayerTilemapElement>(Layer_FindById(&copy, 7)->elements.first)->map.mask, 0x7FFFFFFFu);
    // A copy owns its cells, unlike the template, so changing a running tilemap leaves the file
    // data alone.
    EXPECT_NE(Layer_As<CLayerTilemapElement>(Layer_FindById(&copy, 7)->elements.first)->map.owned, nullptr);
}

TEST_F(LayerRooms, SavedLayersComeBackWithNewIdsAndTheirInstancesByLayerOrDepth) {
    ASSERT_TRUE(Load(FourLayers()));
    Run_RoomStart(0, true);
    CRoom* room = Run_CurrentRoom();
    // The second dynamic layer; room start already made one at depth 33 for instance 100003.
    CLayer* dynamic = Layer_CreateDynamic(room, 60);
    // In the running copy the sprite is last, after the two tiles. A frame that is neither 0 nor
    // the record's 2 makes the check after loading meaningful.
    Layer_As<CLayerSpriteElement>(Layer_FindById(room, 5)->elements.last)->frame = 1.5f;
    std::vector<SavedLayer> saved;
    Layer_SaveRoom(*room, saved);
    ASSERT_EQ(saved.size(), 6u) << "the four designed layers and two dynamic ones";
    // Layers are saved in list order, so index 0 is layer 5 at depth -50 and index 1 is layer 7 at
    // depth 0.
    EXPECT_EQ(saved[0].sprites.size(), 1u);
    EXPECT_EQ(saved[0].tiles.size(), 2u);
    EXPECT_EQ(saved[1].tilemaps[0].cells, (std::vector<uint32_t>{1, 0x10000002, 3, 0}));
    const SavedLayer* dynamicSaved = nullptr;
    for (const SavedLayer& s : saved)
        if (s.id == dynamic->id) dynamicSaved = &s;
    ASSERT_NE(dynamicSaved, nullptr);
    EXPECT_EQ(dynamicSaved->name, "\x04");
    EXPECT_EQ(dynamicSaved->dynamic, 1);

    const std::vector<int> oldIds = ElementIds(Layer_FindById(room, 5));
    CRoom loaded;
    // Layer_AddSavedInstance below is given no room, so the loaded room has to be the current one
    // by then.
    SetCurrentRoom(&loaded);
    Layer_LoadRoom(loaded, saved, true);
    // Layers keep their saved ids, while their elements get new ones.
    EXPECT_EQ(LayerIds(&loaded), LayerIds(room));
    const CLayer* assets = Layer_FindById(&loaded, 5);
    ASSERT_EQ(assets->elements.count, 3);
    for (const int id : ElementIds(assets))
        EXPECT_EQ(std::count(oldIds.begin(), oldIds.end(), id), 0) << "new element ids";
    const auto* sprite = Layer_As<CLayerSpriteElement>(assets->elements.last);
    ASSERT_NE(sprite, nullptr) << "groups read later stand in front: the tiles";
    EXPECT_EQ(sprite->frame, 0) << "the frame is not saved";
    EXPECT_TRUE(sprite->active);
    EXPECT_STREQ(Layer_FindById(&loaded, dynamic->id)->name, "\x04");
    // This instance belongs to the test, not to a room, so the test deletes it itself. Its layerId
    // is set before the call because that is how its layer is found again.
    CInstance* onLayer = MemNew<CInstance>(0.0f, 0.0f, 100050, 0, false);
    onLayer->layerId = 10;
    Layer_AddSavedInstance(onLayer);
    EXPECT_EQ(onLayer->layerId, 10);
    EXPECT_TRUE(onLayer->onLayer);
    // Raising the id to 500 makes the next layer 501, so new layers cannot collide with ids
    // already in use.
    Layer_RaiseId(500);
    EXPECT_EQ(Layer_Create(&loaded, 0, nullptr)->id, 501);
    Layer_FreeRoomLayers(&loaded);
    // The loaded room is a local, so the running room must be current again before it goes out of
    // scope. Its layers are freed first, while the instance they refer to still exists.
    SetCurrentRoom(room);
    MemDelete(onLayer);
}

TEST_F(LayerRooms, LayerScriptsSeeTheirLayerAndPassAndTheDepthIsForced) {
    ASSERT_TRUE(Load(FourLayers()));
    Run_RoomStart(0, true);
    CRoom* room = Run_CurrentRoom();
    for (CLayer* l = room->layers.list.first; l; l = l->next) l->visible = l->id == 7;
    CLayer* scripted = Layer_FindById(room, 7);
    // Index 0 is scrLayer. Setting it as both begin and end script gives two records for each pass
    // over the layer.
    scripted->beginScript = scripted->endScript = 0;
    {
        // The outer values 3, 4, 5 differ from the 7, 8, 64 the script should see, so a missing
        // restore would show.
        const EventGlobalsScope outer(3, 4, 5);
        Layer_ForEachInstanceOfPass(*room, 8, 64, [](CInstance*) {});
        ASSERT_EQ(seen.size(), 2u);
        for (const Seen& s : seen) {
            // The event object carries the id of the layer, while type and number are the two
            // values given to the pass.
            EXPECT_EQ(s.globals.object, 7);
            EXPECT_EQ(s.globals.type, 8);
            EXPECT_EQ(s.globals.number, 64);
            EXPECT_EQ(s.self, Layer_State().scriptInstance.get());
        }
        EXPECT_EQ(Event_Globals().object, 3) << "restored after the script";
        EXPECT_EQ(Event_Globals().number, 5);
    }
    seen.clear();
    // The setting is global. It is put back before the ASSERT on the count, which could otherwise
    // leave the test with layer mode still on.
    const bool layerMode = GR_Settings().layerMode;
    GR_Settings().layerMode = true;
    Room_DrawLayers(ViewRect{0, 0, 64, 64});
    Layer_State().forceDepth = true;
    Layer_State().forcedDepth = -77;
    Room_DrawLayers(ViewRect{0, 0, 64, 64});
    GR_Settings().layerMode = layerMode;
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].globals.number, 0);
    EXPECT_EQ(seen[0].depth, 0) << "the layer's own depth";
    // Each draw adds two records, so 0 and 1 come from the first draw and 2 and 3 from the second,
    // where the forced depth replaces the layer's 0.
    EXPECT_EQ(seen[2].depth, -77);
}

TEST_F(LayerRooms, APersistentRoomBindsItsInstancesAgainWhenEnteredAgain) {
    ASSERT_TRUE(Load(FourLayers(), 1));
    Run_RoomStart(0, true);
    CRoom* room = Run_CurrentRoom();
    // The room is persistent, so its layers and elements outlive the end and room stays a valid
    // pointer. Only the bindings and the script instance go.
    Run_RoomEnd(false);
    EXPECT_EQ(Layer_State().scriptInstance, nullptr);
    for (const CLayerElement* e = Layer_FindById(room, 10)->elements.first; e; e = e->next) EXPECT_FALSE(e->active);
    Run_RoomStart(0, false);
    ASSERT_EQ(Run_CurrentRoom(), room) << "the kept room";
    const CInstance* instance = Instance_Find(100001);
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->onLayer);
    EXPECT_EQ(instance->layerId, 10);
    // Binding again reuses the kept elements: none is added twice, and 100009 keeps its place
    // though it has no instance.
    EXPECT_EQ(InstanceIds(Layer_FindById(room, 10)), (std::vector<int>{100001, 100002, 100009}));
}

// Accepts a null layer, so the result of a failed lookup can be passed straight in and gives null.
const CLayerTileBlockElement* TileBlocks(const CLayer* layer) {
    for (const CLayerElement* e = layer ? layer->elements.first : nullptr; e; e = e->next)
        if (const auto* blocks = Layer_As<CLayerTileBlockElement>(e)) return blocks;
    return nullptr;
}

std::vector<int> BlockCounts(const CLayerTileBlockElement* e) {
    std::vector<int> counts;
    for (const CLayerTileBlock* b = e->blocks.first; b; b = b->next)
        counts.push_back(b->count);
    return counts;
}

// A layer room's legacy tiles: one tile-block element per depth, on the first layer of that depth or
// on a layer made for it; blocks of 32 running tiles while the room runs, given back at its end.
TEST_F(LayerRooms, LegacyTilesBecomeTileBlocksOnTheirDepthsLayers) {
    // 34 tiles are two more than one block holds, so both a full and a partly filled block are
    // made.
    std::vector<RoomTileDef> tiles;
    for (int i = 0; i < 34; ++i)
        tiles.push_back(RoomTileDef{.x = 16 * i, .y = 2, .depth = 100, .id = 10000001 + i});
    tiles[1].colour = 0x80FF0000;
    // No designed layer has depth 40, so this tile forces a new layer.
    tiles.push_back(RoomTileDef{.x = 3, .depth = 40});
    ASSERT_TRUE(Load(FourLayers(), 1, tiles)) << game.Game().console.error.Text();
    CRoom* templ = Room_Get(0);
    // Layers 10 and 3 both have depth 100; 10 comes first in the list and takes the tiles.
    const CLayerTileBlockElement* designed = TileBlocks(Layer_FindById(templ, 10));
    ASSERT_NE(designed, nullptr) << "the first layer of depth 100 takes them";
    EXPECT_EQ(designed->tileList.size(), 34u);
    EXPECT_FALSE(designed->active);
    EXPECT_EQ(designed->blocks.first, nullptr) << "a template's elements are never active";
    const CLayer* made = Layer_FindAtDepth(templ, 40, false);
    ASSERT_NE(made, nullptr);
    EXPECT_GT(made->id, 10) << "after every id the file holds";
    ASSERT_NE(TileBlocks(made), nullptr);

    Run_RoomStart(0, true);
    CRoom* room = Run_CurrentRoom();
    CLayer* running = Layer_FindById(room, 10);
    const CLayerTileBlockElement* blocks = TileBlocks(running);
    ASSERT_NE(blocks, nullptr);
    EXPECT_TRUE(blocks->active);
    EXPECT_EQ(blocks->tileCount, 34);
    EXPECT_EQ(BlockCounts(blocks), (std::vector<int>{32, 2}));
    const CRoomTile& second = blocks->blocks.first->tiles[1];
    EXPECT_EQ(second.x, 16);
    EXPECT_EQ(second.depth, 100);
    EXPECT_EQ(second.blend, 0xFF0000);
    EXPECT_FLOAT_EQ(second.alpha, 128 / 255.0f);
    EXPECT_TRUE(second.visible);
    // The last block starts at tile 32, so its index 1 is tile 33, the final one at that depth.
    EXPECT_EQ(blocks->blocks.last->tiles[1].id, 10000001 + 33);

    // Gives the clock a value above 0, without which the check for a reset at the next start would
    // prove nothing.
    running->clock.SetFps(30);
    running->clock.Tick();
    EXPECT_GT(running->clock.Accumulated(), 0);
    Run_RoomEnd(false);
    EXPECT_FALSE(blocks->active);
    EXPECT_EQ(blocks->blocks.first, nullptr) << "the blocks went back";
    Run_RoomStart(0, false);
    ASSERT_EQ(Run_CurrentRoom(), room);
    EXPECT_EQ(BlockCounts(blocks), (std::vector<int>{32, 2})) << "made again from the records";
    EXPECT_EQ(running->clock.Accumulated(), 0) << "each layer's clock is reset at room start";

    CRoom copy;
    Layer_CopyRoomLayers(&copy, room);
    const CLayerTileBlockElement* copied = TileBlocks(Layer_FindById(&copy, 10));
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->active) << "a copy with blocks is active";
    EXPECT_EQ(BlockCounts(copied), (std::vector<int>{32, 2}));
    // The copy has blocks of its own, so freeing its layers does not touch the running room's.
    EXPECT_NE(copied->blocks.first, blocks->blocks.first);
    Layer_FreeRoomLayers(&copy);
}

struct BadLayers {
    const char* what;
    std::vector<RoomLayerDef> layers;
};

TEST_F(LayerRooms, DamagedRecordsAreRefusedNamingTheChunk) {
    // Both 65536 x 65536 and 0x40000000 x 4 make 2^32 cells, which wraps to 0 in 32 bits. A size
    // check done in 32 bits would take them for empty maps and let them through.
    const BadLayers cases[] = {
        {"negative tilemap size", {RoomLayerDef{.id = 1, .type = 4, .width = -1, .height = 4}}},
        {"cells past the end", {RoomLayerDef{.id = 1, .type = 4, .width = 65536, .height = 65536, .cells = {1}}}},
        {"cell count overflowing 32 bits",
         {RoomLayerDef{.id = 1, .type = 4, .width = 0x40000000, .height = 4, .cells = {1}}}},
    };
    for (const BadLayers& c : cases) {
        // A new game for each case, so an error text left by one cannot satisfy the check of the
        // next.
        EventGame fresh;
        EXPECT_FALSE(fresh.Load(GameDataBuilder()
                                    .Header({.majorVersion = 2, .roomOrder = {0}})
                                    .Rooms({RoomDef{.name = "r", .flags = kLayerRooms, .layers = c.layers}})
                                    .Build()))
            << c.what;
        EXPECT_TRUE(fresh.Game().console.error.Contains("ROOM")) << c.what << ": " << fresh.Game().console.error.Text();
    }
}

} // namespace
