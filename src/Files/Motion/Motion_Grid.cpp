/*
 * Finds routes over grids of free and blocked cells, and keeps those grids in a table whose
 * indices are the ids that callers hold. A search numbers the cells outwards from the start, in
 * the same array that holds the blocked marks. The route is then walked back from the goal along
 * falling numbers, and the numbers are wiped so that the grid is ready for the next search. All
 * grids share one queue, so only one search can run at a time. Functions that take an id look the
 * grid up first and change nothing when there is none.
 */
#include "Files/Motion/Motion_Grid.h"

#include <algorithm>

#include "Files/Code/Code_Error.h"
#include "Files/Motion/Motion_Route.h"
#include "Files/Path/Path_Class.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
constexpr int kColourBlocked = 255;       // red
constexpr int kColourFree = 32768;        // dark green
constexpr int kFirstQueueSize = 4096;     // cells; doubled when a push would fill it
// At 4 bytes a cell this is 0xFFFFFFC0 bytes, just under 4 GB. It also keeps every cell index
// within int32_t, the type the queue stores.
constexpr int64_t kMaxCells = 0x3FFFFFF0; // cell blocks stay below the memory manager's 32-bit limit

// The circular queue of cell indices that every search shares.
class CellQueue {
public:
    // Needed before each search, because one that found its goal stops with cells still queued.
    // The storage is kept for reuse.
    void Reset() { count_ = read_ = write_ = 0; }
    bool Empty() const { return count_ == 0; }
    void Push(int32_t cell) {
        // One slot always stays empty: at capacity 4096 the push that finds 4095 cells waiting
        // grows the queue first. An unused queue has capacity 0, so its first push makes the first
        // block.
        if (count_ + 1 >= Capacity()) Grow();
        items_[write_] = cell;
        // The mask wraps the index only because the capacity is a power of two, 4096 doubled any
        // number of times: after slot 4095 comes 0. A first size that is no power of two would
        // break it.
        write_ = (write_ + 1) & (Capacity() - 1);
        ++count_;
    }
    // The queue must not be empty; callers check Empty first.
    int32_t Pop() {
        const int32_t cell = items_[read_];
        read_ = (read_ + 1) & (Capacity() - 1);
        --count_;
        return cell;
    }
    int Capacity() const { return static_cast<int>(items_.size()); }

private:
    void Grow() {
        std::vector<int32_t, MemAllocator<int32_t>> bigger(items_.empty() ? kFirstQueueSize
                                                                          : items_.size() * 2);
        // Unrolls the ring so that the oldest cell lands in slot 0, which is why read_ and write_
        // can restart at 0 and count_. Capacity still means the old block here, as the swap comes
        // after.
        for (int i = 0; i < count_; ++i)
            bigger[i] = items_[(read_ + i) & (Capacity() - 1)];
        items_.swap(bigger);
        read_ = 0;
        write_ = count_;
    }

    std::vector<int32_t, MemAllocator<int32_t>> items_;
    int count_ = 0;
    int read_ = 0;
    int write_ = 0;
};

CellQueue& Queue() {
    static CellQueue queue;
    return queue;
}

// A destroyed grid leaves a null entry, so the other ids keep their meaning.
std::vector<MemPtr<CGrid>>& Table() {
    static std::vector<MemPtr<CGrid>> table;
    return table;
}

// The neighbours of a cell, in the order the search marks them and the order the route is walked
// back.
struct Offset {
    int dh;
    int dv;
};
constexpr Offset kLeft{-1, 0}, kRight{1, 0}, kUp{0, -1}, kDown{0, 1};
constexpr Offset kDownLeft{-1, 1}, kDownRight{1, 1}, kUpLeft{-1, -1}, kUpRight{1, -1};
constexpr Offset kOrthogonal[] = {kLeft, kRight, kUp, kDown};
// A diagonal with the two orthogonal cells it passes between.
struct Diagonal {
    Offset to;
    Offset sideH;
    Offset sideV;
};
constexpr Diagonal kSearchDiagonals[] = {
    {kDownLeft, kLeft, kDown}, {kUpLeft, kLeft, kUp}, {kDownRight, kRight, kDown}, {kUpRight, kRight, kUp}};
