// Tiles per second through the tilemap fast path: a 256 x 256 map of 32 x 32 tiles (some animated,
// mirrored or turned) scrolling under a 960 x 540 window, on a builder-made tileset on a PNG page,
// presented every frame. bench/love_tilemaps draws the same scene through a SpriteBatch of Quads
// rebuilt each frame; bench/tilemaps_compare.sh runs both under xvfb-run.
// Beside it, without a goal: one element setter (layer_sprite_x) through CallBuiltin, on one element
// (the element cache hits) and alternating between two.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Layer.h"
#include "Files/Graphics/Graphics_LayerDraw.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Runner/Runner_Game.h"
#include "support/ImageFiles.h"
#include "support/LoadedGame.h"
#include "WindowFrames.h"

namespace {

constexpr int kWidth = 960, kHeight = 540;
// The tileset is square, 8 tiles by 8, so 64 tiles fill a page of 256 x 256 pixels.
constexpr int kMap = 256, kTile = 32, kColumns = 8, kTiles = kColumns * kColumns;
// Flag bits of a cell; tile numbers stay below 64 here, so OR-ing a flag in never changes the
// number.
constexpr uint32_t kMirror = 0x10000000, kRotate = 0x40000000;

// The cell pattern bench/love_tilemaps uses: tiles 1..63; tiles 1..7 animate.
uint32_t CellAt(int c, int r) {
    uint32_t cell = static_cast<uint32_t>((c * 7 + r * 13) % 63 + 1);
    if ((c + r) % 5 == 0) cell |= kMirror;
    if ((c * 3 + r) % 7 == 0) cell |= kRotate;
    return cell;
}

// Each tile is one flat opaque colour derived from its number. The multipliers are odd, so no two
// of the 64 tiles share a colour. Pixel (40, 70) belongs to tile 1 + 2 * 8 = 17.
std::vector<uint32_t> TilesetPixels() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kColumns * kTile; ++y)
        for (int x = 0; x < kColumns * kTile; ++x) {
            const uint32_t t = static_cast<uint32_t>(x / kTile + (y / kTile) * kColumns);
            pixels.push_back(0xFF000000u | (t * 53 % 256) << 16 | (t * 91 % 256) << 8 | (t * 37 % 256));
        }
    return pixels;
}

std::vector<uint8_t> TilesetGame() {
    // Two consecutive entries per tile, matching framesPerTile: tile 3 gets 3 and 11, while tile
    // 20 gets 20 twice and so looks still.
    std::vector<uint32_t> frames;
    for (uint32_t t = 0; t < kTiles; ++t) {
        frames.push_back(t);
        frames.push_back(t >= 1 && t <= 7 ? t + 8 : t);
    }
    constexpr uint16_t kSide = kColumns * kTile;
    return GameDataBuilder()
        .Header({.majorVersion = 2})
        .BackgroundRecords({BackgroundDef{.name = "tsBench", .entry = 0, .tileVersion = 2, .tileWidth = kTile,
                                          .tileHeight = kTile, .columns = kColumns, .framesPerTile = 2,
                                          .tileCount = kTiles, .frameLength = 100000, .tileFrames = frames}})
        .TexturePageEntries({TexturePageEntryDef{0, 0, kSide, kSide, 0, 0, kSide, kSide, kSide, kSide, 0}})
        .TexturePages({TexturePageDef{.image = tarn::test::WritePngPixels(kSide, kSide, TilesetPixels())}})
        .Build();
}

void ScrollingTilemap(benchmark::State& state) {
    if (!Window_Open("tilemaps", kWidth, kHeight)) {
        state.SkipWithError("no device");
        return;
    }
    // Built after the window is open, because its page is then made on the device.
    LoadedGame game(TilesetGame());
    game.MakePagesOnDevice();
    if (!game.BothPasses()) {
        state.SkipWithError("the game did not load");
        return;
    }
    CLayerTilemap map;
    map.tileset = 0;
    Layer_SizeTilemap(map, kMap, kMap);
    // Cells are stored row by row, so the column is added to r * kMap.
    for (int r = 0; r < kMap; ++r)
        for (int c = 0; c < kMap; ++c) map.cells[c + r * kMap] = CellAt(c, r);
    int64_t tiles = 0;
    const ViewRect rect{0, 0, kWidth, kHeight};
    if (!Window_Frames(state, [&](int frame) {
            // The wrap keeps the window inside the 8192-pixel map: sx is at most 7231, which puts
            // the right edge at 8191.
            const int sx = (frame * 3) % (kMap * kTile - kWidth), sy = (frame * 2) % (kMap * kTile - kHeight);
            // The animation frame flips every 8 presented frames: 0 to 7 show frame 0, 8 to 15
            // show frame 1.
            map.frame = static_cast<float>((frame / 8) % 2);
            GR_D3D_SetView(0, 0, kWidth, kHeight, 0);
            Layer_DrawTilemap(rect, nullptr, map, static_cast<float>(-sx), static_cast<float>(-sy), 0);
            // Tiles are counted from the scroll position, including those cut by the window's
            // edges. At sx = 3, sy = 2 that is 31 columns by 17 rows, 527 tiles; at sy = 4 an 18th
            // row comes in.
            const int columns = std::min(kMap, (sx + kWidth) / kTile + 1) - sx / kTile;
            const int rows = std::min(kMap, (sy + kHeight) / kTile + 1) - sy / kTile;
            tiles += columns * rows;
        }))
        return;
    state.SetItemsProcessed(tiles);
}

// A current layer-mode room with two sprite elements and the layer builtins registered.
class SetterRoom {
public:
    SetterRoom() {
        Runner_Game().header.layerMode = true;
        Function_Free();
        InitLayerFunctions();
        SetCurrentRoom(&room_);
        CLayer* layer = Layer_Create(&room_, 0, "Sprites");
        for (int& id : ids_) id = Layer_AddElement(&room_, layer, Layer_New<CLayerSpriteElement>(), true);
        Function_Find("layer_sprite_x", &setter_);
    }
    // The layers are freed while the room is still current, and the current-room pointer is
    // cleared before room_ is destroyed, so it never dangles.
    ~SetterRoom() {
        Layer_FreeRoomLayers(&room_);
        SetCurrentRoom(nullptr);
        Function_Free();
        Runner_Game().header.layerMode = false;
    }
    // A copy would free the layers and reset the shared state a second time, and the current room
    // points at this object's own room_.
    SetterRoom(const SetterRoom&) = delete;
    SetterRoom& operator=(const SetterRoom&) = delete;

    // The element argument indexes ids_ unchecked, so it must be 0 or 1.
    void Set(int element, float x) {
        ScriptValue args[2] = {MakeReal(ids_[element]), MakeReal(x)};
        ScriptValue* pointers[2] = {&args[0], &args[1]};
        ScriptValue result = MakeUndefined();
        CallBuiltin(nullptr, nullptr, result, 2, setter_, pointers);
    }

private:
    CRoom room_;
    int ids_[2] = {};
    int setter_ = -1;
};

void ElementSetter(benchmark::State& state) {
    SetterRoom room;
    const bool alternate = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        // x grows with every call, so successive writes carry a new position.
        room.Set(alternate ? i & 1 : 0, static_cast<float>(i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

// Wall time is used so that time spent waiting on presentation counts in the tile rate.
BENCHMARK(ScrollingTilemap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ElementSetter)->ArgName("alternating")->Arg(0)->Arg(1);

BENCHMARK_MAIN();
