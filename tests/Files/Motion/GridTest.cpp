/*
 * Checks route finding on grids whose cells read 0 when free and -1 when blocked. Grids are
 * reached by integer id; a test creates one, blocks cells singly, by rectangle or by instance, and
 * asks MotionGrid_Path to fill a path. A route holds the exact start point, the centres of the
 * cells between, and the exact goal point. Hand-made grids pin down the choice among equal routes
 * and the corner rule, and random grids are compared with a separate breadth-first search,
 * StepsBetween.
 */
#include <gtest/gtest.h>

#include <climits>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "Files/Motion/Motion_Grid.h"
#include "Files/Path/Path_Class.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/ErrorCapture.h"
#include "support/GeometryWorld.h"

namespace {
using tarn::test::ErrorCapture;
using tarn::test::GeometryWorld;

using Points = std::vector<std::pair<float, float>>;

// Counts the errors shown (non-fatal ones return from the dialog).
class ShownErrors {
public:
    // The hook captures nothing and can reach the count only because it is static. The count is
    // therefore shared and reset here, so two of these objects must not be in use at once.
    ShownErrors() {
        shown = 0;
        RuntimeErrorHooks hooks;
        hooks.showDialog = [](const char*, bool) {
            ++shown;
            return false;
        };
        capture.SetHooks(hooks);
    }
    int Count() const { return shown; }
    std::string LastReport() const { return capture.LastReport(); }

private:
    static inline int shown = 0;
    ErrorCapture capture;
};

// Keeps only x and y, so that whole routes can be compared as lists and printed on failure.
Points PointsOf(const CPath& path) {
    Points points;
    for (int i = 0; i < path.GetNumber(); ++i)
        points.emplace_back(path.GetPoint(i).x, path.GetPoint(i).y);
    return points;
}

// Grids of 16-pixel cells with their corner at (0, 0); cell (h, v) has its centre at 16h + 8, 16v + 8.
class Grid : public ::testing::Test {
protected:
    int Make(int columns, int rows) { return MotionGrid_Create(0, 0, columns, rows, 16, 16); }