// The first match wins in Rebuild, so this order decides which of several cells with the same
// number the route takes. It differs from the search's table in the middle two entries; reordering
// it changes the paths found.
constexpr Diagonal kRouteDiagonals[] = {
    {kDownLeft, kLeft, kDown}, {kDownRight, kRight, kDown}, {kUpLeft, kLeft, kUp}, {kUpRight, kRight, kUp}};

// Works in 64 bits so that the products cannot overflow before they are tested. The far edges must
// fit an int too: left 2147483000 with 100 columns of 16 ends at 2147484600 and is refused.
bool GridSizeFits(int left, int top, int columns, int rows, int cellWidth, int cellHeight) {
    const auto fits = [](int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
    return columns >= 0 && rows >= 0 && int64_t{columns} * rows <= kMaxCells &&
           fits(left + int64_t{cellWidth} * columns) && fits(top + int64_t{cellHeight} * rows);
}
} // namespace

// Checks nothing itself: MotionGrid_Create has already refused bad cell sizes and grids that are
// too large.
CGrid::CGrid(int left, int top, int columns, int rows, int cellWidth, int cellHeight)
    : left_(left), top_(top), cellWidth_(cellWidth), cellHeight_(cellHeight), columns_(columns), rows_(rows),
      cells_(static_cast<size_t>(columns) * static_cast<size_t>(rows), kCellFree) {}

void CGrid::ClearAll() {
    std::fill(cells_.begin(), cells_.end(), kCellFree);
}

void CGrid::ClearCell(int h, int v) {
    if (Inside(h, v)) cells_[Index(h, v)] = kCellFree;
}

void CGrid::AddCell(int h, int v) {
    if (Inside(h, v)) cells_[Index(h, v)] = kCellBlocked;
}

// Outside the grid everything reads as blocked, so callers need no bounds check of their own.
int32_t CGrid::GetCell(int h, int v) const {
    return Inside(h, v) ? cells_[Index(h, v)] : kCellBlocked;
}

// Turns two corners, given in either order, into a range of cells with both ends included, clipped
// to the grid. With left 0 and 10 columns of 16, x from 20 to 50 gives columns 1 to 3. From 200 to
// 250 the first is 12 and the last 9, so loops over the range do not run.
CGrid::CellRange CGrid::RangeOf(int64_t x1, int64_t y1, int64_t x2, int64_t y2) const {
    const auto first = [](int64_t low, int32_t origin, int32_t size) {
        return static_cast<int>(std::max<int64_t>((low - origin) / size, 0));
    };
    const auto last = [](int64_t high, int32_t origin, int32_t size, int32_t count) {
        return static_cast<int>(std::min<int64_t>((high - origin) / size, count - 1));
    };
    return CellRange{first(std::min(x1, x2), left_, cellWidth_), first(std::min(y1, y2), top_, cellHeight_),
                     last(std::max(x1, x2), left_, cellWidth_, columns_),
                     last(std::max(y1, y2), top_, cellHeight_, rows_)};
}

// No cell needs its own bounds check, because RangeOf has already clipped the range.
void CGrid::FillRectangle(int x1, int y1, int x2, int y2, int32_t value) {
    const CellRange r = RangeOf(x1, y1, x2, y2);
    for (int h = r.h1; h <= r.h2; ++h)
        for (int v = r.v1; v <= r.v2; ++v)
            cells_[Index(h, v)] = value;
}

void CGrid::ClearRectangle(int x1, int y1, int x2, int y2) {
    FillRectangle(x1, y1, x2, y2, kCellFree);
}

void CGrid::AddRectangle(int x1, int y1, int x2, int y2) {
    FillRectangle(x1, y1, x2, y2, kCellBlocked);
}

