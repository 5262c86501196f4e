/*
 * Turns the character grids of a room into placed instances and background tiles. Level_Build
 * reads the map into two parallel arrays, the raw characters and their terrain; LevelCompiler's
 * passes then read both and gather instances, each with the cell it came from. The gathered
 * instances are sorted by cell before they go to the room, and a last pass over the terrain picks
 * the visible tiles. Level_TileGrid and Level_ObjectGrid work without terrain and append straight
 * to the room. A cell that breaks a rule ends the build through FailAt.
 */
#include "Tool/LevelBuild.h"

#include <algorithm>
#include <cmath>

#include "Tool/RoomRects.h"

namespace {
constexpr int kCell = 32;

// Row 0 of the grid sits on line grid.line, so adding the row gives the line of the offending
// cell. Callers rely on this never returning: LevelCell has no return after it, and Track uses its
// result only because the failed cases are gone by then.
[[noreturn]] void FailAt(const RoomGrid& grid, int column, int row, const std::string& message) {
    Manifest_Fail(grid.record->File(), grid.line + row,
                  "cell (" + std::to_string(column) + ", " + std::to_string(row) + "): " + message);
}

// A tileSize of 0 marks a background that is not a tile set. Refusing it here also keeps
// Level_TileGrid from dividing by zero, since its cell size must equal tileSize.
const BackgroundAsset& TileSet(const Game& game, const ManifestRecord& r, const std::string& key) {
    const BackgroundAsset& b = Room_Background(game, r, r.Text(key));
    if (!b.tileSize) r.Fail(b.name + " is not a tile set");
    return b;
}

// A map-made instance and the cell it reads from, so the map's instances come in reading order.
struct Placed {
    int row, column;
    BuiltInstance instance;
};

struct LevelCompiler {
    const Game& game;
    const Legend& legend;
    const RoomGrid& grid;
    LevelMap& map;
    // The characters as written, row by row, at the same indexes as map.cells. They are kept
    // because the terrain does not tell which object a cell holds, and because a cell's terrain
    // may later become Deep while its character stays.
    std::vector<char> chars;
    std::vector<Placed> placed;

    char CharAt(int c, int r) const { return chars[static_cast<size_t>(r) * map.columns + c]; }
    std::string Where(int c, int r) const {
        return grid.record->File() + ": cell (" + std::to_string(c) + ", " + std::to_string(r) + ")";
    }

    // The cell (c, r) serves the sorting and the messages; x and y are the position in room
    // pixels, which need not be the cell's corner.
    void Add(int c, int r, const std::string& object, int x, int y, float sx = 1, float sy = 1) {
        BuiltInstance i;
        i.object = object;
        i.objectIndex = Room_Object(game, *grid.record, object).index;
        i.x = x, i.y = y, i.scaleX = sx, i.scaleY = sy;
        i.where = Where(c, r);
        placed.push_back({r, c, std::move(i)});
    }

    // The callers divide by this sprite's size or read its origin, so an object without one is
    // refused here.
    const SpriteAsset& Sprite(const std::string& object) const {
        const SpriteAsset* s = Room_MaskSprite(game, object);
        if (!s) grid.record->Fail(object + " has no sprite to place by");
        return *s;
    }

    // The iterator is used after the check, so this too depends on Fail not returning.
    std::string TerrainObject(Terrain t) const {
        const auto it = legend.terrainObjects.find(t);
        if (it == legend.terrainObjects.end()) grid.record->Fail("the legend names no object for this terrain");
        return it->second;
    }

    // Merges the wall cells into rectangles and stretches one wall object over each. With a
    // 32-pixel sprite, a rectangle of 5 by 2 cells becomes one instance scaled 5 by 2. The object
    // and its sprite are looked up before any cell is examined, so the legend needs a wall object
    // even for a map without walls.
    void Walls() {
        std::vector<uint8_t> marked(map.cells.size());
        for (size_t i = 0; i < marked.size(); ++i) marked[i] = map.cells[i] == Terrain::Wall;
        const std::string wall = TerrainObject(Terrain::Wall);
        const SpriteAsset& s = Sprite(wall);
        for (const CellRect& r : Rects_Merge(marked, map.columns, map.rows))
            Add(r.column, r.row, wall, r.column * kCell, r.row * kCell, static_cast<float>(r.columns * kCell) / s.width,
                static_cast<float>(r.rows * kCell) / s.height);
    }

