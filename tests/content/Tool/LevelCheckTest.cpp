// The level check on small maps: what a player without power-ups can and cannot do, and the
// placements it refuses.
#include "Tool/LevelCheck.h"

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "support/TempFolder.h"

namespace {
const Legend& GameLegend() {
    static const Legend legend = Legend_Read(content_test::SourceDir());
    return legend;
}

// The problems of a map of rows (32-pixel cells): the check's, or the fault that stopped the
// map's compiling.
std::vector<std::string> Check(const std::vector<std::string>& rows, const std::string& level = "tiles=bTilesGrama") try {
    tarn::test::TempFolder folder;
    std::string text = "level " + level + " controllers=0\ngrid kind=level rows=" + std::to_string(rows.size()) + "\n";
    for (const std::string& row : rows) text += row + "\n";
    const RoomSource source = RoomSource_Read(folder.Write("f.txt", text), "f.txt");
    RoomAsset asset;
    asset.name = "f";
    asset.width = static_cast<int>(rows[0].size()) * 32, asset.height = static_cast<int>(rows.size()) * 32;
    const BuiltRoom room = Room_Build(content_test::Model(), GameLegend(), asset, source);
    return Level_Check(content_test::Model(), GameLegend(), asset, room);
} catch (const ManifestError& e) {
    return {e.what()};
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