void CGrid::AddInstance(CInstance* instance, bool precise) {
    // The box may be out of date after the instance has moved, and the range below is taken from
    // it.
    instance->RefreshBoundingBox();
    const InstanceBBox& box = instance->bbox;
    const CellRange r = RangeOf(box.left, box.top, box.right, box.bottom);
    for (int h = r.h1; h <= r.h2; ++h)
        for (int v = r.v1; v <= r.v2; ++v) {
            int32_t& cell = cells_[Index(h, v)];
            // Without precise, every cell the bounding box touches is blocked; with it, the box
            // only picks the cells to test for a real collision.
            if (!precise) {
                cell = kCellBlocked;
                continue;
            }
            // A cell that is already blocked skips the collision test, which could not change it.
            if (cell == kCellBlocked) continue;
            const int64_t x = left_ + int64_t{h} * cellWidth_;
            const int64_t y = top_ + int64_t{v} * cellHeight_;
            // The rectangle includes its last pixel, hence the - 1: a cell at x 32 with width 16
            // tests 32 to 47. Without it an instance that only touches the next cell would block
            // this one too.
            if (instance->CollisionRectangle(static_cast<float>(x), static_cast<float>(y),
                                             static_cast<float>(x + cellWidth_ - 1),
                                             static_cast<float>(y + cellHeight_ - 1), true))
                cell = kCellBlocked;
        }
}

// Gives the cell of a position and says whether a route may start or end there; false means
// outside or blocked. h and v are set only for a position inside. With left 0 and 10 columns of
// 16, x 159 is column 9 and x 160 is outside.
bool CGrid::CellOf(int x, int y, int& h, int& v) const {
    if (x < left_ || x >= left_ + int64_t{cellWidth_} * columns_ || y < top_ ||
        y >= top_ + int64_t{cellHeight_} * rows_)
        return false;
    h = static_cast<int>((int64_t{x} - left_) / cellWidth_);
    v = static_cast<int>((int64_t{y} - top_) / cellHeight_);
    return cells_[Index(h, v)] != kCellBlocked;
}

// Breadth first from the start: every free cell reached holds its distance + 1 (the start 1).
bool CGrid::Search(int hs, int vs, int hg, int vg, bool allowDiagonal) {
    CellQueue& queue = Queue();
    // Numbers start at 1 so that every reached cell is above 0. That marks it as visited and lets
    // ResetReached find it.
    cells_[Index(hs, vs)] = 1;
    queue.Push(static_cast<int32_t>(Index(hs, vs)));
    while (!queue.Empty()) {
        const int32_t at = queue.Pop();
        // Takes the index apart again: cells lie column after column, so with 10 rows index 37 is
        // column 3, row 7.
        const int h = at / rows_;
        const int v = at % rows_;
        if (h == hg && v == vg) return true;
        const int32_t w = cells_[at] + 1;
        // Which neighbours are free is decided before any is marked.
        const auto isFree = [&](const Offset& o) { return IsFreeCell(h + o.dh, v + o.dv); };
        bool freeOrthogonal[4];
        for (int i = 0; i < 4; ++i)
            freeOrthogonal[i] = isFree(kOrthogonal[i]);
        // A diagonal also needs both cells beside it free, so a route does not cut a blocked
        // corner. If the orthogonal cells were marked first, they would no longer count as free
        // and would rule out the diagonals between them.
        bool freeDiagonal[4];
        for (int i = 0; i < 4; ++i) {
            const Diagonal& d = kSearchDiagonals[i];
            freeDiagonal[i] = allowDiagonal && isFree(d.to) && isFree(d.sideH) && isFree(d.sideV);
        }
        const auto mark = [&](const Offset& o) {
            // A cell is numbered when it is queued, not when it is taken out, so that no second
            // neighbour queues it again.
            const int64_t cell = Index(h + o.dh, v + o.dv);
            cells_[cell] = w;
            queue.Push(static_cast<int32_t>(cell));
        };
        for (int i = 0; i < 4; ++i)
            if (freeOrthogonal[i]) mark(kOrthogonal[i]);
        for (int i = 0; i < 4; ++i)
            if (freeDiagonal[i]) mark(kSearchDiagonals[i].to);
    }
    return false;
}