    // Platform runs come in 64-pixel pieces; a moving platform's run is its track, ended by two walls
    // whose top row it is, and holds the platform's one piece.
    void Platforms() {
        // The column advances inside the body: by one over other terrain, and to the end of the
        // run otherwise. The first cell of a run matches its own test, so end is always past c and
        // the loop moves on.
        for (int r = 0; r < map.rows; ++r)
            for (int c = 0; c < map.columns;) {
                const Terrain t = map.At(c, r);
                if (t != Terrain::Platform && t != Terrain::Track && t != Terrain::Mover) {
                    ++c;
                    continue;
                }
                const bool moving = t != Terrain::Platform;
                int end = c;
                // Track and Mover cells count as one run, since the mover stands on its own track;
                // Platform cells form separate runs even when they touch a track.
                while (end < map.columns && (moving ? (map.At(end, r) == Terrain::Track || map.At(end, r) == Terrain::Mover)
                                                    : map.At(end, r) == Terrain::Platform))
                    ++end;
                if (moving) Track(c, end, r);
                else Pieces(c, end, r);
                c = end;
            }
    }

    void Pieces(int from, int to, int r) {
        // An odd run would make the last piece stick out by one cell. Cells 4 to 9 (to is 10) give
        // pieces at x 128, 192 and 256; cells 4 to 8 fail, naming cell 8.
        if ((to - from) % 2) FailAt(grid, to - 1, r, "a platform run is made of 64-pixel pieces (an even number of cells)");
        const std::string platform = TerrainObject(Terrain::Platform);
        for (int c = from; c < to; c += 2) Add(c, r, platform, c * kCell, r * kCell);
    }

    void Track(int from, int to, int r) {
        // The end cell must be a wall with no wall directly above it; in row 0 there is nothing
        // above to look at.
        const auto endsAtWall = [&](int c) {
            return map.At(c, r) == Terrain::Wall && (r == 0 || map.At(c, r - 1) != Terrain::Wall);
        };
        if (!endsAtWall(from - 1) || !endsAtWall(to))
            FailAt(grid, from, r, "a moving platform's track runs between two walls whose top row it is");
        int pieces = 0, at = -1;
        for (int c = from; c < to; ++c)
            if (map.At(c, r) == Terrain::Mover) {
                // The second cell must lie inside the run and be a mover as well. Three movers in
                // a row fail here at the third; four make two pieces and fail at the count below.
                if (c + 1 >= to || map.At(c + 1, r) != Terrain::Mover) FailAt(grid, c, r, "a moving platform is two cells wide");
                // Stores the left cell and steps over the right one, so that a pair is counted
                // once.
                ++pieces, at = c++;
            }
        if (pieces != 1) FailAt(grid, from, r, "a track holds one moving platform");
        Add(at, r, TerrainObject(Terrain::Mover), at * kCell, r * kCell);
    }

    void Ladders() {
        for (int r = 0; r < map.rows; ++r)
            for (int c = 0; c < map.columns; ++c)
                if (map.At(c, r) == Terrain::Ladder) {
                    const std::string ladder = TerrainObject(Terrain::Ladder);
                    const SpriteAsset& s = Sprite(ladder);
                    // Scales the sprite to exactly one cell, whatever its own size, so stacked
                    // ladder cells meet without a gap.
                    Add(c, r, ladder, c * kCell, r * kCell, static_cast<float>(kCell) / s.width,
                        static_cast<float>(kCell) / s.height);
                }
    }

