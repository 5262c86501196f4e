/*
 * Keeps the grid's storage: one row-major array of script values that the grid owns, with its
 * sizes and its capacity. SetSize is the centre: the constructor, Resize, Assign and
 * ReadFromString go through it to get cells of real 0, then fill them. The sizes must match the
 * live cells whenever ReleaseCells runs, since it takes its count from them. The text form goes
 * column by column, unlike the memory order, and writer and reader must agree on that.
 */
#include "Files/Support/Support_DsGrid.h"

#include <algorithm>

#include "Files/Base/Console.h"
#include "Files/Base/Random.h"
#include "Files/Code/Code_ValueStream.h"
#include "Files/Support/Support_DsValues.h"
#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"

namespace {
// Reading accepts both headers and passes the one found to ReadValue; writing uses the current
// one.
constexpr int32_t kHeaderOlder = 601;
constexpr int32_t kHeaderCurrent = 602;
} // namespace

CDS_Grid::CDS_Grid(int width, int height) {
    SetSize(width, height);
}

CDS_Grid::~CDS_Grid() {
    ReleaseCells();
    MemFree(cells_);
}

void CDS_Grid::ReleaseCells() {
    if (cells_) Ds_ReleaseSlots(cells_, static_cast<int32_t>(static_cast<int64_t>(width_) * height_));
}

void CDS_Grid::SetSize(int width, int height) {
    // Runs while width_ and height_ still describe the old cells; the fill below then overwrites
    // slots that own nothing.
    ReleaseCells();
    width = std::max(width, 0);
    height = std::max(height, 0);
    const int64_t count = static_cast<int64_t>(width) * height;
    if (count > 0) {
        // Capacity does not shrink while cells remain: going from 10 x 10 to 5 x 5 keeps storage
        // for 100, and going to 0 x 5 frees it.
        if (count > storage_) {
            cells_ = static_cast<ScriptValue*>(MemReallocOrDie(
                cells_, static_cast<size_t>(count) * sizeof(ScriptValue), __FILE__, __LINE__));
            storage_ = count;
        }
        std::fill(cells_, cells_ + count, MakeReal(0));
    } else {
        MemFree(cells_);
        cells_ = nullptr;
        storage_ = 0;
    }
    width_ = width;
    height_ = height;
}

void CDS_Grid::Resize(int width, int height) {
    ScriptValue* old = cells_;
    const int32_t oldWidth = width_;
    const int32_t oldHeight = height_;
    // Detaches the old array so that SetSize allocates a new one instead of releasing it. Moving
    // in place would not do, as the width sets the row stride: cell (1, 2) is at 7 in a width of 3
    // and at 11 in a width of 5.
    cells_ = nullptr;
    storage_ = 0;
    width_ = height_ = 0;
    SetSize(width, height);
    for (int32_t y = 0; y < std::min(oldHeight, height_); ++y)
        for (int32_t x = 0; x < std::min(oldWidth, width_); ++x)
            CopyValue(Cell(x, y), old[x + static_cast<int64_t>(y) * oldWidth]);
    Ds_FreeSlots(old, static_cast<int32_t>(static_cast<int64_t>(oldWidth) * oldHeight));
}

void CDS_Grid::Assign(const CDS_Grid& other) {
    // Without this, SetSize would clear the source before it is copied.
    if (&other == this) return;
    SetSize(other.width_, other.height_);
    const int64_t count = static_cast<int64_t>(width_) * height_;
    for (int64_t i = 0; i < count; ++i)
        CopyValue(cells_[i], other.cells_[i]);
}

void CDS_Grid::SetCell(int x, int y, const ScriptValue& value) {
    AssignValue(Cell(x, y), value);
}

void CDS_Grid::Shuffle() {
    if (width_ <= 0 || height_ <= 0) return;
    // A 3 x 2 grid gets 48 rounds. Each makes four draws even when both picks are the same cell,
    // so the random sequence advances by a fixed amount for a given size.
    for (int64_t n = 8 * static_cast<int64_t>(width_) * height_; n > 0; --n) {
        const int x1 = Random_Int(width_);
        const int x2 = Random_Int(width_);
        const int y1 = Random_Int(height_);
        const int y2 = Random_Int(height_);
        if (x1 != x2 || y1 != y2) Ds_SwapSlots(Cell(x1, y1), Cell(x2, y2));
    }
}

char* CDS_Grid::WriteToString() const {
    CStream stream;
    stream.WriteInteger(kHeaderCurrent);
    stream.WriteInteger(width_);
    stream.WriteInteger(height_);
    for (int32_t x = 0; height_ > 0 && x < width_; ++x) // a grid without rows may be very wide
        for (int32_t y = 0; y < height_; ++y)
            WriteValue(stream, Cell(x, y));
    return Ds_CloseText(stream);
}

// Sizes that the remaining bytes cannot hold at 4 bytes a cell (a damaged text) read as 0 x 0.
bool CDS_Grid::ReadFromString(const char* text, bool legacy) {
    CStream stream;
    const int version = Ds_OpenText(stream, text, kHeaderOlder, kHeaderCurrent, legacy);
    // Leaves before SetSize, which is what keeps the grid unchanged.
    if (version == kDsFormatUnknown) return false;
    int32_t width = std::max(stream.ReadInteger(), 0);
    int32_t height = std::max(stream.ReadInteger(), 0);
    // The product is taken in 64 bits, so huge sizes cannot wrap past the test; 3 x 2 needs at
    // least 24 bytes left.
    if (static_cast<int64_t>(width) * height > stream.Remaining() / 4) width = height = 0;
    SetSize(width, height);
    for (int32_t x = 0; height_ > 0 && x < width_; ++x)
        for (int32_t y = 0; y < height_; ++y)
            ReadValue(Cell(x, y), stream, version);
    return true;
}

void CDS_Grid::Mark(IDsValueVisitor& visitor) const {
    Ds_MarkSlots(visitor, cells_, static_cast<int32_t>(static_cast<int64_t>(width_) * height_));
}
