#include <gtest/gtest.h>

#include "Files/Support/Support_Data_Structures.h"

namespace {
TEST(DsGrid, SlotsAreReusedLowestFirstAndCellsStartAtZero) {
    EXPECT_EQ(DS_NewGrid(2, 3), 0);
    EXPECT_EQ(DS_NewGrid(1, 1), 1);
    EXPECT_EQ(DS_NewGrid(1, 1), 2);
    EXPECT_TRUE(DS_Grids().Destroy(1));
    EXPECT_FALSE(DS_Grids().Destroy(1));
    EXPECT_EQ(DS_GetGrid(1), nullptr);
    EXPECT_EQ(DS_NewGrid(4, 4), 1);
    int count = 0;
    CDS_Grid** table = DS_GetGridTable(&count);
    EXPECT_EQ(count, 3);
    CDS_Grid& grid = *table[0];
    EXPECT_EQ(grid.Width(), 2);
    EXPECT_EQ(grid.Height(), 3);
    EXPECT_EQ(grid.Cell(1, 2).real, 0);
    ScriptValue text = MakeString("cell");
    grid.SetCell(1, 2, text);
    ClearValue(text);
    EXPECT_STREQ(Value_GetStringText(grid.Cell(1, 2)), "cell") << "the grid keeps its own reference";
    grid.SetCell(1, 2, MakeReal(5));
    EXPECT_EQ(grid.Cell(1, 2).real, 5);
    EXPECT_EQ(DS_GetGrid(-1), nullptr);
    EXPECT_EQ(DS_GetGrid(3), nullptr);
    DS_FreeAll();
    EXPECT_EQ(DS_GetGrid(0), nullptr);
}
} // namespace