    // Liquids lie in 64-pixel blocks on the even rows and columns; the area under them starts 16
    // pixels into a surface block, where its waves are.
    void Liquids(bool area) {
        std::vector<uint8_t> wet(static_cast<size_t>(map.columns) * 2 * map.rows * 2, 0); // 16-pixel cells
        bool any = false;
        for (int r = 0; r < map.rows; ++r)
            for (int c = 0; c < map.columns; ++c) {
                const Terrain t = map.At(c, r);
                if (t == Terrain::Deep) {
                    // Deep cells place no object of their own, only wet cells, yet the area object
                    // is still looked up by the liquid's name.
                    if (map.liquid.empty()) FailAt(grid, c, r, "a liquid in a level record that names none");
                    for (int y = 0; y < 2; ++y)
                        for (int x = 0; x < 2; ++x) wet[static_cast<size_t>(r * 2 + y) * map.columns * 2 + c * 2 + x] = 1;
                    any = true;
                    continue;
                }
                if (t != Terrain::Surface && t != Terrain::Body) continue;
                // Clearing the lowest bit gives the block's top left cell: cell (5, 3) belongs to
                // the block at (4, 2).
                const int br = r & ~1, bc = c & ~1;
                for (int dr = 0; dr < 2; ++dr)
                    for (int dc = 0; dc < 2; ++dc)
                        if (bc + dc >= map.columns || br + dr >= map.rows || CharAt(bc + dc, br + dr) != CharAt(c, r))
                            FailAt(grid, c, r, "liquids lie in 64-pixel blocks of one kind, on even rows and columns");
                // Only the top left cell goes on, so the block is placed once.
                if (r != br || c != bc) continue;
                if (map.liquid.empty()) FailAt(grid, c, r, "a liquid in a level record that names none");
                // The lookup cannot miss, because Level_Build has already refused a name the
                // legend does not hold.
                const LegendLiquid& liquid = legend.liquids.at(map.liquid);
                Add(c, r, t == Terrain::Surface ? liquid.surface : liquid.body, c * kCell, r * kCell);
                any = true;
                // A surface block at row 2 covers the 16-pixel rows 4 to 7 but marks only 5 to 7;
                // a body block marks all four.
                for (int y = t == Terrain::Surface ? 1 : 0; y < 4; ++y)
                    for (int x = 0; x < 4; ++x) wet[static_cast<size_t>(r * 2 + y) * map.columns * 2 + c * 2 + x] = 1;
            }
        if (!any || !area) return;
        const std::string& object = legend.liquids.at(map.liquid).area;
        const SpriteAsset& s = Sprite(object);
        // These rectangles are counted in 16-pixel cells, so halving gives the map cell for
        // sorting. One starting at column 8, row 5 is filed under cell (4, 2) and placed at pixel
        // (128, 80).
        for (const CellRect& r : Rects_Merge(wet, map.columns * 2, map.rows * 2))
            Add(r.column / 2, r.row / 2, object, r.column * 16, r.row * 16, static_cast<float>(r.columns * 16) / s.width,
                static_cast<float>(r.rows * 16) / s.height);
    }

    void Objects() {
        for (int r = 0; r < map.rows; ++r)
            for (int c = 0; c < map.columns; ++c) {
                // Looks at the character, not the terrain, so an object whose cell was turned Deep
                // is still placed.
                const auto it = legend.objects.find(CharAt(c, r));
                if (it == legend.objects.end()) continue;
                const LegendObject& o = it->second;
                const SpriteAsset& s = Sprite(o.object);
                // The default position is the cell's middle; the two anchors below replace it.
                int x = c * kCell + kCell / 2, y = r * kCell + kCell / 2;
                if (o.anchor == Anchor::Corner) x = c * kCell, y = r * kCell;
                if (o.anchor == Anchor::Floor) {
                    const Terrain below = map.At(c, r + 1);
                    // What remains as a floor is a wall, a platform, a track or a mover. The
                    // bottom row has nothing below it and therefore fails.
                    if (r + 1 >= map.rows || below == Terrain::None || below == Terrain::Ladder ||
                        below == Terrain::Surface || below == Terrain::Body || below == Terrain::Deep)
                        FailAt(grid, c, r, o.object + " stands on a floor: the cell below must be one");
                    // Puts the sprite's bottom row on the last pixel row of the cell. For row 3
                    // with originY 16 and bottom 31, y is 128 - 1 - 15 = 112, and 112 + 15 = 127
                    // is the pixel just above the floor at 128.
                    y = (r + 1) * kCell - 1 - (s.bottom - s.originY);
                }
                Add(c, r, o.object, x, y);
            }
    }
};

// Terrain is looked up first, so a character in both tables keeps its terrain here, and Objects
// still places its object. A character in neither table ends the build.
char LevelCell(const Legend& legend, const RoomGrid& grid, int c, int r, char ch, Terrain& terrain) {
    if (const auto t = legend.terrain.find(ch); t != legend.terrain.end()) {
        terrain = t->second;
        return ch;
    }
    if (legend.objects.count(ch)) {
        terrain = Terrain::None;
        return ch;
    }
    FailAt(grid, c, r, std::string("'") + ch + "' is not in the legend");
}
} // namespace

std::pair<int, int> Level_AutoTile(int block, int mask, int setColumns) {
    // A block is 4 by 4 tiles, one for each mask. In a set 16 columns wide there are 4 blocks a
    // row, so block 5 with mask 6 gives column 1 * 4 + 2 = 6 and row 1 * 4 + 1 = 5. The lower
    // limit of 1 avoids a division by zero in a set narrower than one block.
    const int perRow = std::max(1, setColumns / 4);
    return {(block % perRow) * 4 + mask % 4, (block / perRow) * 4 + mask / 4};
}

