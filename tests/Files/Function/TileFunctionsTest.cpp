// The legacy tile builtins on the current room's tiles, called by name: ids from the tile counter,
// the missing-tile answers, layers of one exact depth, the nearest tile at a point and the id arrays.
#include <gtest/gtest.h>

#include <vector>

#include "Files/Background/Background_Main.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Runner/Runner_Game.h"
#include "support/BuiltinCall.h"
#include "support/ErrorCapture.h"
#include "support/InstanceWorld.h"

namespace {
using tarn::test::CallNamed;
using tarn::test::CallReal;
using tarn::test::HeldValue;

class TileFunctions : public ::testing::Test {
protected:
    // The tile counter belongs to the game and outlives a test, so it is set to 500 here. The
    // first tile added in each test then has the id 501.
    TileFunctions() {
        Function_Free();
        Graphics_AddTileFunctions();
        background = Background_New();
        Runner_Game().lastTileId = 500;
    }
    ~TileFunctions() override {
        Function_Free();
        Background_Reset();
    }
    // A 10 x 10 tile at (x, y).
    double Add(double x, double y, double depth) {
        // The arguments are the background, the left, top, width and height of the region within
        // it, then the position and the depth.
        return CallReal("tile_add", {double(background), 0, 0, 10, 10, x, y, depth});
    }
    std::vector<double> Ids(const HeldValue& array) {
        std::vector<double> ids;
        // Gives an empty vector for any other kind, so a wrong result fails the comparison instead
        // of being read as an array.
        if (array.Kind() != VALUE_ARRAY) return ids;
        const ArrayRow& row = array->arr->rows[0];
        for (int i = 0; i < row.length; ++i)
            ids.push_back(row.items[i].real);
        return ids;
    }