// From the goal back to the start through cells one step nearer each time; a diagonal step is only
// taken between two cells that are not blocked.
void CGrid::Rebuild(CPath* path, int xs, int ys, int xg, int yg, int hs, int vs, int hg, int vg,
                    bool allowDiagonal) const {
    // The route is built from goal to start and turned round at the end. It begins at the exact
    // goal position, not at the centre of the goal's cell.
    Motion_BeginRoute(*path, static_cast<float>(xg), static_cast<float>(yg));
    const auto holds = [this](int h, int v, int32_t value) {
        return Inside(h, v) && cells_[Index(h, v)] == value;
    };
    // By now the side cells may hold search numbers, so the test is for not blocked where the
    // search asked for free.
    const auto open = [this](int h, int v) { return Inside(h, v) && cells_[Index(h, v)] != kCellBlocked; };
    int h = hg;
    int v = vg;
    while (h != hs || v != vs) {
        // Each step goes to a neighbour whose number is exactly one lower. A goal numbered 5
        // passes cells 4, 3 and 2, which add their centres, and ends at 1, the start.
        const int32_t previous = cells_[Index(h, v)] - 1;
        const Offset* step = nullptr;
        for (const Offset& o : kOrthogonal)
            if (!step && holds(h + o.dh, v + o.dv, previous)) step = &o;
        for (const Diagonal& d : kRouteDiagonals)
            if (!step && allowDiagonal && holds(h + d.to.dh, v + d.to.dv, previous) &&
                open(h + d.sideH.dh, v + d.sideH.dv) && open(h + d.sideV.dh, v + d.sideV.dv))
                step = &d.to;
        if (!step) break; // cannot happen after a successful search
        h += step->dh;
        v += step->dv;
        // Leaves before a centre is added for the start cell, as the exact start position is added
        // after the loop.
        if (h == hs && v == vs) break;
        // The half is an integer: a cell 15 wide that begins at 30 has its centre at 37.
        const int64_t cx = left_ + int64_t{h} * cellWidth_ + cellWidth_ / 2;
        const int64_t cy = top_ + int64_t{v} * cellHeight_ + cellHeight_ / 2;
        path->AddPoint(static_cast<float>(cx), static_cast<float>(cy), 100);
    }
    path->AddPoint(static_cast<float>(xs), static_cast<float>(ys), 100);
    path->Reverse();
}

// Relies on the values for free and blocked not being above 0, so that only search numbers are
// wiped. It visits the whole grid, however short the search was.
void CGrid::ResetReached() {
    for (int32_t& cell : cells_)
        if (cell > 0) cell = kCellFree;
}

// Returns false, with the path untouched, when there is no path object, when either end is outside
// or blocked, or when the goal cannot be reached.
bool CGrid::FindPath(CPath* path, int xs, int ys, int xg, int yg, bool allowDiagonal) {
    if (!path) return false;
    Queue().Reset();
    int hs, vs, hg, vg;
    if (!CellOf(xs, ys, hs, vs) || !CellOf(xg, yg, hg, vg)) return false;
    const bool found = Search(hs, vs, hg, vg, allowDiagonal);
    if (found) Rebuild(path, xs, ys, xg, yg, hs, vs, hg, vg, allowDiagonal);
    // Runs after a failed search too. Numbers left behind would not count as free, and the next
    // search would treat those cells as closed.
    ResetReached();
    return found;
}

void CGrid::Draw(DrawRectangle draw, void* context) const {
    for (int h = 0; h < columns_; ++h)
        for (int v = 0; v < rows_; ++v) {
            const float x1 = static_cast<float>(left_ + int64_t{h} * cellWidth_);
            const float y1 = static_cast<float>(top_ + int64_t{v} * cellHeight_);
            const int colour = cells_[Index(h, v)] == kCellBlocked ? kColourBlocked : kColourFree;
            // Right and bottom are passed as the next cell's first edge, so neighbouring
            // rectangles share an edge. The context goes to the callback untouched.
            draw(x1, y1, x1 + cellWidth_, y1 + cellHeight_, colour, context);
        }
}

int MotionGrid_Create(int left, int top, int columns, int rows, int cellWidth, int cellHeight) {
    // Cell sizes below 1 are refused because the grid divides by them to turn positions into
    // cells.
    if (cellWidth < 1 || cellHeight < 1) {
        ShowRuntimeError("mp_grid_create :: cell width and height must be at least 1", false);
        return -1;
    }
    if (!GridSizeFits(left, top, columns, rows, cellWidth, cellHeight)) {
        ShowRuntimeError("mp_grid_create :: invalid grid size", false);
        return -1;
    }
    std::vector<MemPtr<CGrid>>& table = Table();
    // The first free slot is used again: with ids 0, 1 and 2 and 1 destroyed, the next grid gets
    // id 1. An id kept after its grid is destroyed may therefore come to mean another grid.
    const auto empty = std::find(table.begin(), table.end(), nullptr);
    MemPtr<CGrid> grid = MakeMem<CGrid>(left, top, columns, rows, cellWidth, cellHeight);
    if (empty != table.end()) {
        *empty = std::move(grid);
        return static_cast<int>(empty - table.begin());
    }
    table.push_back(std::move(grid));
    return static_cast<int>(table.size() - 1);
}