void Level_Build(const Game& game, const Legend& legend, const RoomAsset& asset, const RoomGrid& grid,
                 const ManifestRecord& level, BuiltRoom& room) {
    LevelMap map;
    map.file = grid.record->File();
    map.gridLine = grid.line;
    // Rounds up, so a width of 1000 gives 32 columns, the last of which ends at 1024. The height
    // is not rounded: the rows must fill it exactly.
    map.columns = (asset.width + kCell - 1) / kCell;
    map.rows = static_cast<int>(grid.rows.size());
    if (asset.height != map.rows * kCell)
        grid.record->Fail("a level map has " + std::to_string(asset.height / kCell) + " rows of 32 pixels");
    map.liquid = level.Text("liquid", "");
    if (!map.liquid.empty() && !legend.liquids.count(map.liquid)) level.Fail("no liquid is named \"" + map.liquid + "\"");
    // Lava gets its area unless the record says otherwise; for other liquids the record has to ask
    // for it.
    map.area = level.Int("area", map.liquid == "lava" ? 1 : 0) != 0;
    const BackgroundAsset& tiles = TileSet(game, level, "tiles");
    // The tile pass below uses kCell for sizes and positions, so no other tile size can work here.
    if (tiles.tileSize != kCell) level.Fail(tiles.name + " is not a set of 32-pixel tiles");
    level.CheckAllUsed();
    grid.record->CheckAllUsed();

    LevelCompiler compiler{game, legend, grid, map, {}, {}};
    map.cells.resize(static_cast<size_t>(map.columns) * map.rows);
    compiler.chars.resize(map.cells.size());
    for (int r = 0; r < map.rows; ++r) {
        const std::string& row = grid.rows[r];
        if (static_cast<int>(row.size()) != map.columns)
            Manifest_Fail(map.file, grid.line + r,
                          "a row of this map has " + std::to_string(map.columns) + " cells, not " + std::to_string(row.size()));
        for (int c = 0; c < map.columns; ++c) {
            Terrain t = Terrain::None;
            compiler.chars[static_cast<size_t>(r) * map.columns + c] = LevelCell(legend, grid, c, r, row[c], t);
            map.cells[static_cast<size_t>(r) * map.columns + c] = t;
            // With a width of 1000 this concerns column 31, whose right edge is 1024. Terrain or
            // an object there would reach past the room.
            if (c * kCell + kCell > asset.width && (t != Terrain::None || legend.objects.count(row[c])))
                FailAt(grid, c, r, "the last column lies partly outside the room and stays empty");
        }
    }
    // An object under deep water or a liquid's body lies in that liquid: its cell is deep too.
    for (int r = 1; r < map.rows; ++r)
        for (int c = 0; c < map.columns; ++c) {
            Terrain& t = map.cells[static_cast<size_t>(r) * map.columns + c];
            const Terrain above = map.At(c, r - 1);
            if (t == Terrain::None && legend.objects.count(compiler.CharAt(c, r)) &&
                (above == Terrain::Deep || above == Terrain::Body))
                t = Terrain::Deep;
        }
    compiler.Walls();
    compiler.Platforms();
    compiler.Ladders();
    compiler.Liquids(map.area);
    compiler.Objects();
    // Stable, so instances of one cell keep the order of the passes; a liquid's area stays behind
    // the surface block it shares a cell with.
    std::stable_sort(compiler.placed.begin(), compiler.placed.end(),
                     [](const Placed& a, const Placed& b) { return std::tie(a.row, a.column) < std::tie(b.row, b.column); });
    for (Placed& p : compiler.placed) room.instances.push_back(std::move(p.instance));

    // The tiles that show the invisible walls and platforms.
    const int setColumns = tiles.width / kCell;
    for (int r = 0; r < map.rows; ++r)
        for (int c = 0; c < map.columns; ++c) {
            const Terrain t = map.At(c, r);
            std::pair<int, int> cell;
            if (t == Terrain::Wall) {
                const auto same = [&](int dc, int dr) {
                    const int x = c + dc, y = r + dr;
                    // Beyond the map counts as wall, so walls at the room's edge show no border
                    // there.
                    return x < 0 || x >= map.columns || y < 0 || y >= map.rows || map.At(x, y) == Terrain::Wall;
                };
                // A wall with walls only to the east and south gets 2 + 4 = 6, which is column 2,
                // row 1 of block 0.
                const int mask = (same(0, -1) ? 1 : 0) | (same(1, 0) ? 2 : 0) | (same(0, 1) ? 4 : 0) | (same(-1, 0) ? 8 : 0);
                cell = Level_AutoTile(0, mask, setColumns);
            } else if (t == Terrain::Platform) {
                const bool left = map.At(c - 1, r) != Terrain::Platform, right = map.At(c + 1, r) != Terrain::Platform;
                // Platforms use row 4, just below the four rows of block 0: column 0 for the left
                // end, 1 for the middle and 2 for the right end. A run of four cells takes 0, 1,
                // 1, 2.
                cell = {left ? 0 : right ? 2 : 1, 4};
            } else {
                continue;
            }
            // Tiles lie 2 pixels apart in the set and start 1 pixel in, so column 2 starts at 2 *
            // 34 + 1 = 69.
            const int stride = tiles.tileSize + 2;
            room.tiles.push_back({tiles.index, c * kCell, r * kCell, cell.first * stride + 1, cell.second * stride + 1,
                                  kCell, kCell, legend.terrainDepth, 0});
        }
    // Comes last, because the compiler and the loop above still read the map.
    room.level = std::move(map);
}

