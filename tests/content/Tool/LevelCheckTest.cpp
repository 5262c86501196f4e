// The level check on small maps: what a player without power-ups can and cannot do, the
// placements it refuses, and the routes it finds to a portal.
#include "Tool/LevelCheck.h"
#include "Tool/LevelRoute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "ContentFixture.h"
#include "support/TempFolder.h"

namespace {
const Legend& GameLegend() {
    static const Legend legend = Legend_Read(content_test::SourceDir());
    return legend;
}

// A level room of a map of rows (32-pixel cells), as the tool builds it, and its asset.
BuiltRoom Built(const std::vector<std::string>& rows, const std::string& level, RoomAsset& asset) {
    tarn::test::TempFolder folder;
    std::string text = "level " + level + " controllers=0\ngrid kind=level rows=" + std::to_string(rows.size()) + "\n";
    for (const std::string& row : rows) text += row + "\n";
    const RoomSource source = RoomSource_Read(folder.Write("f.txt", text), "f.txt");
    asset.name = "f";
    asset.width = static_cast<int>(rows[0].size()) * 32, asset.height = static_cast<int>(rows.size()) * 32;
    return Room_Build(content_test::Model(), GameLegend(), asset, source);
}

// The problems of a map of rows: the check's, or the fault that stopped the map's compiling.
std::vector<std::string> Check(const std::vector<std::string>& rows, const std::string& level = "tiles=bTilesGrama") try {
    RoomAsset asset;
    const BuiltRoom room = Built(rows, level, asset);
    return Level_Check(content_test::Model(), GameLegend(), asset, room);
} catch (const ManifestError& e) {
    return {e.what()};
}

// The route of a map of rows.
std::optional<Route> RouteOf(const std::vector<std::string>& rows) {
    RoomAsset asset;
    const BuiltRoom room = Built(rows, "tiles=bTilesGrama", asset);
    return Level_Route(content_test::Model(), GameLegend(), asset, room);
}

// A pit of 14 cells between the start and the portal, bridged by a moving platform or not.
std::vector<std::string> Pit(bool bridged) {
    std::vector<std::string> rows(12, std::string(26, '.'));
    rows[8][2] = '@';
    rows[8][23] = 'X';
    rows[9] = bridged ? "######MM------------######" : "######..............######";
    for (int r = 10; r < 12; ++r) rows[r] = "######..............######";
    return rows;
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += p + "\n";
    return text;
}

// Floor at row 9 with a pit of `gap` cells between the start and the portal.
std::vector<std::string> Gap(int gap) {
    const std::string left(10, '#'), right(10, '#');
    std::vector<std::string> rows(12, std::string(20 + gap, '.'));
    rows[8][2] = '@';
    rows[8][17 + gap] = 'X';
    for (int r = 9; r < 12; ++r) rows[r] = left + std::string(gap, '.') + right;
    return rows;
}

// A step of `height` cells up to the portal.
std::vector<std::string> Ledge(int height) {
    std::vector<std::string> rows(12, std::string(24, '.'));
    for (int r = 9; r < 12; ++r) rows[r] = std::string(24, '#');
    for (int r = 9 - height; r < 9; ++r) rows[r].replace(12, 12, std::string(12, '#'));
    rows[8][2] = '@';
    rows[8 - height][20] = 'X';
    return rows;
}
} // namespace

