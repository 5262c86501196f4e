/*
 * Drives CDS_Grid both through the slot table behind DS_NewGrid and as plain local objects, and
 * compares cells, scan results, console text and serialized text with worked values. The grids are
 * mostly filled by Number, whose cell values encode their own coordinates, so a wrong cell shows
 * up in a sum or in a Row string. Real runs the rectangle queries that write a number into an out
 * value. Grid slots, the console and the random generator live outside a single grid, so tests
 * that touch them free the slots, capture the console for a scope, or seed first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Files/Base/Random.h"
#include "Files/Run/Run_State.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/CapturingConsole.h"
#include "support/Containers.h"

namespace {
TEST(DsGrid, SlotsAreReusedLowestFirstAndCellsStartAtZero) {
    // These exact indices need an empty grid table at the start of the test, because a new grid
    // takes the lowest free slot.
    EXPECT_EQ(DS_NewGrid(2, 3), 0);
    EXPECT_EQ(DS_NewGrid(1, 1), 1);
    EXPECT_EQ(DS_NewGrid(1, 1), 2);
    EXPECT_TRUE(DS_Grids().Destroy(1));
    // Slot 1 is already empty here, so a second Destroy reports false instead of failing harder.
    EXPECT_FALSE(DS_Grids().Destroy(1));
    EXPECT_EQ(DS_GetGrid(1), nullptr);
    EXPECT_EQ(DS_NewGrid(4, 4), 1);
    int count = 0;
    CDS_Grid** table = DS_GetGridTable(&count);
    // The table length counts slots up to the highest one in use: 0, 1 and 2 give 3.
    EXPECT_EQ(count, 3);
    CDS_Grid& grid = *table[0];
    EXPECT_EQ(grid.Width(), 2);
    EXPECT_EQ(grid.Height(), 3);
    EXPECT_EQ(grid.Cell(1, 2).real, 0);
    ScriptValue text = MakeString("cell");
    grid.SetCell(1, 2, text);
    // This drops the test's own reference, so the text read next can survive only through the one
    // the grid took in SetCell.
    ClearValue(text);
    EXPECT_STREQ(Value_GetStringText(grid.Cell(1, 2)), "cell") << "the grid keeps its own reference";
    grid.SetCell(1, 2, MakeReal(5));
    EXPECT_EQ(grid.Cell(1, 2).real, 5);
    EXPECT_EQ(DS_GetGrid(-1), nullptr);
    EXPECT_EQ(DS_GetGrid(3), nullptr);
    // The reference named grid points into slot 0, so it must not be used after this call.
    DS_FreeAll();
    EXPECT_EQ(DS_GetGrid(0), nullptr);
}

using tarn::test::CapturingConsole;
using tarn::test::Describe;
using tarn::test::ScopedConsole;
using tarn::test::TakeText;
using tarn::test::Values;

// A grid whose cell (x, y) holds the real 10 x + y.
void Number(CDS_Grid& grid) {
    // With y below 10 each value names one cell: 23 can only be column 2, row 3. Calling it again
    // restores a grid that a test has changed.
    for (int x = 0; x < grid.Width(); ++x)
        for (int y = 0; y < grid.Height(); ++y)
            grid.SetCell(x, y, MakeReal(10 * x + y));
}

// Cells are joined by single spaces with none in front, so a row reads like "0 10 20". Describe
// keeps kinds apart: strings come quoted and an int32 gets an i prefix.
std::string Row(const CDS_Grid& grid, int y) {
    std::string row;
    for (int x = 0; x < grid.Width(); ++x)
        row += (x ? " " : "") + Describe(grid.Cell(x, y));
    return row;
}

// Taking the query as a member pointer lets one helper serve GetSum and GetMean, which share this
// signature. It returns the real field without looking at the kind, so it suits queries that
// produce a number.
double Real(void (CDS_Grid::*get)(ScriptValue&, int, int, int, int) const, const CDS_Grid& grid, int x1,
            int y1, int x2, int y2) {
    ScriptValue out = MakeUndefined();
    (grid.*get)(out, x1, y1, x2, y2);
    return out.real;
}

TEST(DsGrid, RectanglesAndDisks) {
    CDS_Grid grid(5, 5);
    Number(grid);
    // The corners may come in either order, so (3,3)-(0,0) has to be the same rectangle as
    // (0,0)-(3,3).
    EXPECT_EQ(Real(&CDS_Grid::GetSum, grid, 3, 3, 0, 0), Real(&CDS_Grid::GetSum, grid, 0, 0, 3, 3));
    // Both corners are inclusive, giving 4 x 4 cells: the tens add up to 10 * (0+1+2+3) * 4 = 240
    // and the units to (0+1+2+3) * 4 = 24.
    EXPECT_EQ(Real(&CDS_Grid::GetSum, grid, 0, 0, 3, 3), 264);
    EXPECT_EQ(Real(&CDS_Grid::GetSum, grid, 7, 7, 9, 9), 0) << "outside the grid";
    EXPECT_EQ(Real(&CDS_Grid::GetSum, grid, -5, 4, 99, 4), 4 + 14 + 24 + 34 + 44) << "clipped";

    struct Disk {
        double r;
        std::vector<std::pair<int, int>> cells; // in scan order
    };
    // A cell belongs to the disk when its squared distance from the centre is within r squared.
    // The diagonal neighbours lie at 1+1 = 2, outside 1 but inside 1.5 * 1.5 = 2.25, so the count
    // goes from 5 to 9 cells.
    const Disk disks[] = {
        {1, {{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}}},
        {1.5, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}}},
    };
    for (const Disk& disk : disks) {
        SCOPED_TRACE(disk.r);
        CDS_Grid marks(5, 5);
        // Adding 1 to zeroed cells also catches double visits: a cell touched twice would hold 2
        // and be missing from the covered list.
        marks.OperateDisk(kGridAdd, 2, 2, disk.r, MakeReal(1));
        std::vector<std::pair<int, int>> covered;
        // Columns form the outer loop so that the pairs come out in the order the expected lists
        // are written in.
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if (marks.Cell(x, y).real == 1) covered.push_back({x, y});
        EXPECT_EQ(covered, disk.cells);
        ScriptValue out = MakeUndefined();
        // The value 21 sits at (2, 1), which both disks cover, so the column reported is 2.
        grid.ValueDiskX(out, 2, 2, disk.r, MakeReal(21));
        EXPECT_EQ(out.real, 2);
    }
    ScriptValue out = MakeUndefined();
    // Squaring 1e300 overflows a double, and the radius is far beyond any int, so the bounds have
    // to be limited to the grid before they are used as indices. The sum is that of the full grid,
    // 550.
    grid.GetDiskSum(out, 0, 0, 1e300);
    EXPECT_EQ(out.real, Real(&CDS_Grid::GetSum, grid, 0, 0, 4, 4)) << "a huge radius stays on the grid";
    // Comparisons with NaN are false, so a NaN centre needs a defined result: no cell is covered
    // and the sum is 0.
    grid.GetDiskSum(out, std::nan(""), 0, 1);
    EXPECT_EQ(out.real, 0);
}

TEST(DsGrid, CellOperations) {
    Values values;
    CDS_Grid grid(2, 2);
    grid.SetCell(0, 0, values.Text("a"));
    // Adding a string to a string joins them, with the operand at the end: 'a' and 'b' give 'ab'.
    grid.OperateAt(0, kGridAdd, 0, 0, values.Text("b"));
    EXPECT_EQ(Describe(grid.Cell(0, 0)), "'ab'");
    grid.OperateAt(0, kGridAdd, 0, 0, MakeReal(1));
    EXPECT_EQ(Describe(grid.Cell(0, 0)), "1") << "a number onto a string sets";
    grid.SetCell(1, 0, values.Text("s"));
    // Multiplying has no meaning for a string cell, so the cell keeps its text instead of becoming
    // a number.
    grid.OperateAt(0, kGridMultiply, 1, 0, MakeReal(3));
    EXPECT_EQ(Describe(grid.Cell(1, 0)), "'s'");
    // The bottom row has not been written yet, so it starts at 0 and becomes 2; the next call
    // multiplies that row alone, 2 * 4 = 8.
    grid.OperateRegion(kGridAdd, 0, 0, 1, 1, MakeReal(2));
    EXPECT_EQ(Row(grid, 1), "2 2");
    grid.OperateRegion(kGridMultiply, 0, 1, 1, 1, MakeReal(4));
    EXPECT_EQ(Row(grid, 1), "8 8");
    // Joining has no length limit.
    const std::string long_(1500, 'x');
    grid.SetCell(0, 1, values.Text(long_.c_str()));
    // The operand is the target cell's own value, so the old text must be read in full before it
    // is released. The result is 3000 characters long.
    grid.OperateAt(0, kGridAdd, 0, 1, grid.Cell(0, 1));
    EXPECT_EQ(std::string(Value_GetStringText(grid.Cell(0, 1))), long_ + long_);

    CapturingConsole output;
    const ScopedConsole capture(OutputConsole, output);
    // The leading 7 is just the number printed in the message, since this grid is a local object
    // in no slot. Column 2 is one past the end of a grid two columns wide, so nothing is written.
    grid.OperateAt(7, kGridSet, 2, 0, MakeReal(5));
    EXPECT_EQ(output.Text(), "Grid 7, index out of bounds writing [2,0] - size is [2,2]\n");
    // Clear fills the cells with the given value and keeps the size; it does not empty the grid.
    grid.Clear(MakeReal(9));
    EXPECT_EQ(Row(grid, 0) + " " + Row(grid, 1), "9 9 9 9");
}

TEST(DsGrid, StatisticsAndSearches) {
    Values values;
    CDS_Grid grid(3, 1);
    grid.SetCell(0, 0, MakeReal(2));
    grid.SetCell(1, 0, MakeReal(4));
    grid.SetCell(2, 0, values.Text("10"));
    // The mean leaves the string out of both the total and the divisor: (2 + 4) / 2 = 3. The sum
    // below converts it instead: 2 + 4 + 10 = 16.
    EXPECT_EQ(Real(&CDS_Grid::GetMean, grid, 0, 0, 2, 0), 3) << "the string is not counted";
    EXPECT_EQ(Real(&CDS_Grid::GetSum, grid, 0, 0, 2, 0), 16) << "the string read as a number";

    CapturingConsole output;
    const ScopedConsole capture(OutputConsole, output);
    ScriptValue out = MakeUndefined();
    grid.GetMax(out, 0, 0, 2, 0);
    EXPECT_EQ(Describe(out), "'10'") << "every string is above every number";
    // Comparing the whole list of lines also shows that the warning comes once per call, not once
    // per mixed pair of cells.
    EXPECT_EQ(output.Lines(),
              (std::vector<std::string>{
                  "Warning:: ds_grid_get_max called on grid with mix of strings and numerical values\n"}));
    output.Clear();
    grid.GetMin(out, 0, 0, 2, 0);
    EXPECT_EQ(Describe(out), "2");
    EXPECT_EQ(output.Text(),
              "Warning:: ds_grid_get_min called on grid with mix of strings and numerical values\n");
    output.Clear();
    // A radius of 1 around the middle cell covers all three cells, so this scan does meet both
    // kinds.
    grid.GetDiskMax(out, 1, 0, 1);
    EXPECT_EQ(output.Text(), "") << "the disk maximum gives no warning";
    grid.GetDiskMin(out, 1, 0, 1);
    EXPECT_NE(output.Text().find("ds_grid_get_disk_min"), std::string::npos);
    output.Clear();
    // The switch is kept outside the grid, so it is set back to true right after the call it is
    // meant for.
    SetReleaseMode(false);
    grid.GetMax(out, 0, 0, 2, 0);
    SetReleaseMode(true);
    EXPECT_EQ(output.Text(), "") << "release mode: no warning";

    // The real 5 comes before the int32 5, which Describe would print as "i5". Getting "5" shows
    // that a later equal value does not replace the one already found.
    CDS_Grid ties(3, 1);
    ties.SetCell(0, 0, MakeReal(1));
    ties.SetCell(1, 0, MakeReal(5));
    ties.SetCell(2, 0, MakeInt32(5));
    ties.GetMax(out, 0, 0, 2, 0);
    EXPECT_EQ(Describe(out), "5") << "the first of equals";
    ScriptValue kept = MakeReal(-7);
    // The rectangle misses the grid entirely. Unlike GetSum, which writes 0 in that case, GetMax
    // leaves the out value as it was, so callers must give it a start value.
    ties.GetMax(kept, 5, 5, 6, 6);
    EXPECT_EQ(kept.real, -7) << "nothing scanned: untouched";
    FreeValue(out);

    // The two matches are placed so that the scan order decides: going down each column finds (1,
    // 3) first, while going along the rows would find (2, 0). ValueX and ValueY must describe the
    // same cell, hence 1 and 3.
    CDS_Grid search(3, 4);
    search.SetCell(2, 0, MakeReal(8));
    search.SetCell(1, 3, MakeReal(8));
    search.ValueX(out, 0, 0, 2, 3, MakeReal(8));
    EXPECT_EQ(out.real, 1) << "columns first";
    search.ValueY(out, 0, 0, 2, 3, MakeReal(8));
    EXPECT_EQ(out.real, 3);
    search.ValueExists(out, 0, 0, 0, 3, MakeReal(8));
    EXPECT_EQ(out.real, 0);
    // Column 0 holds no 8, and -1 marks that, since 0 would be a valid column.
    search.ValueX(out, 0, 0, 0, 3, MakeReal(8));
    EXPECT_EQ(out.real, -1);
    // A disk of radius 0 still covers its centre cell.
    search.ValueDiskExists(out, 2, 0, 0, MakeReal(8));
    EXPECT_EQ(out.real, 1);
}

TEST(DsGrid, RegionsResizeSortAndShuffle) {
    CDS_Grid grid(5, 1);
    Number(grid);
    // Columns 0 to 2 land on 1 to 3 of the same grid. Copying from the left would read cells
    // already overwritten and give 0 0 0 0 40.
    grid.OperateGridRegion(kGridSet, grid, 0, 0, 2, 0, 1, 0);
    EXPECT_EQ(Row(grid, 0), "0 0 10 20 40") << "copied from the right onto itself";
    Number(grid);
    CDS_Grid target(3, 1);
    // The source columns 0, 1, 2 aim at -1, 0, 1. The first is dropped, the others keep their
    // offset, and column 2 of the target stays 0.
    target.OperateGridRegion(kGridSet, grid, 0, 0, 2, 0, -1, 0);
    EXPECT_EQ(Row(target, 0), "10 20 0") << "a destination at -1 cuts the first column";
    // Column 0 keeps its 10 from the step before, since the copy starts at 1; source columns 2 to
    // 4 fall past the right edge.
    target.OperateGridRegion(kGridSet, grid, 0, 0, 4, 0, 1, 0);
    EXPECT_EQ(Row(target, 0), "10 0 10") << "clipped to the destination";

    CDS_Grid square(3, 3);
    Number(square);
    // Narrowing and lengthening at once: cells inside both sizes keep their coordinates, and the
    // new row 3 starts at 0.
    square.Resize(2, 4);
    EXPECT_EQ(square.Width(), 2);
    EXPECT_EQ(Row(square, 0) + "|" + Row(square, 2) + "|" + Row(square, 3), "0 10|2 12|0 0");

    CDS_Grid rows(2, 4);
    // Column 0 records the original row number and column 1 the sort key, so the output shows
    // whether whole rows move together.
    const double keys[] = {3, 1, 4, 2};
    for (int y = 0; y < 4; ++y) {
        rows.SetCell(0, y, MakeReal(y));
        rows.SetCell(1, y, MakeReal(keys[y]));
    }
    rows.Sort(1, 1);
    EXPECT_EQ(Row(rows, 0) + "|" + Row(rows, 1) + "|" + Row(rows, 2) + "|" + Row(rows, 3), "1 1|3 2|0 3|2 4");
    rows.Sort(1, -1);
    EXPECT_EQ(Row(rows, 0), "2 4");
    rows.Sort(5, 1); // no such column
    EXPECT_EQ(Row(rows, 0), "2 4");

    CDS_Grid shuffled(3, 2);
    Number(shuffled);
    std::vector<double> model = {0, 10, 20, 1, 11, 21}; // row-major
    Random_Seed(12);
    // The model makes 8 exchanges per cell, 8 * 6 = 48, and draws x1, x2, y1, y2 in that order.
    // Shuffle must use the same number and order of draws, or the two end up different.
    for (int n = 0; n < 48; ++n) {
        const int x1 = Random_Int(3), x2 = Random_Int(3), y1 = Random_Int(2), y2 = Random_Int(2);
        std::swap(model[static_cast<size_t>(x1 + 3 * y1)], model[static_cast<size_t>(x2 + 3 * y2)]);
    }
    Random_Seed(12);
    shuffled.Shuffle();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(shuffled.Cell(i % 3, i / 3).real, model[static_cast<size_t>(i)]);

    // A grid without columns still keeps its height, and the operations below must cope with
    // having no cells.
    CDS_Grid none(0, 5);
    EXPECT_EQ(none.Width(), 0);
    EXPECT_EQ(none.Height(), 5);
    EXPECT_EQ(Real(&CDS_Grid::GetSum, none, 0, 0, 9, 9), 0);
    none.Shuffle();
    none.Assign(none);
    square.Assign(square);
    EXPECT_EQ(Row(square, 2), "2 12") << "assigning a grid to itself keeps it";
}

TEST(DsGrid, TextForms) {
    CDS_Grid grid(2, 1);
    grid.SetCell(0, 0, MakeReal(1));
    grid.SetCell(1, 0, MakeReal(2));
    const std::string text = TakeText(grid.WriteToString());
    EXPECT_EQ(text, "5A0200000200000001000000"
                    "00000000000000000000F03F"
                    "000000000000000000000040");
    // Two rows and two columns are needed to tell the cell order apart: the second value written
    // is 1 from (0, 1), where row order would give 10 from (1, 0).
    CDS_Grid columns(2, 2);
    Number(columns);
    const std::string columnText = TakeText(columns.WriteToString());
    EXPECT_EQ(columnText.substr(24, 24), "00000000"
                                         "0000000000000000")
        << "(0, 0) first";
    EXPECT_EQ(columnText.substr(48, 24), "00000000"
                                         "000000000000F03F")
        << "then (0, 1): column by column";
    CDS_Grid back(1, 1);
    // Reading replaces the size too: a 1 x 1 grid becomes 2 x 2.
    ASSERT_TRUE(back.ReadFromString(columnText.c_str(), false));
    EXPECT_EQ(Row(back, 0) + "|" + Row(back, 1), "0 10|1 11");
    ASSERT_TRUE(back.ReadFromString("59020000010000000100000000000000"
                                    "0000000000001440",
                                    false));
    EXPECT_EQ(Row(back, 0), "5") << "the older header";
    // A header that is not a grid's makes the read fail before anything changes, so the 5 read
    // earlier is still there.
    EXPECT_FALSE(back.ReadFromString("2E01000000000000", false));
    EXPECT_EQ(Row(back, 0), "5");
    ASSERT_TRUE(back.ReadFromString("5A020000FFFFFF7FFFFFFF7F", false)) << "sizes no text can hold";
    EXPECT_EQ(back.Width() * back.Height(), 0);
    ASSERT_TRUE(back.ReadFromString("5A020000FEFFFFFF03000000", false));
    EXPECT_EQ(back.Width(), 0);
    // A grid two billion columns wide without rows holds no cells: nothing walks its columns.
    ASSERT_TRUE(back.ReadFromString("5A020000FFFFFF7F00000000", false));
    EXPECT_EQ(back.Width(), 0x7FFFFFFF);
    EXPECT_EQ(TakeText(back.WriteToString()), "5A020000FFFFFF7F00000000");
    ScriptValue sum = MakeUndefined();
    // The right corner is the largest int, so a loop limit computed as x2 + 1 would overflow. With
    // no rows the answer must be 0 without visiting the columns.
    back.GetSum(sum, 0, 0, 0x7FFFFFFF, 5);
    EXPECT_EQ(sum.real, 0);
}

} // namespace
