// The grid's statistics and value searches over rectangles and disks.
#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Compare.h"
#include "Files/Run/Run_State.h"
#include "Files/Support/Support_DsGridScan.h"
#include "Files/Support/Support_DsValues.h"

namespace {
// The old value is released first, since the plain assignment would drop it. Callers finish
// scanning before this, so nothing they still read is lost.
void SetReal(ScriptValue& out, double real) {
    FreeValue(out);
    out = MakeReal(real);
}

// The cell of an exactly real kind word (no marks) adds to a mean or a disk sum.
bool IsPlainReal(const ScriptValue& value) {
    return value.kind == VALUE_REAL;
}

struct Mean {
    double sum = 0;
    int count = 0;
    // Skipped cells count in neither the sum nor the number: 2, "a", 4 gives 6 / 2 = 3.
    void Add(const ScriptValue& cell) {
        if (!IsPlainReal(cell)) return;
        sum += cell.real;
        ++count;
    }
    // With nothing counted the mean is 0, not a division by zero.
    double Value() const { return count ? sum / count : 0; }
};

// The best cell so far: a maximum takes a later cell that compares greater, a minimum one that
// compares less; ties keep the earlier. A mix of strings and other values is noted.
class Best {
public:
    // Precision and debug mode are read once, so one scan uses the same settings throughout.
    explicit Best(bool maximum)
        : maximum_(maximum), precision_(DS_GetPrecision()), warn_(Run_State().debugMode) {}
    void Consider(const ScriptValue& cell) {
        if (!best_) {
            best_ = &cell;
            return;
        }
        // Testing against the best alone finds every mix: until the first cell of the other sort
        // arrives, all earlier cells, the best among them, are of one sort. Kinds other than
        // string count as one sort here.
        if (warn_ && ((best_->kind == VALUE_STRING) != (cell.kind == VALUE_STRING))) mixed_ = true;
        const int r = CompareValues(*best_, cell, precision_);
        // The best is the left operand, so a negative result means the new cell is greater: 5 then
        // 7 moves a maximum to 7. Strict tests are what keep the earlier cell on a tie.
        if (maximum_ ? r < 0 : r > 0) best_ = &cell;
    }
    // Out untouched when nothing was scanned; the warning, when one is given, on the output console.
    void Deliver(ScriptValue& out, const char* warning) const {
        if (!best_) return;
        if (mixed_ && warning)
            OutputConsole->Output("Warning:: %s called on grid with mix of strings and numerical values\n",
                                  warning);
        AssignValue(out, *best_);
    }

private:
    bool maximum_;
    double precision_;
    bool warn_;
    bool mixed_ = false;
    // Points into the grid's own cells and owns nothing, so the grid must not change between
    // Consider and Deliver.
    const ScriptValue* best_ = nullptr;
};
} // namespace

void CDS_Grid::GetSum(ScriptValue& out, int x1, int y1, int x2, int y2) const {
    double sum = 0;
    ForRectangle(x1, y1, x2, y2, [&](int x, int y) {
        // Every cell goes through GetArgReal here, whereas GetMean passes over cells that are not
        // plain reals; the two can therefore cover different cells of one rectangle.
        sum += GetArgReal(&Cell(x, y), 0);
        return false;
    });
    SetReal(out, sum);
}

void CDS_Grid::GetMean(ScriptValue& out, int x1, int y1, int x2, int y2) const {
    Mean mean;
    ForRectangle(x1, y1, x2, y2, [&](int x, int y) {
        mean.Add(Cell(x, y));
        return false;
    });
    SetReal(out, mean.Value());
}

// Uses Mean for its filter and reads just the sum, so it agrees with GetDiskMean on which cells
// count, and not with GetSum.
void CDS_Grid::GetDiskSum(ScriptValue& out, double xm, double ym, double r) const {
    Mean mean;
    ForDisk(xm, ym, r, [&](int x, int y) {
        mean.Add(Cell(x, y));
        return false;
    });
    SetReal(out, mean.sum);
}

void CDS_Grid::GetDiskMean(ScriptValue& out, double xm, double ym, double r) const {
    Mean mean;
    ForDisk(xm, ym, r, [&](int x, int y) {
        mean.Add(Cell(x, y));
        return false;
    });
    SetReal(out, mean.Value());
}

void CDS_Grid::GetMax(ScriptValue& out, int x1, int y1, int x2, int y2) const {
    Best best(true);
    ForRectangle(x1, y1, x2, y2, [&](int x, int y) {
        best.Consider(Cell(x, y));
        return false;
    });
    best.Deliver(out, "ds_grid_get_max");
}

