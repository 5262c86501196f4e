// The grid's cell operations: set, add and multiply on a cell, a rectangle, a disk or a region of
// another grid, filling, and sorting rows.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_ArrayStore.h"
#include "Files/Code/Code_Compare.h"
#include "Files/Support/Support_DsGridScan.h"
#include "Files/Support/Support_DsValues.h"
#include "Platform/MemoryManager.h"

namespace {
bool IsString(const ScriptValue& value) {
    return value.kind == VALUE_STRING;
}

// A string value without text counts as empty, so the copies in JoinStrings are skipped for it.
size_t TextLength(const ScriptValue& value) {
    const char* text = Value_GetStringText(value);
    return text ? std::strlen(text) : 0;
}

// The cell's text followed by the value's, without a limit; the value may be the cell itself.
void JoinStrings(ScriptValue& cell, const ScriptValue& value) {
    const size_t head = TextLength(cell);
    const size_t tail = TextLength(value);
    // The new text is complete before the cell gives up its old one, so a cell "ab" added to
    // itself reads both halves intact and becomes "abab".
    RefString* joined = RefString_Allocate(head + tail);
    if (head) std::memcpy(joined->text, Value_GetStringText(cell), head);
    if (tail) std::memcpy(joined->text + head, Value_GetStringText(value), tail);
    SetNewStringValue(cell, joined);
}

// Treats the value as a list of one argument, so numbers convert as they do for the builtins.
double Number(const ScriptValue& value) {
    return GetArgReal(&value, 0);
}
} // namespace

void Grid_ApplyOp(int operation, ScriptValue& cell, const ScriptValue& value) {
    switch (operation) {
    case kGridSet:
        AssignValue(cell, value);
        break;
    // "a" + "b" gives "ab", 5 + "b" gives "b", "a" + 2 gives 2, and 2 + 3 gives 5.
    case kGridAdd:
        if (IsString(cell) && IsString(value))
            JoinStrings(cell, value);
        else if (IsString(cell) || IsString(value))
            AssignValue(cell, value);
        else
            AssignValue(cell, MakeReal(Number(cell) + Number(value)));
        break;
    case kGridMultiply:
        if (!IsString(cell) && !IsString(value)) AssignValue(cell, MakeReal(Number(cell) * Number(value)));
        break;
    default:
        break;
    }
}

void CDS_Grid::Clear(const ScriptValue& value) {
    ScriptValue retained = RetainValue(value); // the value may be one of the cells
    // An empty grid passes -1 as a far corner, which clips to an empty span. Answering false keeps
    // the scan going to the end.
    ForRectangle(0, 0, width_ - 1, height_ - 1, [&](int x, int y) {
        AssignValue(Cell(x, y), retained);
        return false;
    });
    FreeValue(retained);
}

bool CDS_Grid::CheckCell(int gridIndex, int x, int y) const {
    if (Contains(x, y)) return true;
    OutputConsole->Output("Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n", gridIndex, x, y,
                          width_, height_);
    return false;
}

void CDS_Grid::OperateAt(int gridIndex, int operation, int x, int y, const ScriptValue& value) {
    if (CheckCell(gridIndex, x, y)) Grid_ApplyOp(operation, Cell(x, y), value);
}

void CDS_Grid::OperateRegion(int operation, int x1, int y1, int x2, int y2, const ScriptValue& value) {
    // The value may be a cell of the region. Adding a cell that holds 2 to a region starting at
    // itself would otherwise make it 4 and then add 4 to the rest.
    ScriptValue retained = RetainValue(value);
    ForRectangle(x1, y1, x2, y2, [&](int x, int y) {
        Grid_ApplyOp(operation, Cell(x, y), retained);
        return false;
    });
    FreeValue(retained);
}

void CDS_Grid::OperateDisk(int operation, double xm, double ym, double r, const ScriptValue& value) {
    // Retained for the same reason as in OperateRegion.
    ScriptValue retained = RetainValue(value);
    ForDisk(xm, ym, r, [&](int x, int y) {
        Grid_ApplyOp(operation, Cell(x, y), retained);
        return false;
    });
    FreeValue(retained);
}

