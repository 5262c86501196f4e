#include "Platform/MemoryManager.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "Files/Base/Console.h"
#include "Platform/BiasedMutex.h"
#include "Platform/CBucket.h"
#include "Platform/HeapBlockRegistry.h"
#include "Platform/MemoryBudget.h"
#include "Platform/MemoryManagerHooks.h"
#include "Platform/PagePopulate.h"
#include "Platform/ProcessExit.h"
#include "Platform/TextBuffer.h"

namespace {

constexpr uint32_t kGuard0 = 0xDEADC0DE;
constexpr uint32_t kGuard1 = 0xBAADB00B;
constexpr size_t kHeaderSize = 16;
constexpr int kMappedBlock = 4 << 20;

struct HeapHeader {
    uint32_t size;
    uint32_t guard0;
    uint32_t guard1;
    uint32_t zero;
};
static_assert(sizeof(HeapHeader) == kHeaderSize);
static_assert(kMemLargestBlock == 0xFFFFFFFFull - kHeaderSize - 1);

// Taken for every allocation and free; free of atomic operations for the thread that started the
// process until another thread allocates.
constinit BiasedMutex g_lock("MemoryManagerMutex");

// The page table: {first byte, last byte} of every pool page, sorted by first byte. Kept on the C heap.
struct PageRange {
    uintptr_t first;
    uintptr_t last;
    CBucketBase* owner;
};
PageRange* g_pages = nullptr;
size_t g_pageCount = 0;
size_t g_pageCapacity = 0;

constinit HeapBlockRegistry g_heapBlocks;
int64_t g_total = 0;
bool g_poolsEnabled = false;
bool g_poolsInitialised = false;

constinit CBucket<8, 131072, true> g_pool8;
constinit CBucket<16, 262144, true> g_pool16;
constinit CBucket<32, 262144, true> g_pool32;
constinit CBucket<64, 524288, true> g_pool64;
constinit CBucket<128, 524288, true> g_pool128;
constinit CBucket<256, 1048576, true> g_pool256;
constinit CBucket<16384, 262144, true> g_pool16384;

// What a new block holds: a pool element fresh from its page is filled with 'x' (kPattern) unless
// cleared or left as it is for a caller that writes it whole.
enum class Fill { kPattern, kZero, kNone };

template <typename Pool>
[[gnu::always_inline]] inline void* TakeFrom(Pool& pool, Fill fill) {
    return fill == Fill::kNone ? pool.AllocUnfilled() : pool.Alloc(fill == Fill::kZero);
}

// The pool that serves a request size, or null: 1-8, 9-16, ... 129-256, or exactly 16384.
[[gnu::always_inline]] inline void* PoolAlloc(size_t size, Fill fill) {
    if (!g_poolsEnabled) return nullptr;
    if (!g_poolsInitialised) {
        g_poolsInitialised = true;
        g_pageCapacity = 16;
        g_pageCount = 0;
        g_pages = static_cast<PageRange*>(std::malloc(g_pageCapacity * sizeof(PageRange)));
        if (!g_pages) MemoryManager_OutOfMemory(g_pageCapacity * sizeof(PageRange));
        for (CBucketBase* pool : std::initializer_list<CBucketBase*>{
                 &g_pool8, &g_pool16, &g_pool32, &g_pool64, &g_pool128, &g_pool256, &g_pool16384})
            pool->Init();
    }
    if (size <= 8) return TakeFrom(g_pool8, fill);
    if (size <= 16) return TakeFrom(g_pool16, fill);
    if (size <= 32) return TakeFrom(g_pool32, fill);
    if (size <= 64) return TakeFrom(g_pool64, fill);
    if (size <= 128) return TakeFrom(g_pool128, fill);
    if (size <= 256) return TakeFrom(g_pool256, fill);
    if (size == 16384) return TakeFrom(g_pool16384, fill);
    return nullptr;
}

[[gnu::always_inline]] inline CBucketBase* PageTable_FindOwner(const void* p) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    // The last page whose first byte lies below the address (a page's first byte is never an element).
    const PageRange* begin = g_pages;
    const PageRange* end = g_pages + g_pageCount;
    const PageRange* after =
        std::upper_bound(begin, end, address, [](uintptr_t a, const PageRange& r) { return a <= r.first; });
    if (after == begin) return nullptr;
    const PageRange& range = after[-1];
    return address <= range.last ? range.owner : nullptr;
}

