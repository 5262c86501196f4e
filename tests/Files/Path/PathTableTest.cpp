/*
 * Builds small game files in memory, loads them through LoadedGame and reads the path table back
 * through the Path_ functions. Two tests feed in extreme data, a huge precision and a false point
 * count, and the last one edits the table at run time. Each test loads its own game and looks at
 * BothPasses() first, so the lookups run only on a table that was loaded.
 */
#include "Files/Path/Path_Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Builder/GameDataBuilder.h"
#include "support/LoadedGame.h"

namespace {
// Three points and closed, so the length is 100 + 100 + the closing diagonal of 141.42.
const PathDef kSquare{.name = "pSquare",
                      .kind = 0,
                      .closed = true,
                      .precision = 4,
                      .points = {{0, 0, 100}, {100, 0, 100}, {100, 100, 100}}};
} // namespace

TEST(PathTable, LoadsThePathChunk) {
    LoadedGame game(
        GameDataBuilder()
            .Header({})
            .Paths(
                {kSquare, std::nullopt,
                 PathDef{.name = "pCurve", .kind = 1, .precision = 3, .points = {{0, 0, 50}, {64, 64, 50}}}})
            .Build());
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    ASSERT_EQ(Path_Count(), 3);
    // The empty entry keeps its slot and counts in Path_Count(), which is why pCurve is found at
    // index 2.
    EXPECT_FALSE(Path_Exists(1));
    const CPath* square = Path_Get(Path_Find("pSquare"));
    ASSERT_NE(square, nullptr);
    EXPECT_TRUE(square->GetClosed());
    EXPECT_EQ(square->GetNumber(), 3);
    EXPECT_NEAR(square->GetLength(), 341.42136f, 1e-3f);
    const CPath* curve = Path_Get(2);
    EXPECT_EQ(curve->GetKind(), 1);
    EXPECT_EQ(curve->GetPrecision(), 3);
    // The speed is 50 at every point, so the time is length * 100 / 50.
    EXPECT_FLOAT_EQ(curve->GetTime(), curve->GetLength() * 2);
}

TEST(PathTable, KeepsAnOutOfRangePrecisionButSubdividesNoDeeperThanEight) {
    PathDef deep{.name = "pDeep",
                 .kind = 1,
                 .precision = 1000000,
                 .points = {{0, 0, 100}, {1e30f, 0, 100}, {1e30f, 1e30f, 100}}};
    LoadedGame game(GameDataBuilder().Header({}).Paths({deep}).Build());
    ASSERT_TRUE(game.BothPasses());
    EXPECT_EQ(Path_Get(0)->GetPrecision(), 1000000);
    // Two ends plus one curved corner: eight levels of halving add at most 1 + 2 + 4 + ... + 128 =
    // 255 points.
    EXPECT_LE(Path_Get(0)->GetComputedCount(), 2 + 255);
}

TEST(PathTable, APathWithMorePointsThanTheFileHoldsIsRefused) {
    std::vector<uint8_t> file = GameDataBuilder().Header({}).Paths({kSquare}).Build();
    const auto count = std::search(file.begin(), file.end(), "\3\0\0\0\0\0\0\0", "\3\0\0\0\0\0\0\0" + 8);
    ASSERT_NE(count, file.end());
    const uint32_t many = 0x10000000;
    // Only the count changes, not the size of the file, so it now claims 268435456 points where
    // three are stored.
    std::memcpy(&*count, &many, 4);
    LoadedGame game(file);
    EXPECT_FALSE(game.BothPasses());
    EXPECT_NE(game.console.error.Text().find("Bad game data in chunk \"PATH\""), std::string::npos);
}

TEST(PathTable, AddDuplicateAssignAndDelete) {
    LoadedGame game(GameDataBuilder().Header({}).Paths({kSquare}).Build());
    ASSERT_TRUE(game.BothPasses());
    EXPECT_EQ(Path_Add(), 1);
    EXPECT_STREQ(Path_GetName(1), "__newpath1");
    EXPECT_EQ(Path_Get(1)->GetNumber(), 0);
    // The destination comes first: the empty path 1 takes over the three points of path 0.
    EXPECT_TRUE(Path_Assign(1, 0));
    EXPECT_EQ(Path_Get(1)->GetNumber(), 3);
    EXPECT_EQ(Path_Duplicate(0), 2);
    EXPECT_FLOAT_EQ(Path_Get(2)->GetLength(), Path_Get(0)->GetLength());
    EXPECT_FALSE(Path_Assign(0, 0));
    EXPECT_NE(game.console.output.Text().find("ERROR: Can not assign a path to itself!"), std::string::npos)
        << "a runtime error that is not fatal";
    EXPECT_EQ(LoadedGame::ExitCode(), -1);
    EXPECT_TRUE(Path_Delete(0));
    // The slot is already empty, so a second delete reports failure.
    EXPECT_FALSE(Path_Delete(0));
    EXPECT_EQ(Path_Find("pSquare"), -1);
}
