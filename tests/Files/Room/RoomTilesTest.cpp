/*
 * Works on a room's tile array directly, with no game loaded: tiles are appended, found by id or
 * by point, edited a depth layer at a time and sorted. New ids come from a counter in the shared
 * runner state, which the fixture sets to 10000000 before each test and back to 0 after it, so the
 * tests can count on ids from 10000001 upwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Files/Room/Room_Class.h"
#include "Files/Runner/Runner_Game.h"

namespace {
CRoomTile Tile(float x, float y, float depth, int width = 16, float xScale = 1) {
    CRoomTile tile;
    tile.x = x;
    tile.y = y;
    tile.depth = depth;
    tile.width = width;
    tile.height = 16;
    tile.xScale = xScale;
    return tile;
}

std::vector<int> Ids(const CRoom& room) {
    std::vector<int> ids;
    for (const CRoomTile& tile : room.tiles)
        ids.push_back(tile.id);
    return ids;
}

class RoomTiles : public ::testing::Test {
protected:
    RoomTiles() { Runner_Game().lastTileId = 10000000; }
    ~RoomTiles() override { Runner_Game().lastTileId = 0; }
    CRoom room;
};

TEST_F(RoomTiles, AppendsTakeTheNextIdAndTheArrayGrowsByTen) {
    EXPECT_EQ(room.AddTileRecord(Tile(0, 0, 5)), 0);
    EXPECT_EQ(room.tiles[0].id, 10000001);
    EXPECT_EQ(room.TileCapacity(), 10);
    room.DeleteTile(0);
    EXPECT_EQ(room.TileCapacity(), 0) << "removing the last tile frees the array";
    room.AddTileRecord(Tile(0, 0, 5));
    EXPECT_EQ(room.TileCapacity(), 10);
    room.DeleteTile(7); // outside the array: nothing
    EXPECT_EQ(room.TileCount(), 1);
}

TEST_F(RoomTiles, FindsByIdPastAStaleCache) {
    for (int i = 0; i < 3; ++i)
        room.AddTileRecord(Tile(0, 0, 5));
    EXPECT_EQ(room.FindTile(10000003), 2);
    // The later tiles move down one place, so 10000003 goes from index 2 to 1. A remembered index
    // is good only while the tile there still has the wanted id.
    room.DeleteTile(0);
    EXPECT_EQ(room.FindTile(10000003), 1) << "the cached index names another tile now";
    EXPECT_EQ(room.FindTile(10000001), -1);
}

TEST_F(RoomTiles, EditsOneLayerAndFindsTheNearestCentre) {
    room.AddTileRecord(Tile(0, 0, 5));
    room.AddTileRecord(Tile(8, 0, 5));
    room.AddTileRecord(Tile(0, 0, 6));
    room.AddTileRecord(Tile(40, 0, 5, 16, -1)); // covers 24 to 40
    // Both tiles cover x 13: one spans 0 to 16 and the other 8 to 24. Their centres lie 5 and 3
    // away.
    EXPECT_EQ(room.FindTileAt(5, 13, 8), 1) << "the centre at 16 is nearer than the one at 8";
    EXPECT_EQ(room.FindTileAt(5, 4, 8), 0);
    EXPECT_EQ(room.FindTileAt(5, 30, 8), 3) << "a negative scale covers the left of x";
    EXPECT_EQ(room.FindTileAt(5, 40, 8), -1) << "the end is outside";
    room.ShiftTileLayer(5, 100, 0);
    EXPECT_EQ(room.tiles[2].x, 0) << "another depth is left alone";
    room.HideTileLayer(5);
    EXPECT_FALSE(room.tiles[0].visible);
    EXPECT_TRUE(room.tiles[2].visible);
    room.SetTileLayerDepth(6, 5);
    // After the shift the first tile spans 100 to 116 and the second starts at 108, so only the
    // first covers 105. The tile just moved to depth 5 was not shifted and stays at 0.
    room.DeleteTilesAt(5, 105, 8);
    EXPECT_EQ(Ids(room), (std::vector<int>{10000002, 10000003, 10000004}));
    room.DeleteTileLayer(5);
    EXPECT_EQ(room.TileCount(), 0);
}

TEST_F(RoomTiles, SortsByDepthHighestFirstKeepingEqualDepthsInOrder) {
    for (const float depth : {1.0f, 5.0f, 1.0f, 9.0f, 5.0f})
        room.AddTileRecord(Tile(0, 0, depth));
    room.SortTiles();
    EXPECT_EQ(Ids(room), (std::vector<int>{10000004, 10000002, 10000005, 10000001, 10000003}));
}
} // namespace
