// The data-structure lock "DsMutex", which guards the map table, every map and the asynchronous
// request list; the least of the map table that the asynchronous events need (making a map from
// values and destroying one; the maps plug in through the services); and the grid container (a
// two-dimensional array of script values, cell (x, y) at x + y * width, every cell holding a value,
// real 0 when fresh) with its table, whose slot numbers are the grids' indices. The lowest free slot
// is reused first; the table grows by 16 slots and never moves an index. Grids: main thread only.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"
#include "Files/Support/Support_Mutex.h"

// One process-wide lock, re-entrant for the thread that holds it, never destroyed.
Mutex& DsMutex();

// Holds DsMutex for the life of a scope.
class DSLock {
public:
    DSLock() { DsMutex().Lock(); }
    ~DSLock() { DsMutex().Unlock(); }
    DSLock(const DSLock&) = delete;
    DSLock& operator=(const DSLock&) = delete;
};

// One entry of a map made from values: a real, or a string when text is not null.
struct DsMapEntry {
    const char* key;
    double real;
    const char* text;
};

struct DsMapServices {
    int (*createWithValues)(const DsMapEntry* entries, int count) = nullptr;
    void (*destroy)(int index) = nullptr;
};
DsMapServices& DsMap_Services();

// A new map holding the entries; its index, or -1 when there are no maps.
int DsMap_CreateWithValues(const DsMapEntry* entries, int count);
// Destroys the map and empties its slot; nothing for a negative index.
void DsMap_Destroy(int index);

class CDS_Grid {
public:
    CDS_Grid(int width, int height);
    ~CDS_Grid();
    CDS_Grid(const CDS_Grid&) = delete;
    CDS_Grid& operator=(const CDS_Grid&) = delete;

    // Releases every cell; with both sizes above 0 the cells become real 0, else the storage goes.
    void SetSize(int width, int height);
    // Releases the cell and stores a copy of the value; the caller keeps 0 <= x < width, 0 <= y < height.
    void SetCell(int x, int y, const ScriptValue& value);
    const ScriptValue& Cell(int x, int y) const { return cells_[x + static_cast<int64_t>(y) * width_]; }

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void ReleaseCells();

    ScriptValue* cells_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

// Claims the lowest free grid slot for a new grid of that size; returns its index.
int DS_NewGrid(int width, int height);
// The grid table's slots (null for a free one) and their count.
CDS_Grid** DS_GetGridTable(int* count);
// The grid of an index, null when the index names no grid.
CDS_Grid* DS_GetGrid(int index);
// Deletes the grid and frees its slot; false when the index names no grid.
bool DS_DestroyGrid(int index);
// Deletes every container (shutdown).
void DS_FreeAll();