    tarn::test::InstanceWorld world;
    tarn::test::ErrorCapture errors;
    int background = 0;
};

TEST_F(TileFunctions, IdsComeFromTheCounterAndAreNeverReused) {
    EXPECT_EQ(Add(0, 0, 5), 501);
    EXPECT_EQ(Add(20, 0, 5), 502);
    CallReal("tile_delete", {502});
    EXPECT_EQ(CallReal("tile_exists", {502}), 0);
    EXPECT_EQ(Add(40, 0, 5), 503) << "the deleted id is not given again";
    EXPECT_EQ(CallReal("tile_get_count"), 2);
    // Indices count from 0 in the list of tiles left: with 502 deleted, 503 has moved up to index
    // 1, and index 2 is past the end.
    EXPECT_EQ(CallReal("tile_get_id", {1}), 503);
    EXPECT_EQ(CallReal("tile_get_id", {2}), -1);

    // No background has the next index, so the tile is refused with -1 and the count below stays
    // at 2.
    EXPECT_EQ(CallReal("tile_add", {double(background + 1), 0, 0, 1, 1, 0, 0, 0}), -1);
    EXPECT_EQ(errors.LastMessage(), "Background does not exist.");
    EXPECT_EQ(CallReal("tile_get_count"), 2);
}

TEST_F(TileFunctions, GettersAndSettersOfOneTile) {
    const double id = Add(3, 4, 7);
    CallReal("tile_set_position", {id, 30, 40});
    CallReal("tile_set_region", {id, 1, 2, 8, 9});
    CallReal("tile_set_scale", {id, 2, -1});
    CallReal("tile_set_blend", {id, 0xFF00});
    CallReal("tile_set_alpha", {id, 0.5});
    CallReal("tile_set_visible", {id, 0});
    // The test never makes a background 77, yet it is stored without an error; only tile_add is
    // seen to refuse one.
    CallReal("tile_set_background", {id, 77});
    struct Case {
        const char* getter;
        double value;
    };
    // Only the first entry names Case. It gives the list its element type, which the bare braces
    // after it then take.
    for (const Case& c : {Case{"tile_get_x", 30}, {"tile_get_y", 40}, {"tile_get_left", 1}, {"tile_get_top", 2},
                          {"tile_get_width", 8}, {"tile_get_height", 9}, {"tile_get_depth", 7},
                          {"tile_get_xscale", 2}, {"tile_get_yscale", -1}, {"tile_get_blend", 0xFF00},
                          {"tile_get_alpha", 0.5}, {"tile_get_visible", 0}, {"tile_get_background", 77}})
        EXPECT_EQ(CallReal(c.getter, {id}), c.value) << c.getter;

    EXPECT_EQ(errors.LastMessage(), "");
    EXPECT_EQ(CallReal("tile_get_x", {9999}), 0);
    EXPECT_EQ(errors.LastMessage(), "Tile does not exist.");
    // Fails on purpose, to replace the last message with another one. Otherwise the check below
    // would pass on the text left by tile_get_x.
    CallReal("tile_add", {double(background + 1), 0, 0, 1, 1, 0, 0, 0});
    CallReal("tile_set_position", {9999, 1, 1});
    EXPECT_EQ(errors.LastMessage(), "Tile does not exist.");
}

TEST_F(TileFunctions, LayersAreTheTilesOfExactlyOneDepth) {
    const double a = Add(0, 0, 1.5), b = Add(20, 0, 1.5), c = Add(40, 0, 2);
    CallReal("tile_layer_hide", {1.5});
    EXPECT_EQ(CallReal("tile_get_visible", {a}), 0);
    EXPECT_EQ(CallReal("tile_get_visible", {c}), 1);
    CallReal("tile_layer_show", {1.5});
    EXPECT_EQ(CallReal("tile_get_visible", {b}), 1);
    // Moves a to (5, 6) and b to (25, 6). c has depth 2 and stays at y = 0.
    CallReal("tile_layer_shift", {1.5, 5, 6});
    EXPECT_EQ(CallReal("tile_get_x", {b}), 25);
    EXPECT_EQ(CallReal("tile_get_y", {c}), 0);
    CallReal("tile_layer_depth", {1.5, 2});
    EXPECT_EQ(CallReal("tile_get_depth", {a}), 2);
    CallReal("tile_layer_delete_at", {2, 25, 6}); // b's top-left corner: inclusive
    EXPECT_EQ(CallReal("tile_exists", {b}), 0);
    // a covers x from 5 up to 15 and y from 6 up to 16, without the end values, so this point just
    // misses it.
    CallReal("tile_layer_delete_at", {2, 15, 16}); // a's far corner: exclusive
    EXPECT_EQ(CallReal("tile_exists", {a}), 1);
    // After the change of depth a and c share depth 2, so this one call removes the last two
    // tiles.
    CallReal("tile_layer_delete", {2});
    EXPECT_EQ(CallReal("tile_get_count"), 0);
}

TEST_F(TileFunctions, FindGivesTheTileWhoseCentreIsNearest) {
    const double wide = CallReal("tile_add", {double(background), 0, 0, 100, 100, 0, 0, 3});
    const double small = Add(10, 10, 3);
    Add(12, 12, 4); // another depth
    // Both tiles of depth 3 contain (14, 14), but the small one's centre (15, 15) is much nearer
    // than the wide one's (50, 50). At (60, 60) only the wide tile is hit.
    EXPECT_EQ(CallReal("tile_layer_find", {3, 14, 14}), small);
    EXPECT_EQ(CallReal("tile_layer_find", {3, 60, 60}), wide);
    EXPECT_EQ(CallReal("tile_layer_find", {3, 100, 50}), -1) << "the right edge is outside";
    EXPECT_EQ(CallReal("tile_layer_find", {3.5, 14, 14}), -1);
}

TEST_F(TileFunctions, IdArraysKeepTheListOrder) {
    // A room without tiles answers undefined, not an empty array.
    EXPECT_EQ(CallNamed("tile_get_ids", {}).Kind(), VALUE_UNDEFINED) << "no tiles";
    EXPECT_EQ(CallNamed("tile_get_ids_at_depth", {1}).Kind(), VALUE_UNDEFINED);
    const double a = Add(0, 0, 1), b = Add(0, 0, 9), c = Add(0, 0, 1);
    CallReal("tile_set_depth", {a, 50}); // not re-sorted until the room draws
    EXPECT_EQ(Ids(CallNamed("tile_get_ids", {})), (std::vector<double>{a, b, c}));
    EXPECT_EQ(Ids(CallNamed("tile_get_ids_at_depth", {1})), (std::vector<double>{c}));
    // When the room has tiles but none at this depth, the answer is an array holding a single 0,
    // so a caller has to tell it from a real id.
    EXPECT_EQ(Ids(CallNamed("tile_get_ids_at_depth", {2})), (std::vector<double>{0}));

    EXPECT_EQ(errors.LastMessage(), "");
    EXPECT_EQ(CallNamed("tile_get_ids", {1}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(errors.LastMessage(), "Incorrect argument count");
}
} // namespace