void Level_TileGrid(const Game& game, const Legend& legend, const RoomGrid& grid, BuiltRoom& room) {
    const ManifestRecord& r = *grid.record;
    const BackgroundAsset& tiles = TileSet(game, r, "tiles");
    const int cell = r.Int("cell");
    if (cell != tiles.tileSize) r.Fail("the grid's cells are the tile set's (" + std::to_string(tiles.tileSize) + ")");
    const auto [ox, oy] = r.Point("origin", {0, 0});
    const int depth = r.Int("depth");
    r.CheckAllUsed();
    const int setColumns = tiles.width / cell, setRows = tiles.height / cell, stride = cell + 2;
    // Rows may differ in length, so the bounds are checked for each row, and y before grid.rows[y]
    // is touched. Outside the grid reads as empty, so tiles at its edge show a border, unlike the
    // walls of a level map.
    const auto at = [&](int c, int y) -> char {
        if (y < 0 || y >= static_cast<int>(grid.rows.size()) || c < 0 || c >= static_cast<int>(grid.rows[y].size())) return '.';
        return grid.rows[y][c];
    };
    for (int y = 0; y < static_cast<int>(grid.rows.size()); ++y)
        for (int c = 0; c < static_cast<int>(grid.rows[y].size()); ++c) {
            const char ch = grid.rows[y][c];
            if (ch == '.' || ch == ' ') continue;
            const auto it = legend.tiles.find(ch);
            if (it == legend.tiles.end()) FailAt(grid, c, y, std::string("'") + ch + "' is not a tile of the legend");
            std::pair<int, int> pick{it->second.column, it->second.row};
            // A block of 0 or more is an autotile, whose neighbours match only when they hold the
            // same character. A negative block keeps the fixed column and row of the legend.
            if (it->second.block >= 0) {
                const int mask = (at(c, y - 1) == ch ? 1 : 0) | (at(c + 1, y) == ch ? 2 : 0) | (at(c, y + 1) == ch ? 4 : 0) |
                                 (at(c - 1, y) == ch ? 8 : 0);
                pick = Level_AutoTile(it->second.block, mask, setColumns);
            }
            // Tested after the autotile choice, since a block's mask can also lead past the last
            // row or column of the set.
            if (pick.first >= setColumns || pick.second >= setRows) FailAt(grid, c, y, "the tile lies outside the set");
            room.tiles.push_back({tiles.index, ox + c * cell, oy + y * cell, pick.first * stride + 1, pick.second * stride + 1,
                                  cell, cell, depth, 0});
        }
}

void Level_ObjectGrid(const Game& game, const Legend& legend, const RoomGrid& grid, BuiltRoom& room) {
    const ManifestRecord& r = *grid.record;
    const int cell = r.Int("cell");
    const auto [ox, oy] = r.Point("origin", {0, 0});
    r.CheckAllUsed();
    for (int y = 0; y < static_cast<int>(grid.rows.size()); ++y)
        for (int c = 0; c < static_cast<int>(grid.rows[y].size()); ++c) {
            const char ch = grid.rows[y][c];
            if (ch == '.' || ch == ' ') continue;
            const auto it = legend.objects.find(ch);
            // Only corner anchors are accepted: there is no terrain here to find a floor in, and
            // the position below is the cell's corner.
            if (it == legend.objects.end() || it->second.anchor != Anchor::Corner)
                FailAt(grid, c, y, std::string("'") + ch + "' is not an object of the legend placed by its corner");
            BuiltInstance i;
            i.object = it->second.object;
            i.objectIndex = Room_Object(game, r, i.object).index;
            i.x = ox + c * cell, i.y = oy + y * cell;
            i.where = grid.record->File() + ": cell (" + std::to_string(c) + ", " + std::to_string(y) + ")";
            room.instances.push_back(std::move(i));
        }
}
