// Fixed-size element pools. A page is one C-heap allocation: two header words (the next-page link and
// the owning pool), then elements aligned to the element size. A page holds page size / element size
// - 1 elements and is never returned to the heap. Freed elements are linked through their first word
// and handed out again first; then the newest page's untouched elements, highest first, each filled
// with 'x' as it goes out (so a new page costs no walk or fill of memory nobody has asked for yet).
// The untouched elements are faulted in a run of kPopulateBytes at a time, just ahead of the
// element handed out, instead of a trap for each system page on its first write.
// A pool does not lock: the memory manager's pools run under its lock, other pools under their owner's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Platform/PagePopulate.h"

class CBucketBase {
public:
    virtual void Init() = 0;
    virtual void Check() const = 0;
    virtual size_t ElementSize() const = 0;
    virtual bool Free(void* element) = 0;
    // True when the address is the start of one of this pool's elements.
    virtual bool IsElementStart(const void* address) const = 0;

    // Puts an element that is known to be this pool's back on its free list.
    void PushFree(void* element) {
        std::memcpy(element, &freeHead_, sizeof(void*));
        freeHead_ = element;
        --inUse_;
    }

    int InUse() const { return inUse_; }
    int FreeCount() const { return capacity_ - inUse_; }

protected:
    // Pools live until the process ends: no destructor runs for them at exit.
    ~CBucketBase() = default;

    struct PageHeader {
        PageHeader* next;
        CBucketBase* owner;
    };
    PageHeader* pages_ = nullptr;
    void* freeHead_ = nullptr;
    int inUse_ = 0;
    int capacity_ = 0; // elements on all pages: the free count is derived, so a pair touches one counter
};

// Enters a page of a pool with the page-table flag (the memory manager's pools) in the page table.
void PageTable_Add(uintptr_t first, uintptr_t last, CBucketBase* owner);
[[noreturn]] void MemoryManager_OutOfMemory(size_t size);

template <size_t kElementSize, size_t kPageSize, bool kUsesPageTable>
class CBucket final : public CBucketBase {
    static_assert((kElementSize & (kElementSize - 1)) == 0, "element size is a power of two");
    static_assert(kElementSize >= sizeof(void*), "a free element holds the free-list link");
    static_assert(kPageSize >= 2 * kElementSize, "a page holds at least one element");

public:
    static constexpr size_t kPageAllocation = kPageSize + kElementSize + sizeof(PageHeader);
    static constexpr size_t kElementsPerPage = kPageSize / kElementSize - 1;
    static constexpr uintptr_t kPopulateBytes = 65536;

    // Forgets every page and element; the pages themselves stay allocated.
    void Init() override {
        pages_ = nullptr;
        freeHead_ = nullptr;
        inUse_ = 0;
        capacity_ = 0;
        untouched_ = 0;
        untouchedLeft_ = 0;
        populatedFrom_ = 0;
    }

    size_t ElementSize() const override { return kElementSize; }

    // Clear zeroes the whole element.
    void* Alloc(bool clear) {
        bool fresh = false;
        void* element = Take(fresh);
        if (clear)
            std::memset(element, 0, kElementSize);
        else if (fresh)
            std::memset(element, 'x', kElementSize);
        return element;
    }
    // An element its caller writes before reading any of it: one fresh from its page is not filled
    // with 'x' first, since the caller's writes would only touch it a second time.
    void* AllocUnfilled() {
        bool fresh = false;
        return Take(fresh);
    }

    // Without the page-table flag the element must be one of this pool's (else false); with it the
    // page table has already told the caller so.
    bool Free(void* element) override {
        if (!kUsesPageTable && !FindPage(element)) return false;
        PushFree(element);
        return true;
    }

    // Every free element must be an element of one of the pool's pages; anything else is corruption.
    void Check() const override {
        for (void* element = freeHead_; element;) {
            if (!FindPage(element)) std::abort();
            std::memcpy(&element, element, sizeof(void*));
        }
    }

    // The element area of a page starts at the first element-aligned address past the header words.
    static uintptr_t FirstElement(uintptr_t pageStart) {
        return (pageStart + sizeof(PageHeader) + kElementSize) & ~(uintptr_t(kElementSize) - 1);
    }

    bool IsElementStart(const void* address) const override { return FindPage(address) != nullptr; }

private:
    // The page whose elements include this address, which must be an element's start.
    const PageHeader* FindPage(const void* element) const {
        const uintptr_t address = reinterpret_cast<uintptr_t>(element);
        for (const PageHeader* page = pages_; page; page = page->next) {
            const uintptr_t first = FirstElement(reinterpret_cast<uintptr_t>(page));
            if (address >= first && address < first + kElementsPerPage * kElementSize)
                return (address - first) % kElementSize == 0 ? page : nullptr;
        }
        return nullptr;
    }

    // A freed element, else an untouched one (fresh).
    void* Take(bool& fresh) {
        void* element = freeHead_;
        fresh = !element;
        if (element)
            std::memcpy(&freeHead_, element, sizeof(void*));
        else
            element = TakeUntouched();
        ++inUse_;
        return element;
    }

    // The next untouched element, highest first; a new page when the newest one has none left.
    void* TakeUntouched() {
        if (untouchedLeft_ == 0) AddPage();
        --untouchedLeft_;
        const uintptr_t element = untouched_;
        untouched_ -= kElementSize;
        if (element < populatedFrom_) PopulateFrom(element);
        return reinterpret_cast<void*>(element);
    }

    // Faults in the element handed out and the untouched ones below it, kPopulateBytes up to its end
    // or down to the page's lowest element.
    void PopulateFrom(uintptr_t element) {
        const uintptr_t end = element + kElementSize;
        const uintptr_t lowest = element - untouchedLeft_ * kElementSize;
        uintptr_t from = end - lowest > kPopulateBytes ? end - kPopulateBytes : lowest;
        if (from > element) from = element;
        PagePopulate_ForWrite(from, populatedFrom_);
        populatedFrom_ = from;
    }

    void AddPage() {
        auto* page = static_cast<PageHeader*>(std::malloc(kPageAllocation));
        if (!page) MemoryManager_OutOfMemory(kPageAllocation);
        page->next = pages_;
        page->owner = this;
        pages_ = page;
        const uintptr_t start = reinterpret_cast<uintptr_t>(page);
        if (kUsesPageTable) PageTable_Add(start, start + kPageAllocation - 1, this);
        untouched_ = FirstElement(start) + (kElementsPerPage - 1) * kElementSize;
        untouchedLeft_ = kElementsPerPage;
        populatedFrom_ = untouched_ + kElementSize;
        capacity_ += static_cast<int>(kElementsPerPage);
    }

    uintptr_t untouched_ = 0;  // the newest page's highest element not yet handed out
    size_t untouchedLeft_ = 0; // how many of its elements, from there down, were never handed out
    uintptr_t populatedFrom_ = 0; // the newest page is faulted in from here to its last element's end
};
