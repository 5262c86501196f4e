// Tilemap cells through the builtins: validation against the masks, grid edges by cell and by pixel,
// maps without cells or without a tileset, and the animation's guards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Run/Run_GameClock.h"
#include "LayerSupport.h"
#include "support/BuiltinCall.h"

namespace {

using tarn::test::CallNamed;
using tarn::test::HeldValue;

// Each test gets its own tileset of eight tiles, 8 by 4 pixels each, one layer, and one map of 4
// columns and 3 rows whose corner is at (10, 20).
class Tilemaps : public ::testing::Test {
protected:
    Tilemaps() {
        tileset = Background_New();
        CBackground* b = Background_Get(tileset);
        b->tileWidth = 8;
        b->tileHeight = 4;
        // With eight tiles, 7 is the last index a checked write accepts and 8 the first it
        // refuses.
        b->tileCount = 8;
        b->framesPerTile = 2;
        b->frameLength = 500000; // two frames a second
        layer = CallNamed("layer_create", {0}).Real();
        map = CallNamed("layer_tilemap_create", {layer, 10, 20, tileset, 4, 3}).Real();
    }
    // The clock outlives the fixture, so a rate changed by one test must be put back or later
    // tests would animate at it. This body runs before the members are destroyed, so w still
    // exists while the tileset is deleted.
    ~Tilemaps() override {
        Background_Delete(tileset);
        Run_GameClock().SetFps(fps_);
    }

    double Call(const char* name, const std::vector<HeldValue>& args) { return CallNamed(name, args).Real(); }
    std::string Message() const { return w.errors.LastMessage(); }