HeapHeader* HeaderOf(const void* p) {
    return reinterpret_cast<HeapHeader*>(static_cast<unsigned char*>(const_cast<void*>(p)) - kHeaderSize);
}

struct NewBlock {
    void* block;
    bool pooled;
};

// Caller holds the lock. kZero zeroes a pool element whole; a heap block is never cleared here:
// its caller zeroes the bytes it needs once the lock is released.
NewBlock MemAllocBlock(size_t size, Fill fill) {
    if (void* element = PoolAlloc(size, fill)) return {element, true};
    if (size > kMemLargestBlock) return {nullptr, false};
    auto* header = static_cast<HeapHeader*>(std::malloc(size + kHeaderSize));
    if (!header) MemoryManager_OutOfMemory(size + kHeaderSize);
    *header = HeapHeader{static_cast<uint32_t>(size), kGuard0, kGuard1, 0};
    void* block = reinterpret_cast<unsigned char*>(header) + kHeaderSize;
    g_heapBlocks.Insert(block);
    g_total += static_cast<int64_t>(size);
    return {block, false};
}

// Caller holds the lock.
[[gnu::always_inline]] inline void MemFreeLocked(void* p) {
    if (CBucketBase* pool = PageTable_FindOwner(p)) {
        pool->PushFree(p);
    } else if (g_heapBlocks.Remove(p)) {
        HeapHeader* header = HeaderOf(p);
        g_total -= header->size;
        std::free(header);
    } else {
        std::free(p); // a block from the C library
    }
}

// A heap block about to be written whole (cleared, or copied into and cleared past the copy) is
// faulted in with one request when it spans many system pages, instead of a trap for each.
constexpr size_t kPopulatedBlock = 65536;
void PopulateForWrite(void* block, size_t size) {
    if (size < kPopulatedBlock) return;
    const uintptr_t first = reinterpret_cast<uintptr_t>(block);
    PagePopulate_ForWrite(first, first + size);
}

void (*g_fatalMessageBox)(const char* text, const char* caption) = nullptr;
bool g_headless = false;

} // namespace

void PageTable_Add(uintptr_t first, uintptr_t last, CBucketBase* owner) {
    if (g_pageCount + 1 >= g_pageCapacity) {
        g_pageCapacity = g_pageCapacity * 3 / 2;
        void* grown = std::realloc(g_pages, g_pageCapacity * sizeof(PageRange));
        if (!grown) MemoryManager_OutOfMemory(g_pageCapacity * sizeof(PageRange));
        g_pages = static_cast<PageRange*>(grown);
    }
    PageRange* end = g_pages + g_pageCount;
    PageRange* at =
        std::upper_bound(g_pages, end, first, [](uintptr_t a, const PageRange& r) { return a < r.first; });
    std::memmove(at + 1, at, static_cast<size_t>(end - at) * sizeof(PageRange));
    *at = PageRange{first, last, owner};
    ++g_pageCount;
}

void* MemAlloc(size_t size, const char*, int, bool clear) {
    if (size == 0) return nullptr;
    NewBlock fresh;
    {
        BiasedMutexHold hold(g_lock);
        fresh = MemAllocBlock(size, clear ? Fill::kZero : Fill::kPattern);
    }
    if (fresh.block && clear && !fresh.pooled) {
        PopulateForWrite(fresh.block, size);
        std::memset(fresh.block, 0, size);
    }
    return fresh.block;
}

void* MemAllocUnfilled(size_t size, const char*, int) {
    if (size == 0) return nullptr;
    BiasedMutexHold hold(g_lock);
    return MemAllocBlock(size, Fill::kNone).block;
}

