#include "Files/Support/Support_Data_Structures.h"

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
constexpr int kSlotGrowth = 16;

template <typename T>
struct DsSlotTable {
    int32_t count = 0;
    int32_t capacity = 0;
    T** slots = nullptr;

    int Claim() {
        for (int i = 0; i < count; ++i)
            if (!slots[i]) return i;
        if (count >= capacity) {
            capacity = count + kSlotGrowth;
            slots = static_cast<T**>(MemReallocOrDie(slots, sizeof(T*) * capacity,
                                                     "Files/Support/Support_Data_Structures", __LINE__));
        }
        slots[count] = nullptr;
        return count++;
    }
    T* Get(int index) const { return index >= 0 && index < count ? slots[index] : nullptr; }
    bool Destroy(int index) {
        T* item = Get(index);
        if (!item) return false;
        MemDelete(item);
        slots[index] = nullptr;
        return true;
    }
    void DestroyAll() {
        for (int i = 0; i < count; ++i)
            Destroy(i);
    }
};

DsSlotTable<CDS_Grid>& Grids() {
    static DsSlotTable<CDS_Grid> table;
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
    DsSlotTable<CDS_Grid>& table = Grids();
    const int index = table.Claim();
    table.slots[index] = MemNew<CDS_Grid>(width, height);
    return index;
}

CDS_Grid** DS_GetGridTable(int* count) {
    *count = Grids().count;
    return Grids().slots;
}

CDS_Grid* DS_GetGrid(int index) {
    return Grids().Get(index);
}

bool DS_DestroyGrid(int index) {
    return Grids().Destroy(index);
}

void DS_FreeAll() {
    Grids().DestroyAll();
}
