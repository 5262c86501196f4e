#include "Files/Support/Support_Data_Structures.h"

#include "Platform/Array.h"
#include "Platform/MemoryManager.h"

namespace {
constinit Mutex g_dsMutex{"DsMutex"};
} // namespace

Mutex& DsMutex() {
    return g_dsMutex;
}

DsMapServices& DsMap_Services() {
    static DsMapServices services;
    return services;
}

int DsMap_CreateWithValues(const DsMapEntry* entries, int count) {
    const DsMapServices& services = DsMap_Services();
    return services.createWithValues ? services.createWithValues(entries, count) : -1;
}

void DsMap_Destroy(int index) {
    const DsMapServices& services = DsMap_Services();
    if (index >= 0 && services.destroy) services.destroy(index);
}

namespace {
using GridTable = cARRAY_CLASS<CDS_Grid, FreeSlots>;

GridTable& Grids() {
    static GridTable table(16);
    return table;
}
} // namespace

CDS_Grid::CDS_Grid(int width, int height) {
    SetSize(width, height);
}

CDS_Grid::~CDS_Grid() {
    ReleaseCells();
    MemFree(cells_);
}

void CDS_Grid::ReleaseCells() {
    if (!cells_) return;
    const int64_t n = static_cast<int64_t>(width_) * height_;
    for (int64_t i = 0; i < n; ++i)
        FreeValue(cells_[i]);
}

void CDS_Grid::SetSize(int width, int height) {
    ReleaseCells();
    if (width > 0 && height > 0) {
        const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
        cells_ = static_cast<ScriptValue*>(MemReallocOrDie(
            cells_, n * sizeof(ScriptValue), "Files/Support/Support_Data_Structures", __LINE__));
        for (size_t i = 0; i < n; ++i)
            cells_[i] = MakeReal(0);
    } else {
        MemFree(cells_);
        cells_ = nullptr;
    }
    width_ = width;
    height_ = height;
}

void CDS_Grid::SetCell(int x, int y, const ScriptValue& value) {
    AssignValue(cells_[x + static_cast<int64_t>(y) * width_], value);
}

int DS_NewGrid(int width, int height) {
    return Grids().AddToFreeSlot(MemNew<CDS_Grid>(width, height));
}

CDS_Grid** DS_GetGridTable(int* count) {
    *count = Grids().Count();
    return Grids().Data();
}

CDS_Grid* DS_GetGrid(int index) {
    const GridTable& table = Grids();
    return index >= 0 && index < table.Count() ? table.Get(index) : nullptr;
}

bool DS_DestroyGrid(int index) {
    CDS_Grid* grid = DS_GetGrid(index);
    if (!grid) return false;
    MemDelete(grid);
    Grids().Set(index, nullptr);
    return true;
}

void DS_FreeAll() {
    for (int i = 0; i < Grids().Count(); ++i)
        DS_DestroyGrid(i);
}