void CDS_Grid::GetMin(ScriptValue& out, int x1, int y1, int x2, int y2) const {
    Best best(false);
    ForRectangle(x1, y1, x2, y2, [&](int x, int y) {
        best.Consider(Cell(x, y));
        return false;
    });
    best.Deliver(out, "ds_grid_get_min");
}

void CDS_Grid::GetDiskMax(ScriptValue& out, double xm, double ym, double r) const {
    Best best(true);
    ForDisk(xm, ym, r, [&](int x, int y) {
        best.Consider(Cell(x, y));
        return false;
    });
    // The null name silences the warning; the mix is still tracked.
    best.Deliver(out, nullptr);
}

void CDS_Grid::GetDiskMin(ScriptValue& out, double xm, double ym, double r) const {
    Best best(false);
    ForDisk(xm, ym, r, [&](int x, int y) {
        best.Consider(Cell(x, y));
        return false;
    });
    best.Deliver(out, "ds_grid_get_disk_min");
}

namespace {
// What a search answers: 1 or 0 for exists, the first match's x or y (-1 for none).
enum class Answer { kExists, kX, kY };

// The scan is passed in by the caller, so one search serves rectangles and disks, and the private
// scan functions are called from inside the members. The scan must hand each cell to the callback
// and stop when it answers true.
template <typename Scan>
void Search(ScriptValue& out, Answer answer, const ScriptValue& value, Scan scan) {
    const double precision = DS_GetPrecision();
    // Preset to the answer for no match; -1 cannot be a real position.
    double result = answer == Answer::kExists ? 0 : -1;
    scan([&](int x, int y, const ScriptValue& cell) {
        if (CompareValues(cell, value, precision) != 0) return false;
        // Columns come before rows in the scan, so with matches at (2, 0) and (1, 3) the first is
        // (1, 3): x is 1 and y is 3.
        result = answer == Answer::kExists ? 1 : (answer == Answer::kX ? x : y);
        return true;
    });
    SetReal(out, result);
}
} // namespace

void CDS_Grid::ValueExists(ScriptValue& out, int x1, int y1, int x2, int y2, const ScriptValue& value) const {
    Search(out, Answer::kExists, value, [&](auto found) {
        ForRectangle(x1, y1, x2, y2, [&](int x, int y) { return found(x, y, Cell(x, y)); });
    });
}

void CDS_Grid::ValueX(ScriptValue& out, int x1, int y1, int x2, int y2, const ScriptValue& value) const {
    Search(out, Answer::kX, value, [&](auto found) {
        ForRectangle(x1, y1, x2, y2, [&](int x, int y) { return found(x, y, Cell(x, y)); });
    });
}

// Scans anew in the same order as ValueX, so on an unchanged grid, with the same arguments, both
// describe the same cell.
void CDS_Grid::ValueY(ScriptValue& out, int x1, int y1, int x2, int y2, const ScriptValue& value) const {
    Search(out, Answer::kY, value, [&](auto found) {
        ForRectangle(x1, y1, x2, y2, [&](int x, int y) { return found(x, y, Cell(x, y)); });
    });
}

// The distance is measured to a cell's integer coordinates: centre (2, 2) with radius 1 tests five
// cells, the centre and its four direct neighbours, if the grid holds them.
void CDS_Grid::ValueDiskExists(ScriptValue& out, double xm, double ym, double r,
                               const ScriptValue& value) const {
    Search(out, Answer::kExists, value,
           [&](auto found) { ForDisk(xm, ym, r, [&](int x, int y) { return found(x, y, Cell(x, y)); }); });
}

void CDS_Grid::ValueDiskX(ScriptValue& out, double xm, double ym, double r, const ScriptValue& value) const {
    Search(out, Answer::kX, value,
           [&](auto found) { ForDisk(xm, ym, r, [&](int x, int y) { return found(x, y, Cell(x, y)); }); });
}

// Pairs with ValueDiskX as ValueY does with ValueX; a disk that covers no cell gives -1 in both.
void CDS_Grid::ValueDiskY(ScriptValue& out, double xm, double ym, double r, const ScriptValue& value) const {
    Search(out, Answer::kY, value,
           [&](auto found) { ForDisk(xm, ym, r, [&](int x, int y) { return found(x, y, Cell(x, y)); }); });
}