// Null for an id out of range or already destroyed. The table owns the grid, so the pointer is
// good only until the grid is destroyed.
CGrid* MotionGrid_Get(int id) {
    const std::vector<MemPtr<CGrid>>& table = Table();
    return id >= 0 && id < static_cast<int>(table.size()) ? table[id].get() : nullptr;
}

void MotionGrid_Destroy(int id) {
    // The slot is emptied, not erased, since erasing it would shift every later id.
    if (MotionGrid_Get(id)) Table()[id].reset();
}

void MotionGrid_ClearAll(int id) {
    if (CGrid* grid = MotionGrid_Get(id)) grid->ClearAll();
}

void MotionGrid_ClearCell(int id, int h, int v) {
    if (CGrid* grid = MotionGrid_Get(id)) grid->ClearCell(h, v);
}

void MotionGrid_ClearRectangle(int id, int x1, int y1, int x2, int y2) {
    if (CGrid* grid = MotionGrid_Get(id)) grid->ClearRectangle(x1, y1, x2, y2);
}

void MotionGrid_AddCell(int id, int h, int v) {
    if (CGrid* grid = MotionGrid_Get(id)) grid->AddCell(h, v);
}

// An id without a grid reads as blocked, the same answer as a cell outside a grid.
int MotionGrid_GetCell(int id, int h, int v) {
    const CGrid* grid = MotionGrid_Get(id);
    return grid ? grid->GetCell(h, v) : kCellBlocked;
}

void MotionGrid_AddRectangle(int id, int x1, int y1, int x2, int y2) {
    if (CGrid* grid = MotionGrid_Get(id)) grid->AddRectangle(x1, y1, x2, y2);
}

// The instance must not be null, as the grid uses it without a check.
void MotionGrid_AddInstance(int id, CInstance* instance, bool precise) {
    if (CGrid* grid = MotionGrid_Get(id)) grid->AddInstance(instance, precise);
}

bool MotionGrid_Path(int id, CPath* path, int xs, int ys, int xg, int yg, bool allowDiagonal) {
    CGrid* grid = MotionGrid_Get(id);
    return grid && grid->FindPath(path, xs, ys, xg, yg, allowDiagonal);
}

void MotionGrid_Draw(int id, CGrid::DrawRectangle draw, void* context) {
    if (const CGrid* grid = MotionGrid_Get(id)) grid->Draw(draw, context);
}

void MotionGrid_ToDsGrid(int id, int dsGrid) {
    const CGrid* grid = MotionGrid_Get(id);
    CDS_Grid* destination = DS_GetGrid(dsGrid);
    if (!grid || !destination) {
        ShowRuntimeError("Invalid source or destination grid", false);
        return;
    }
    // The sizes must be equal, and both checks come before the first write, so a refused copy
    // leaves the destination as it was.
    if (destination->Width() != grid->Columns() || destination->Height() != grid->Rows()) {
        ShowRuntimeError("Error, grid sizes do not match (mp_grid_to_ds_grid) ", false);
        return;
    }
    for (int v = 0; v < grid->Rows(); ++v)
        for (int h = 0; h < grid->Columns(); ++h)
            destination->SetCell(h, v, MakeReal(grid->GetCell(h, v)));
}

// Frees every grid and the slots with them, so ids start again from 0. The shared search queue
// keeps its storage.
void MotionGrid_FreeAll() {
    Table().clear();
}

// Counts slots, including those of destroyed grids, so every valid id is below it.
int MotionGrid_TableSize() {
    return static_cast<int>(Table().size());
}

// This is 0 before the first search that queues a cell, and it never shrinks afterwards.
int MotionGrid_QueueCapacity() {
    return Queue().Capacity();
}
