// The motion-planning grid: a rectangle of the room divided into cells that the game marks as
// blocked (by hand or from instances), and the breadth-first search for a shortest route between
// two cells, written into a path. Grids live in a table; a grid's id is its slot. An id outside the
// table or naming an empty slot makes every operation do nothing (GetCell answers -1, Path false).
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Platform/MemoryManager.h"

class CPath;

inline constexpr int32_t kCellFree = 0;
inline constexpr int32_t kCellBlocked = -1;

class CGrid {
public:
    // The caller has checked the sizes (MotionGrid_Create).
    CGrid(int left, int top, int columns, int rows, int cellWidth, int cellHeight);
    virtual ~CGrid() = default;

    void ClearAll();
    // Cells outside the grid are ignored; GetCell answers -1 for them.
    void ClearCell(int h, int v);
    void AddCell(int h, int v);
    int32_t GetCell(int h, int v) const;
    // The cells a rectangle of room pixels touches, clipped to the grid.
    void ClearRectangle(int x1, int y1, int x2, int y2);
    void AddRectangle(int x1, int y1, int x2, int y2);
    // The cells under the instance's box; with precise only those its mask meets.
    void AddInstance(CInstance* instance, bool precise);
    // A shortest route from the start to the goal (room pixels) into the path: the start, the
    // centres of the cells in between, the goal. False (the path untouched) when an end lies outside
    // the grid or on a blocked cell, or when no route exists.
    bool FindPath(CPath* path, int xs, int ys, int xg, int yg, bool allowDiagonal);
    // Every cell as a rectangle from its corner to the next cell's corner: red when blocked, dark
    // green when free.
    using DrawRectangle = void (*)(float x1, float y1, float x2, float y2, int colour, void* context);
    void Draw(DrawRectangle draw, void* context) const;

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }

private:
    int64_t Index(int h, int v) const { return static_cast<int64_t>(h) * rows_ + v; }
    bool Inside(int h, int v) const { return h >= 0 && h < columns_ && v >= 0 && v < rows_; }
    bool IsFreeCell(int h, int v) const { return Inside(h, v) && cells_[Index(h, v)] == kCellFree; }
    // The column and row ranges of a rectangle, clipped (an empty one has h1 > h2 or v1 > v2).
    struct CellRange {
        int h1, v1, h2, v2;
    };
    CellRange RangeOf(int64_t x1, int64_t y1, int64_t x2, int64_t y2) const;
    void FillRectangle(int x1, int y1, int x2, int y2, int32_t value);
    bool CellOf(int x, int y, int& h, int& v) const;
    bool Search(int hs, int vs, int hg, int vg, bool allowDiagonal);
    void Rebuild(CPath* path, int xs, int ys, int xg, int yg, int hs, int vs, int hg, int vg,
                 bool allowDiagonal) const;
    void ResetReached();

    int32_t left_;
    int32_t top_;
    int32_t cellWidth_;
    int32_t cellHeight_;
    int32_t columns_;
    int32_t rows_;
    std::vector<int32_t, MemAllocator<int32_t>> cells_; // column by column
};

// Refuses a cell width or height below 1, a negative column or row count, and a grid whose cells or
// extent in room pixels do not fit in 32 bits: a runtime error and -1.
int MotionGrid_Create(int left, int top, int columns, int rows, int cellWidth, int cellHeight);
void MotionGrid_Destroy(int id);
// Null for an id that names no grid.
CGrid* MotionGrid_Get(int id);
void MotionGrid_ClearAll(int id);
void MotionGrid_ClearCell(int id, int h, int v);
void MotionGrid_ClearRectangle(int id, int x1, int y1, int x2, int y2);
void MotionGrid_AddCell(int id, int h, int v);
int MotionGrid_GetCell(int id, int h, int v);
void MotionGrid_AddRectangle(int id, int x1, int y1, int x2, int y2);
void MotionGrid_AddInstance(int id, CInstance* instance, bool precise);
bool MotionGrid_Path(int id, CPath* path, int xs, int ys, int xg, int yg, bool allowDiagonal);
void MotionGrid_Draw(int id, CGrid::DrawRectangle draw, void* context);
// Copies every cell as a real into the data-structure grid of that index, which must have as many
// columns and rows; otherwise a runtime error and nothing copied.
void MotionGrid_ToDsGrid(int id, int dsGrid);
// Deletes every grid (shutdown).
void MotionGrid_FreeAll();
// The slots of the table, and the search queue's capacity (0 before the first search).
int MotionGrid_TableSize();
int MotionGrid_QueueCapacity();
