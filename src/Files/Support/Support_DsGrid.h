// The grid container: width x height script values, cell (x, y) at x + y x width, every cell
// holding a value (real 0 when fresh). Rectangles are given by two corners in any order and clipped
// to the grid; disks by a centre and a radius, their edge included. Every scan visits columns in
// increasing x and, within one, rows in increasing y: "first" means first in that order.
// Main thread only.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"

class IDsValueVisitor;

enum GridOperation : int {
    kGridSet = 1,
    kGridAdd = 2,
    kGridMultiply = 3,
};

// Set stores a copy; add joins two strings, sets when just one side is a string, else adds the
// numbers; multiply leaves strings alone, else multiplies. A string is a value whose kind word is 1.
void Grid_ApplyOp(int operation, ScriptValue& cell, const ScriptValue& value);

class CDS_Grid {
public:
    CDS_Grid(int width, int height);
    ~CDS_Grid();
    CDS_Grid(const CDS_Grid&) = delete;
    CDS_Grid& operator=(const CDS_Grid&) = delete;

    // Releases every cell; with both sizes above 0 every cell becomes real 0 (the storage reused when
    // large enough), else the storage goes. A negative size counts as 0.
    void SetSize(int width, int height);
    void Free() { SetSize(0, 0); }
    // Keeps the cells inside both sizes; new cells are real 0.
    void Resize(int width, int height);
    // Assigning a grid to itself changes nothing.
    void Assign(const CDS_Grid& other);
    // The caller keeps 0 <= x < width and 0 <= y < height.
    void SetCell(int x, int y, const ScriptValue& value);
    const ScriptValue& Cell(int x, int y) const { return cells_[x + static_cast<int64_t>(y) * width_]; }
    ScriptValue& Cell(int x, int y) { return cells_[x + static_cast<int64_t>(y) * width_]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Every cell receives a copy of the value.
    void Clear(const ScriptValue& value);

    // Contains, else false with "Grid %d, index out of bounds writing [%d,%d] - size is [%d,%d]\n" on
    // the output console (gridIndex names the grid).
    bool CheckCell(int gridIndex, int x, int y) const;
    // Outside the grid: the bounds line of CheckCell, and no change.
    void OperateAt(int gridIndex, int operation, int x, int y, const ScriptValue& value);
    void OperateRegion(int operation, int x1, int y1, int x2, int y2, const ScriptValue& value);
    void OperateDisk(int operation, double xm, double ym, double r, const ScriptValue& value);
    // The source's rectangle applied with its corner at (x, y); a region of a grid onto itself reads
    // every source cell before it is written.
    void OperateGridRegion(int operation, const CDS_Grid& source, int x1, int y1, int x2, int y2, int x,
                           int y);

    // Statistics and searches: the result's kind becomes real, from 0 (sum, mean, exists) or -1 (x, y).
    void GetSum(ScriptValue& out, int x1, int y1, int x2, int y2) const;
    // Only cells whose kind word is exactly real count.
    void GetMean(ScriptValue& out, int x1, int y1, int x2, int y2) const;
    void GetDiskSum(ScriptValue& out, double xm, double ym, double r) const;
    void GetDiskMean(ScriptValue& out, double xm, double ym, double r) const;
    // A copy of the best cell under CompareValues, the first among equals; out untouched when no cell
    // is scanned. Outside release mode a mix of strings and numbers is warned about (except for the
    // disk maximum).
    void GetMax(ScriptValue& out, int x1, int y1, int x2, int y2) const;
    void GetMin(ScriptValue& out, int x1, int y1, int x2, int y2) const;
    void GetDiskMax(ScriptValue& out, double xm, double ym, double r) const;
    void GetDiskMin(ScriptValue& out, double xm, double ym, double r) const;
    void ValueExists(ScriptValue& out, int x1, int y1, int x2, int y2, const ScriptValue& value) const;
    void ValueX(ScriptValue& out, int x1, int y1, int x2, int y2, const ScriptValue& value) const;
    void ValueY(ScriptValue& out, int x1, int y1, int x2, int y2, const ScriptValue& value) const;
    void ValueDiskExists(ScriptValue& out, double xm, double ym, double r, const ScriptValue& value) const;
    void ValueDiskX(ScriptValue& out, double xm, double ym, double r, const ScriptValue& value) const;
    void ValueDiskY(ScriptValue& out, double xm, double ym, double r, const ScriptValue& value) const;

    // Rows reordered by one column (direction +1 ascending, -1 descending); equal keys in any order.
    void Sort(int column, int direction);
    // 8 x width x height exchanges of two drawn cells.
    void Shuffle();

    // Header 602, width, height, then the cells column by column.
    char* WriteToString() const;
    // Headers 601 and 602; false, with the grid unchanged, for any other.
    bool ReadFromString(const char* text, bool legacy);
    void Mark(IDsValueVisitor& visitor) const;

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    // The clipped columns and rows of a rectangle or a disk's bounding box; empty when lo > hi.
    struct Span {
        int loX, hiX, loY, hiY;
    };
    Span Rectangle(int x1, int y1, int x2, int y2) const;
    Span DiskBounds(double xm, double ym, double r) const;
    // Calls visit(x, y) for the cells in scan order until it answers true.
    template <typename Visit>
    void ForRectangle(int x1, int y1, int x2, int y2, Visit visit) const;
    template <typename Visit>
    void ForDisk(double xm, double ym, double r, Visit visit) const;
    void ReleaseCells();

    ScriptValue* cells_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int64_t storage_ = 0; // cells the storage holds
};