void CDS_Grid::OperateGridRegion(int operation, const CDS_Grid& source, int x1, int y1, int x2, int y2, int x,
                                 int y) {
    // The source rectangle is clipped to the source first, and (x, y) then belongs to the clipped
    // corner, not to the one passed in.
    int loX = std::max(0, std::min(x1, x2));
    int hiX = std::min(source.width_ - 1, std::max(x1, x2));
    int loY = std::max(0, std::min(y1, y2));
    int hiY = std::min(source.height_ - 1, std::max(y1, y2));
    // Columns that would land left of the grid are dropped from the source: loX 1 with x -2
    // becomes loX 3 with x 0.
    if (x < 0) {
        loX -= x;
        x = 0;
    }
    if (y < 0) {
        loY -= y;
        y = 0;
    }
    // The right end is cut to what fits: in a grid 5 wide, columns 0 to 4 placed at x 3 keep 0 and
    // 1. The sum is taken in 64 bits because a large x would overflow an int. A range left empty
    // makes the loops below do nothing.
    if (static_cast<int64_t>(hiX) - loX + x > width_ - 1) hiX = width_ - 1 - x + loX;
    if (static_cast<int64_t>(hiY) - loY + y > height_ - 1) hiY = height_ - 1 - y + loY;
    // From the far end when the destination lies past the source, so that a region of one grid
    // copied onto itself reads each cell before it is written.
    const bool downX = loX < x;
    // Moving columns 0 to 2 to x 1 copies 2 to 3, 1 to 2, then 0 to 1; going upwards would spread
    // column 0 over all of them. The row direction matters when the columns stay in place, because
    // then reads and writes share a column.
    const bool downY = loY < y;
    for (int i = 0; i <= hiX - loX; ++i) {
        const int sx = downX ? hiX - i : loX + i;
        for (int j = 0; j <= hiY - loY; ++j) {
            const int sy = downY ? hiY - j : loY + j;
            const int dx = x + sx - loX;
            const int dy = y + sy - loY;
            if (Contains(dx, dy) && source.Contains(sx, sy))
                Grid_ApplyOp(operation, Cell(dx, dy), source.Cell(sx, sy));
        }
    }
}

// Sorts the row numbers by the column's cells (CompareValues need not be a consistent order, so the
// quicksort checks every bound itself), then writes the rows back in that order, moved as they are.
void CDS_Grid::Sort(int column, int direction) {
    if (column < 0 || column >= width_ || height_ <= 1) return;
    const double precision = DS_GetPrecision();
    std::vector<int> rows(static_cast<size_t>(height_));
    for (int i = 0; i < height_; ++i)
        rows[i] = i;
    // A direction of -1 flips the sign of the comparison and so the order.
    const auto before = [&](int a, int b) {
        return CompareValues(Cell(column, a), Cell(column, b), precision) * direction < 0;
    };
    struct Range {
        int lo, hi;
    };
    // Ranges wait in a list instead of on the call stack, so an uneven split cannot exhaust the
    // stack.
    std::vector<Range> pending{{0, height_ - 1}};
    while (!pending.empty()) {
        const Range range = pending.back();
        pending.pop_back();
        if (range.lo >= range.hi) continue;
        // The middle row is the pivot, which splits rows already in order evenly; it is parked at
        // the end while the others are partitioned.
        std::swap(rows[range.lo + (range.hi - range.lo) / 2], rows[range.hi]);
        const int pivot = rows[range.hi];
        int store = range.lo;
        for (int i = range.lo; i < range.hi; ++i)
            if (before(rows[i], pivot)) std::swap(rows[i], rows[store++]);
        // The pivot is now in its final place and belongs to neither new range. Both are therefore
        // shorter than this one, and the loop ends even if the comparisons contradict each other.
        std::swap(rows[store], rows[range.hi]);
        pending.push_back({range.lo, store - 1});
        pending.push_back({store + 1, range.hi});
    }
    const size_t rowBytes = static_cast<size_t>(width_) * sizeof(ScriptValue);
    // Rows are written over one another below, so they are read from a copy of the whole grid.
    std::vector<ScriptValue> old(cells_, cells_ + static_cast<int64_t>(width_) * height_);
    for (int i = 0; i < height_; ++i) {
        ScriptValue* to = &Cell(0, i);
        // rows[i] is the old number of the row that goes to i: keys 3, 1, 2 ascending give rows 1,
        // 2, 0, so old row 1 is written to row 0.
        const ScriptValue* from = old.data() + static_cast<int64_t>(rows[i]) * width_;
        std::memcpy(static_cast<void*>(to), from, rowBytes);
        // Passes the address the row had in cells_, not its address in the copy, because the
        // owners being followed were known by their place in the grid.
        FollowMovedOwners(to, width_, reinterpret_cast<uintptr_t>(cells_ + (from - old.data())));
    }
}