// A new block from a reallocation is cleared.
void* MemRealloc(void* p, size_t size, const char* file, int line) {
    if (!p) return MemAlloc(size, file, line, true);
    BiasedMutexHold hold(g_lock);
    size_t capacity;
    if (CBucketBase* pool = PageTable_FindOwner(p)) {
        capacity = pool->ElementSize();
    } else if (g_heapBlocks.Contains(p)) {
        capacity = HeaderOf(p)->size;
    } else {
        ErrorConsole->Output("Why are we reallocing a block that we didn't alloc?!\n");
        return nullptr;
    }
    if (capacity >= size) return p; // blocks never shrink
    const NewBlock fresh = MemAllocBlock(size, Fill::kZero);
    if (!fresh.block) return nullptr;
    auto* bytes = static_cast<unsigned char*>(fresh.block);
    if (!fresh.pooled) PopulateForWrite(bytes, size);
    std::memcpy(bytes, p, capacity);
    if (!fresh.pooled) std::memset(bytes + capacity, 0, size - capacity);
    MemFreeLocked(p);
    return bytes;
}

void* MemReallocInPlace(void** address, size_t size, const char* file, int line) {
    *address = MemRealloc(*address, size, file, line);
    return *address;
}

void MemFree(void* p) {
    if (!p) return;
    BiasedMutexHold hold(g_lock);
    MemFreeLocked(p);
}

bool MemIsTracked(const void* p) {
    if (!p) return false;
    BiasedMutexHold hold(g_lock);
    if (!g_heapBlocks.Contains(p)) return false;
    const HeapHeader* header = HeaderOf(p);
    return header->guard0 == kGuard0 && header->guard1 == kGuard1;
}

bool MemIsOwned(const void* p) {
    if (!p) return false;
    BiasedMutexHold hold(g_lock);
    if (const CBucketBase* pool = PageTable_FindOwner(p)) return pool->IsElementStart(p);
    return g_heapBlocks.Contains(p);
}

int64_t MemoryManager_Total() {
    BiasedMutexHold hold(g_lock);
    return g_total;
}

void MemoryManager_PrintTotal() {
    const long long total = MemoryManager_Total();
    ErrorConsole->Output("Total memory used = %lld(0x%08llx) bytes\n", total,
                         static_cast<unsigned long long>(total));
}

char* MemoryManager_StackTrace() {
    constexpr int kMaxFrames = 100;
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    TextBuffer text;
    for (int i = 1; i < count; ++i) { // frame 0 is this function
        Dl_info info{};
        const bool found = dladdr(frames[i], &info) != 0;
        const char* name = found && info.dli_sname   ? info.dli_sname
                           : found && info.dli_fname ? info.dli_fname
                                                     : "?";
        const void* address = found && info.dli_saddr ? info.dli_saddr : frames[i];
        text.AppendFormat("%i: %.255s - 0x%lX\r\n", count - 1 - i, name,
                          static_cast<unsigned long>(reinterpret_cast<uintptr_t>(address)));
    }
    char* copy = strdup(text.Text());
    if (!copy) MemoryManager_OutOfMemory(text.Length() + 1);
    return copy;
}

void MemTag_Push(const char*) {}
void MemTag_Pop() {}
void EventLog_Write(const char*, ...) {}

void MemoryManager_SetFatalMessageBox(void (*show)(const char* text, const char* caption)) {
    g_fatalMessageBox = show;
}
void MemoryManager_SetHeadless(bool headless) {
    g_headless = headless;
}

void MemoryManager_OutOfMemory(size_t size) {
    if (!g_headless && g_fatalMessageBox) g_fatalMessageBox("Out of Memory!", "Fatal Memory Error");
    std::printf("Out of Memory allocating %zu bytes\n", size);
    Process_FastExit(-1);
}

void MemoryManager_Init() {
    BiasedMutexHold hold(g_lock);
    g_poolsEnabled = true;
}

namespace {
void OnNewFailure() {
    MemoryManager_OutOfMemory(0);
}

// Runs before any static constructor of the program.
__attribute__((constructor(101))) void MemoryManager_StaticInit() {
    g_lock.MakeCallerHome();
    // Heap blocks of 4 MB and more (decoded images above all) are mapped on their own and go back to
    // the system when freed, on whichever thread they were made: the C library's sliding threshold
    // would otherwise keep freed ones in its per-thread heaps for good.
    mallopt(M_MMAP_THRESHOLD, kMappedBlock);
    std::set_new_handler(OnNewFailure);
    MemoryManager_Init();
}
} // namespace