TEST(LevelCheck, AGapOrALedgeOneCellTooFarFails) {
    const struct {
        std::vector<std::string> map;
        bool passes;
    } cases[] = {
        {Gap(5), true}, {Gap(6), false}, {Ledge(3), true}, {Ledge(4), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::vector<std::string> problems = Check(cases[i].map);
        EXPECT_EQ(problems.empty(), cases[i].passes) << "case " << i << "\n" << Joined(problems);
    }
}

TEST(LevelCheck, PlatformsLaddersBridgesAndWaterCarryThePlayer) {
    const struct {
        const char* what;
        std::vector<std::string> map;
        std::string level;
        bool passes;
    } cases[] = {
        {"a platform reached from below",
         {"....................", "....................", "....................", "....................",
          ".........o..........", "........==..........", "....................", "....................",
          "..@..............X..", "####################", "####################", "####################"},
         "tiles=bTilesGrama", true},
        {"a ceiling is not a platform",
         {"....................", "....................", "....................", "....................",
          ".........o..........", "........##..........", "....................", "....................",
          "..@..............X..", "####################", "####################", "####################"},
         "tiles=bTilesGrama", false},
        {"a wall too high to jump",
         {"....................", "................X...", "..........##########", "..........##########",
          "..........##########", "..........##########", "..........##########", "..........##########",
          "..@.......##########", "####################", "####################", "####################"},
         "tiles=bTilesGrama", false},
        {"the same wall with a ladder up it",
         {"....................", ".........H......X...", ".........H##########", ".........H##########",
          ".........H##########", ".........H##########", ".........H##########", ".........H##########",
          "..@......H##########", "####################", "####################", "####################"},
         "tiles=bTilesGrama", true},
        {"a moving platform bridges a pit",
         {"..........................", "..........................", "..........................",
          "..........................", "..........................", "..........................",
          "..........................", "..........................", "..@....................X..",
          "######MM------------######", "######..............######", "######..............######"},
         "tiles=bTilesGrama", true},
        {"the same pit with no platform",
         {"..........................", "..........................", "..........................",
          "..........................", "..........................", "..........................",
          "..........................", "..........................", "..@....................X..",
          "######..............######", "######..............######", "######..............######"},
         "tiles=bTilesGrama", false},
        {"a swim under a wall",
         {"......................", "......................", "............##........", "............##........",
          "............##........", "............##........", "............##........", "..@.........##....X...",
          "######^^^^^^##^^^^####", "######^^^^^^##^^^^####", "######,,,,,,,,,,,,####", "######,,,,,,,,,,,,####",
          "######################"},
         "tiles=bTilesGrama liquid=water area=1", true},
        {"the wall down to the floor of the pool",
         {"......................", "......................", "............##........", "............##........",
          "............##........", "............##........", "............##........", "..@.........##....X...",
          "######^^^^^^##^^^^####", "######^^^^^^##^^^^####", "######,,,,,,##,,,,####", "######,,,,,,##,,,,####",
          "######################"},
         "tiles=bTilesGrama liquid=water area=1", false},
        {"a lava pit jumped over",
         {"......................", "......................", "......................", "......................",
          "......................", "......................", "..@...............X...", "########....##########",
          "########^^^^##########", "########^^^^##########", "########~~~~##########", "########~~~~##########"},
         "tiles=bTilesGrama liquid=lava", true},
        {"a coin down in the lava pit",
         {"......................", "......................", "......................", "......................",
          "......................", "......................", "..@...............X...", "########.o..##########",
          "########^^^^##########", "########^^^^##########", "########~~~~##########", "########~~~~##########"},
         "tiles=bTilesGrama liquid=lava", false},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> problems = Check(c.map, c.level);
        EXPECT_EQ(problems.empty(), c.passes) << c.what << "\n" << Joined(problems);
    }
}

TEST(LevelCheck, PlacementsAreRefusedWithTheirCell) {
    const auto base = [] {
        std::vector<std::string> rows(12, std::string(20, '.'));
        for (int r = 9; r < 12; ++r) rows[r] = std::string(20, '#');
        rows[8][2] = '@';
        rows[8][17] = 'X';
        return rows;
    };
    const struct {
        int column, row;
        char what;
        const char* problem;
    } cases[] = {
        {6, 5, 'C', "f.txt:8: cell (6, 5): oCheckPoint stands on a floor: the cell below must be one"},
        {6, 5, 'E', "f.txt:8: cell (6, 5): oInimigoEsperto stands on a floor: the cell below must be one"},
        {6, 8, 'n', "f.txt: cell (6, 8): oInimigoMarinhoEsperto does not lie in water"},
        {6, 8, '1', "f.txt: cell (6, 8): oMoedaEspecialPrimeira lies inside a wall"},
        {6, 8, '@', "f.txt: cell (6, 8): oPlayer: a second start"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> rows = base();
        rows[c.row][c.column] = c.what;
        const std::string problems = Joined(Check(rows));
        EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
    }
}

TEST(LevelCheck, APlacementOutsideAnyRoomIsRefused) {
    tarn::test::TempFolder folder;
    const RoomSource source = RoomSource_Read(
        folder.Write("f.txt", "place object=oLogo at=480,240\nplace object=oScreenResizeNoControls at=1200,0\n"), "f.txt");
    RoomAsset asset;
    asset.name = "f";
    asset.width = 960, asset.height = 540;
    const BuiltRoom room = Room_Build(content_test::Model(), GameLegend(), asset, source);
    EXPECT_EQ(Level_Check(content_test::Model(), GameLegend(), asset, room),
              std::vector<std::string>{"f.txt:2: oScreenResizeNoControls lies outside its room"});
}

// Across a pit the route rides the moving platform, standing on it over the pit, to the portal;
// with no platform there is none, nor for a level that ends by its boss.
TEST(LevelRoute, AMovingPlatformIsRidden) {
    const std::optional<Route> route = RouteOf(Pit(true));
    ASSERT_TRUE(route);
    const auto riding = std::count_if(route->begin(), route->end(), [](const RouteFrame& f) {
        return f.x > 7 * 32 && f.x < 19 * 32 && std::abs(f.y - (9 * 32 - 32)) < 1;
    });
    EXPECT_GT(riding, 30) << "frames standing on the platform over the pit";
    EXPECT_GT(route->back().x, 22 * 32 - 48) << "it ends at the portal";
    EXPECT_FALSE(RouteOf(Pit(false)));
    std::vector<std::string> boss = Pit(true);
    boss[8][23] = 'B';
    EXPECT_FALSE(RouteOf(boss));
}

// A route's text holds its frames as runs of the same keys, each with where the player stands after it.
TEST(LevelRoute, ItsTextHoldsEveryFrame) {
    const Route route = {{0, 10, 20}, {0, 10, 20}, {kRouteRight, 12, 20}, {kRouteRight | kRouteJump, 14.5, 10.25},
                         {kRouteRight | kRouteJump, 17, 1}, {kRouteLeft | kRouteUp | kRouteDown, 16.5, 1}};
    const std::string text = Route_Text("room_f", route);
    EXPECT_NE(text.find("\n2 - 10 20\n1 R 12 20\n2 RJ 17 1\n1 LUD 16.5 1\n"), std::string::npos) << text;
    const std::vector<RouteRun> runs = Route_Parse(text);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[2].frames, 2);
    EXPECT_EQ(runs[2].keys, kRouteRight | kRouteJump);
    EXPECT_EQ(runs[3].x, 16.5);
    for (const char* bad : {"2 RX 1 1", "0 R 1 1", "2 R 1", "2 R 1 1 1"}) {
        try {
            Route_Parse(std::string("# a route\n") + bad + "\n");
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("line 2 is not a run of frames: ") + bad);
        }
    }
}