    tarn::test::LayerWorld w;
    int tileset = -1;
    double layer = -1, map = -1;

private:
    // Read while the fixture is being built, before a test body can change the rate.
    double fps_ = Run_GameClock().GetFps();
};

TEST_F(Tilemaps, WritesAreValidatedAgainstTheMaskedIndexAndStoredWhole) {
    struct Write {
        double data;
        bool stored;
    };
    // 0x10000003 passes because its index bits hold 3 and the high bit is not counted. 0x80000001
    // is 2147483649, too large for a signed 32-bit integer, so reading it back positive shows that
    // the top bit survives.
    const Write writes[] = {{7, true}, {8, false}, {0x7FFFF, false}, {0x10000003, true}, {double{0x80000001}, true}};
    for (const Write& write : writes) {
        w.console.error.Clear();
        // The write is made twice, once for the kind of its result and once for its value; both
        // aim at the same cell.
        EXPECT_EQ(CallNamed("tilemap_set", {map, write.data, 1, 2}).Kind(), VALUE_BOOL) << write.data;
        EXPECT_EQ(Call("tilemap_set", {map, write.data, 1, 2}), write.stored ? 1 : 0) << write.data;
        EXPECT_EQ(w.console.error.Contains("tilemap_set() - tile index outside tile set size\n"), !write.stored);
        if (write.stored) { EXPECT_EQ(Call("tilemap_get", {map, 1, 2}), write.data) << "unsigned, unmasked"; }
    }
    // A mask hides index bits from the check without changing what is stored.
    Call("tilemap_set_global_mask", {0});
    EXPECT_EQ(Call("tilemap_set", {map, 0x7FFFF, 0, 0}), 1);
    // With the global mask still 0 every index would pass, and the map's own mask below would
    // prove nothing.
    Call("tilemap_set_global_mask", {double{0x7FFFFFFF}});
    Call("tilemap_set_mask", {map, 7});
    // 8 & 7 is 0, which is a valid index.
    EXPECT_EQ(Call("tilemap_set", {map, 8, 0, 0}), 1);
    EXPECT_EQ(Call("tilemap_get_mask", {map}), 7);
    // Outside the grid: nothing, quietly.
    w.console.error.Clear();
    // Columns run 0 to 3 and rows 0 to 2, so column 4 and row 3 are the first ones outside.
    EXPECT_EQ(Call("tilemap_set", {map, 1, 4, 0}), 0);
    EXPECT_EQ(Call("tilemap_get", {map, 0, 3}), -1);
    EXPECT_EQ(w.console.error.Text(), "");
    Call("tilemap_clear", {map, 123456});
    EXPECT_EQ(Call("tilemap_get", {map, 3, 2}), 123456) << "a fill is not validated";
}

TEST_F(Tilemaps, PixelsMapToCellsInSinglePrecisionAndTheFarEdgeIsOutside) {
    struct Pixel {
        float x, y;
        double column, row;
    };
    // The grid spans x 10..42 and y 20..32.
    const Pixel pixels[] = {
        {10, 20, 0, 0}, {41.999f, 31.999f, 3, 2}, {42, 25, -1, -1}, {20, 32, -1, -1}, {9.9f, 25, -1, -1}, {18, 24, 1, 1},
    };
    // Pixel 41.999 gives (41.999 - 10) / 8 = 3.99, column 3, while 42 gives exactly 4 and misses.
    // A miss on one axis answers -1 for both, as (42, 25) shows. At 9.9 the quotient is -0.01,
    // which plain truncation would turn into column 0.
    for (const Pixel& p : pixels) {
        EXPECT_EQ(Call("tilemap_get_cell_x_at_pixel", {map, p.x, p.y}), p.column) << p.x << "," << p.y;
        EXPECT_EQ(Call("tilemap_get_cell_y_at_pixel", {map, p.x, p.y}), p.row) << p.x << "," << p.y;
    }
    EXPECT_EQ(Call("tilemap_set_at_pixel", {map, 5, 41, 31}), 1);
    EXPECT_EQ(Call("tilemap_get", {map, 3, 2}), 5);
    EXPECT_EQ(Call("tilemap_get_at_pixel", {map, 41, 31}), 5);
    // Moving the layer moves the grid.
    Call("layer_x", {layer, 5});
    // With the layer at 5 the map's left edge is at 15 instead of 10.
    EXPECT_EQ(Call("tilemap_get_cell_x_at_pixel", {map, 14, 25}), -1);
    EXPECT_EQ(Call("tilemap_get_cell_x_at_pixel", {map, 15, 25}), 0);
    EXPECT_EQ(Call("tilemap_get_tile_width", {map}), 8);
}

TEST_F(Tilemaps, MissingTilesetsAndMapsWithoutCells) {
    Call("tilemap_tileset", {map, 99});
    EXPECT_EQ(Call("tilemap_set", {map, 0x7FFFF, 0, 0}), 1) << "accepted without a tileset";
    // A pixel can't be turned into a cell without the tile size, so this fails where the write by
    // cell above succeeds.
    EXPECT_EQ(Call("tilemap_set_at_pixel", {map, 1, 12, 22}), 0);
    EXPECT_EQ(Message(), "tilemap_set_at_pixel() - could not find tileset for this map\n");
    EXPECT_EQ(Call("tilemap_get_tile_height", {map}), -1);
    EXPECT_EQ(Message(), "tilemap_get_tile_height() - could not find tileset for this map");

    // One negative size is enough to empty both: the height of 7 is dropped too.
    const double empty = Call("layer_tilemap_create", {layer, 0, 0, tileset, -5, 7});
    EXPECT_EQ(Call("tilemap_get_width", {empty}), 0) << "a negative size gives a 0 x 0 map";
    EXPECT_EQ(Call("tilemap_get_height", {empty}), 0);
    w.console.error.Clear();
    EXPECT_EQ(Call("tilemap_set", {empty, 1, 0, 0}), 0);
    // Unlike a cell outside a filled grid, which is ignored quietly, a map without cells reports
    // each of these calls.
    EXPECT_EQ(w.console.error.Text(), "tilemap_set() - tilemap is 0 by 0, not setting anything\n");
    EXPECT_EQ(Call("tilemap_get", {empty, 0, 0}), -1);
    EXPECT_EQ(Message(), "tilemap_get() - tilemap element corrupted");
    Call("tilemap_clear", {empty, 1});
    EXPECT_EQ(Message(), "tilemap_clear() - tilemap element corrupted");
    Call("draw_tilemap", {empty, 0, 0});
    EXPECT_EQ(Message(), "draw_tilemap() - tilemap element corrupted");
}

TEST_F(Tilemaps, AnimationWrapsAndBadTilesetsLeaveTheFrame) {
    Run_GameClock().SetFps(4);
    w.Room()->UpdateLayers();
    // At 4 updates a second each one lasts 250000 microseconds, half of the 500000 a frame takes.
    EXPECT_FLOAT_EQ(Call("tilemap_get_frame", {map}), 0.5f);
    for (int i = 0; i < 3; ++i) w.Room()->UpdateLayers();
    EXPECT_FLOAT_EQ(Call("tilemap_get_frame", {map}), 0.0f) << "2 mod 2";
    // Dividing by a zero length would give an infinite or NaN frame, and a negative one would run
    // backwards.
    for (const int64_t length : {int64_t{0}, int64_t{-3}}) {
        Background_Get(tileset)->frameLength = length;
        w.Room()->UpdateLayers();
        const double frame = Call("tilemap_get_frame", {map});
        EXPECT_FALSE(std::isnan(frame));
        EXPECT_EQ(frame, 0);
    }
    // A valid length again, so that only the zero frame count, which can't be used as a modulus,
    // is under test.
    Background_Get(tileset)->frameLength = 500000;
    Background_Get(tileset)->framesPerTile = 0;
    w.Room()->UpdateLayers();
    EXPECT_EQ(Call("tilemap_get_frame", {map}), 0);
}

} // namespace