    GeometryWorld world;
    // Must stay below world, since members are initialised in the order they are declared and this
    // one calls world. The path starts without points.
    CPath* path = world.Path(world.AddPath({}));
};

TEST_F(Grid, RoutesOnAnOpenGridPreferTheLeftNeighbourWalkingBack) {
    const int id = Make(3, 3);
    ASSERT_TRUE(MotionGrid_Path(id, path, 4, 4, 44, 44, false));
    // From the goal cell (2, 2) the walk goes left to (1, 2) and (0, 2), and only then up to (0,
    // 1). Read forwards, that is centres (8, 24), (8, 40), (24, 40).
    EXPECT_EQ(PointsOf(*path), (Points{{4, 4}, {8, 24}, {8, 40}, {24, 40}, {44, 44}}));
    // The same path is used again: a successful search replaces its old points.
    ASSERT_TRUE(MotionGrid_Path(id, path, 4, 4, 44, 44, true));
    EXPECT_EQ(PointsOf(*path), (Points{{4, 4}, {24, 24}, {44, 44}}));
    EXPECT_FALSE(path->GetClosed());
    for (int h = 0; h < 3; ++h)
        for (int v = 0; v < 3; ++v)
            EXPECT_EQ(MotionGrid_GetCell(id, h, v), 0) << "the search leaves only free and blocked cells";
}

TEST_F(Grid, ADiagonalNeverPassesBetweenBlockedCells) {
    const int id = Make(2, 2);
    MotionGrid_AddCell(id, 1, 0);
    MotionGrid_AddCell(id, 0, 1);
    // With (1, 0) and (0, 1) blocked, the only way from (0, 0) to (1, 1) would be the diagonal
    // between them.
    EXPECT_FALSE(MotionGrid_Path(id, path, 4, 4, 20, 20, true));
    EXPECT_EQ(path->GetNumber(), 0) << "a failed search leaves the path alone";
    MotionGrid_ClearCell(id, 0, 1);
    ASSERT_TRUE(MotionGrid_Path(id, path, 4, 4, 20, 20, true));
    // One blocked side cell is enough to refuse the diagonal: (1, 0) still stands, so the route
    // goes through (0, 1), whose centre is (8, 24).
    EXPECT_EQ(PointsOf(*path), (Points{{4, 4}, {8, 24}, {20, 20}})) << "around the corner";
}

TEST_F(Grid, TheRouteWalkedBackKeepsTheCornerRuleToo) {
    // Walking back from the goal (4, 2), the first neighbour one step nearer in the diagonal order
    // is (3, 3), past the blocked (4, 3): the route takes (3, 1) instead.
    const int id = Make(5, 5);
    // The first element names the pair type that the bare braces after it take on.
    for (const auto& [h, v] : {std::pair{0, 0}, {1, 0}, {2, 2}, {3, 0}, {4, 0}, {4, 3}, {4, 4}})
        MotionGrid_AddCell(id, h, v);
    ASSERT_TRUE(MotionGrid_Path(id, path, 24, 40, 72, 40, true));
    // In cells this is (1, 2), (1, 1), (2, 1), (3, 1), (4, 2). The first step goes straight up
    // because the diagonal to (2, 1) would pass the blocked (2, 2); the last may be diagonal
    // because (3, 2) and (4, 1) are free.
    EXPECT_EQ(PointsOf(*path), (Points{{24, 40}, {24, 24}, {40, 24}, {56, 24}, {72, 40}}));
}

TEST_F(Grid, EndsInOneCellGiveTwoPointsAndBadEndsFail) {
    const int id = Make(3, 3);
    ASSERT_TRUE(MotionGrid_Path(id, path, 2, 3, 10, 12, false));
    // No cell centre is added when both ends share a cell.
    EXPECT_EQ(PointsOf(*path), (Points{{2, 3}, {10, 12}}));
    EXPECT_FALSE(MotionGrid_Path(id, path, -1, 3, 10, 12, false)) << "outside";
    // Three columns of 16 pixels end at 47, so 48 is the first x outside.
    EXPECT_FALSE(MotionGrid_Path(id, path, 2, 3, 48, 12, false));
    MotionGrid_AddCell(id, 0, 0);
    EXPECT_FALSE(MotionGrid_Path(id, path, 2, 3, 20, 20, false)) << "a blocked start";
    // The start moves to the free cell (1, 0), so that the null path, and below it the unknown id,
    // is the only reason to fail.
    EXPECT_FALSE(MotionGrid_Path(id, nullptr, 20, 3, 20, 20, false));
    EXPECT_FALSE(MotionGrid_Path(id + 1, path, 20, 3, 20, 20, false)) << "no such grid";
}

TEST_F(Grid, RectanglesTruncateTowardsZeroAndClip) {
    // Columns cover x 100 to 163, and the single row is one pixel high.
    const int id = MotionGrid_Create(100, 0, 4, 1, 16, 1);
    MotionGrid_AddRectangle(id, 95, 0, 96, 0); // starts 5 pixels left of the grid
    EXPECT_EQ(MotionGrid_GetCell(id, 0, 0), -1);
    MotionGrid_ClearAll(id);
    // The ends are at -10 / 16 and -1 / 16, which both truncate to column 0, so a rectangle wholly
    // outside still blocks it.
    MotionGrid_AddRectangle(id, 90, 0, 99, 0); // ends 1 pixel left of it
    EXPECT_EQ(MotionGrid_GetCell(id, 0, 0), -1);
    MotionGrid_ClearAll(id);
    // Here -40 / 16 and -20 / 16 give columns -2 and -1, which are clipped away.
    MotionGrid_AddRectangle(id, 60, 0, 80, 0);
    EXPECT_EQ(MotionGrid_GetCell(id, 0, 0), 0);
    // The corners may come in either order: 116 gives column 1 and 500 gives column 25, which is
    // clipped to 3.
    MotionGrid_AddRectangle(id, 500, 0, 116, 0);
    EXPECT_EQ(MotionGrid_GetCell(id, 0, 0), 0);
    EXPECT_EQ(MotionGrid_GetCell(id, 1, 0), -1);
    EXPECT_EQ(MotionGrid_GetCell(id, 3, 0), -1);
    MotionGrid_ClearRectangle(id, 130, 0, 130, 0);
    EXPECT_EQ(MotionGrid_GetCell(id, 1, 0), 0);
    // A read outside the grid, or from an unknown grid, gives the same -1 as a blocked cell, so
    // the value alone can't tell them apart.
    EXPECT_EQ(MotionGrid_GetCell(id, 4, 0), -1) << "outside";
    EXPECT_EQ(MotionGrid_GetCell(id + 1, 0, 0), -1);
}

TEST_F(Grid, InstancesBlockTheCellsUnderThem) {
    world.AddObject(0, world.AddSprite({0, 0, 7, 7, 0, 0, 1, false}));
    CInstance* block = world.Place(0, 12, 12); // box 12..19
    const int id = Make(3, 3);
    // The box crosses the cell border at 16 on both axes, so it touches columns 0 and 1 and rows 0
    // and 1.
    MotionGrid_AddInstance(id, block, false);
    EXPECT_EQ(MotionGrid_GetCell(id, 0, 0), -1);
    EXPECT_EQ(MotionGrid_GetCell(id, 1, 1), -1);
    EXPECT_EQ(MotionGrid_GetCell(id, 2, 2), 0);
    MotionGrid_ClearAll(id);
    block->SetPosition(14, 2); // box 14..21 x 2..9: rows 0 only
    // The move left the box dirty and nothing here refreshes it. The stale box 12..19 would also
    // block (0, 1), which the last check would catch.
    MotionGrid_AddInstance(id, block, true);
    EXPECT_EQ(MotionGrid_GetCell(id, 0, 0), -1);
    EXPECT_EQ(MotionGrid_GetCell(id, 1, 0), -1);
    EXPECT_EQ(MotionGrid_GetCell(id, 0, 1), 0);
}

TEST_F(Grid, CreationRefusesCellsOfNoSizeAndSizesThatOverflow) {
    ShownErrors errors;
    EXPECT_EQ(MotionGrid_Create(0, 0, 4, 4, 0, 16), -1);
    EXPECT_EQ(MotionGrid_Create(0, 0, 4, 4, 16, 0), -1);
    // 100000 * 100000 is ten billion cells, more than a 32-bit int can count.
    EXPECT_EQ(MotionGrid_Create(0, 0, 100000, 100000, 1, 1), -1);
    EXPECT_EQ(MotionGrid_Create(0, 0, -1, 4, 16, 16), -1);
    // The cells themselves are few, but INT_MAX - 10 + 2 * 16 does not fit in an int.
    EXPECT_EQ(MotionGrid_Create(INT_MAX - 10, 0, 2, 2, 16, 16), -1) << "its right edge";
    EXPECT_EQ(errors.Count(), 5);
    // Refused grids take no slot. This also needs the table to be empty when the test starts.
    EXPECT_EQ(MotionGrid_TableSize(), 0);
    const int first = Make(1, 1);
    const int second = Make(1, 1);
    EXPECT_EQ(second, first + 1);
    MotionGrid_Destroy(first);
    // An id kept after MotionGrid_Destroy may therefore come to name another grid.
    EXPECT_EQ(Make(2, 2), first) << "the first empty slot is reused";
    EXPECT_EQ(errors.Count(), 5);
}

TEST_F(Grid, CopiesToADataStructureGridOfTheSameSize) {
    ShownErrors errors;
    const int id = Make(3, 2);
    MotionGrid_AddCell(id, 2, 1);
    const int same = DS_NewGrid(3, 2);
    // It has six cells like the source, so comparing only the number of cells would let it
    // through.
    const int other = DS_NewGrid(2, 3);
    MotionGrid_ToDsGrid(id, other);
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_NE(errors.LastReport().find("Error, grid sizes do not match (mp_grid_to_ds_grid) "),
              std::string::npos);
    MotionGrid_ToDsGrid(id, 9);
    EXPECT_NE(errors.LastReport().find("Invalid source or destination grid"), std::string::npos);
    MotionGrid_ToDsGrid(id, same);
    EXPECT_EQ(DS_GetGrid(same)->Cell(2, 1).real, -1);
    EXPECT_EQ(DS_GetGrid(same)->Cell(1, 1).real, 0);
    EXPECT_EQ(DS_GetGrid(same)->Cell(1, 1).kind, VALUE_REAL);
}

TEST_F(Grid, DrawingColoursEveryCell) {
    const int id = Make(2, 1);
    MotionGrid_AddCell(id, 1, 0);
    std::vector<std::pair<float, int>> drawn;
    MotionGrid_Draw(
        id,
        [](float x1, float, float x2, float, int colour, void* context) {
            // Packs width and left edge into one number, x2 - x1 + 10 * x1: the cell at 0 gives 16
            // and the cell at 16 gives 16 + 160 = 176. The context pointer carries the vector, as
            // the lambda captures nothing.
            static_cast<std::vector<std::pair<float, int>>*>(context)->emplace_back(x2 - x1 + x1 * 10,
                                                                                    colour);
        },
        &drawn);
    EXPECT_EQ(drawn, (std::vector<std::pair<float, int>>{{16, 32768}, {176, 255}}));
}

// A plain breadth-first distance in steps, for comparison.
int StepsBetween(const std::vector<std::vector<bool>>& blocked, int hs, int vs, int hg, int vg,
                 bool diagonal) {
    // The table is indexed by column, then row, and must have at least one column.
    const int columns = static_cast<int>(blocked.size()), rows = static_cast<int>(blocked[0].size());
    // -1 means not reached yet, and is also the answer when no route exists.
    std::vector<std::vector<int>> distance(columns, std::vector<int>(rows, -1));
    std::queue<std::pair<int, int>> queue;
    distance[hs][vs] = 0;
    queue.push({hs, vs});
    const auto open = [&](int h, int v) {
        return h >= 0 && h < columns && v >= 0 && v < rows && !blocked[h][v];
    };
    // The queue hands cells out in order of distance, so the first distance given to a cell is its
    // shortest and is never overwritten.
    while (!queue.empty()) {
        const auto [h, v] = queue.front();
        queue.pop();
        for (int dh = -1; dh <= 1; ++dh)
            for (int dv = -1; dv <= 1; ++dv) {
                if ((dh == 0 && dv == 0) || (!diagonal && dh != 0 && dv != 0)) continue;
                if (!open(h + dh, v + dv) || distance[h + dh][v + dv] >= 0) continue;
                // The same corner rule as the grid's: a diagonal needs both cells beside it open.
                if (dh != 0 && dv != 0 && (!open(h + dh, v) || !open(h, v + dv))) continue;
                distance[h + dh][v + dv] = distance[h][v] + 1;
                queue.push({h + dh, v + dv});
            }
    }
    return distance[hg][vg];
}

TEST_F(Grid, TheSearchFindsShortestRoutesOnRandomGrids) {
    // A fixed seed makes every run see the same grids, so a failing round can be repeated.
    std::mt19937 random(11);
    constexpr int kColumns = 24, kRows = 17;
    const int id = Make(kColumns, kRows);
    for (int round = 0; round < 60; ++round) {
        MotionGrid_ClearAll(id);
        std::vector<std::vector<bool>> blocked(kColumns, std::vector<bool>(kRows, false));
        for (int h = 0; h < kColumns; ++h)
            for (int v = 0; v < kRows; ++v)
                if (random() % 100 < 30) {
                    blocked[h][v] = true;
                    MotionGrid_AddCell(id, h, v);
                }
        const int hs = static_cast<int>(random() % kColumns), vs = static_cast<int>(random() % kRows);
        const int hg = static_cast<int>(random() % kColumns), vg = static_cast<int>(random() % kRows);
        // The ends may have been blocked above. They are freed in the table and in the grid alike,
        // since the two must agree for the comparison to mean anything.
        blocked[hs][vs] = blocked[hg][vg] = false;
        MotionGrid_ClearCell(id, hs, vs);
        MotionGrid_ClearCell(id, hg, vg);
        const bool diagonal = round % 2 == 1;
        const int expected = StepsBetween(blocked, hs, vs, hg, vg, diagonal);
        const bool found =
            MotionGrid_Path(id, path, hs * 16 + 8, vs * 16 + 8, hg * 16 + 8, vg * 16 + 8, diagonal);
        ASSERT_EQ(found, expected >= 0) << "round " << round;
        if (!found) continue;
        const Points points = PointsOf(*path);
        // The start, the cells between, the goal: one point per step and one more. With diagonals a
        // diagonal step is also refused past a cell already reached, so the route may be longer
        // than the shortest diagonal one, never longer than the shortest straight one.
        const int steps = static_cast<int>(points.size()) - 1;
        if (diagonal) {
            // With both ends in one cell the expected distance is 0, but the route still has two
            // points, which counts as one step.
            EXPECT_GE(steps, std::max(expected, 1)) << "round " << round;
            EXPECT_LE(steps, std::max(StepsBetween(blocked, hs, vs, hg, vg, false), 1)) << "round " << round;
        } else {
            EXPECT_EQ(steps, std::max(expected, 1)) << "round " << round;
        }
        for (size_t i = 1; i < points.size(); ++i) {
            // Dividing by the cell size turns a centre back into its cell: 24 / 16 is 1.
            const int h0 = static_cast<int>(points[i - 1].first) / 16,
                      v0 = static_cast<int>(points[i - 1].second) / 16;
            const int h1 = static_cast<int>(points[i].first) / 16,
                      v1 = static_cast<int>(points[i].second) / 16;
            EXPECT_LE(std::abs(h1 - h0), 1);
            EXPECT_LE(std::abs(v1 - v0), 1);
            EXPECT_FALSE(blocked[h1][v1]);
            if (h1 != h0 && v1 != v0) {
                // On a diagonal move the two cells beside it are (h1, v0) and (h0, v1).
                EXPECT_TRUE(!blocked[h1][v0] && !blocked[h0][v1]) << "round " << round;
            }
        }
    }
    // The grid has only 24 * 17 = 408 cells, so none of the searches needs a larger queue.
    EXPECT_EQ(MotionGrid_QueueCapacity(), 4096);
}

TEST_F(Grid, TheSearchQueueGrowsForLargeGrids) {
    const int id = Make(200, 200);
    ASSERT_TRUE(MotionGrid_Path(id, path, 8, 8, 199 * 16 + 8, 199 * 16 + 8, true));
    // Corner to corner takes 199 diagonal steps, one point for each, and the start.
    EXPECT_EQ(path->GetNumber(), 200);
    EXPECT_GE(MotionGrid_QueueCapacity(), 4096);
}
} // namespace
