// The engine's memory manager: every engine allocation goes through here. Small blocks come from
// fixed-size pools, the rest from the C heap behind a 16-byte header with guard words. Blocks that
// other code got from the C library may be passed to MemFree, which recognises them and frees them
// with the C library. One recursive lock, "MemoryManagerMutex", serialises every operation; the
// thread that started the process takes it without atomic operations until another thread allocates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// Returns null for size 0 and for sizes whose block with header would reach 0xFFFFFFFF bytes.
// `clear` zeroes the first `size` bytes.
void* MemAlloc(size_t size, const char* file, int line, bool clear);
// As MemAlloc without clearing, for a block its caller writes before reading any of it: a pool
// element fresh from its page is not filled with 'x' first.
void* MemAllocUnfilled(size_t size, const char* file, int line);
// Grows a block; never shrinks one (a size the block already holds returns it unchanged).
void* MemRealloc(void* p, size_t size, const char* file, int line);
void* MemReallocInPlace(void** address, size_t size, const char* file, int line);
// Null is ignored; pool elements, heap blocks and foreign C-library blocks are all released.
void MemFree(void* p);
// True for a live block that carries the heap header (not for pool elements or foreign blocks).
bool MemIsTracked(const void* p);
// True for any block this manager handed out: a pool element or a heap block. Containers that hold
// either owned copies or pointers into loaded data free exactly these.
bool MemIsOwned(const void* p);

// The total of the requested sizes of all live heap blocks (pool elements are not counted).
int64_t MemoryManager_Total();
void MemoryManager_PrintTotal();
// The current call stack as text; the caller frees it with the C library's free.
char* MemoryManager_StackTrace();
void MemTag_Push(const char* tag);
void MemTag_Pop();
void EventLog_Write(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void MemoryManager_OutOfMemory(size_t size);
void MemoryManager_Init();

#define MEM_ALLOC(size, clear) MemAlloc((size), __FILE__, __LINE__, (clear))
#define MEM_REALLOC(p, size) MemRealloc((p), (size), __FILE__, __LINE__)

// For blocks that must exist (sizes above 0): a failure ends the process through the out-of-memory
// path instead of returning null.
inline void* MemAllocOrDie(size_t size, const char* file, int line, bool clear) {
    void* block = MemAlloc(size, file, line, clear);
    if (!block) MemoryManager_OutOfMemory(size);
    return block;
}
inline void* MemAllocUnfilledOrDie(size_t size, const char* file, int line) {
    void* block = MemAllocUnfilled(size, file, line);
    if (!block) MemoryManager_OutOfMemory(size);
    return block;
}
inline void* MemReallocOrDie(void* p, size_t size, const char* file, int line) {
    void* block = MemRealloc(p, size, file, line);
    if (!block) MemoryManager_OutOfMemory(size);
    return block;
}

// Engine objects live in memory-manager blocks: MemNew constructs one, MemDelete destroys and frees
// it, and MemPtr owns one.
template <typename T, typename... Args>
T* MemNew(Args&&... args) {
    return ::new (MemAllocOrDie(sizeof(T), __FILE__, __LINE__, false)) T(std::forward<Args>(args)...);
}

// Destroys through the virtual destructor where there is one, and frees the whole object's block
// even when `object` points at a base class part of it.
template <typename T>
void MemDelete(T* object) {
    if (!object) return;
    void* block;
    if constexpr (std::is_polymorphic_v<T>)
        block = const_cast<void*>(dynamic_cast<const volatile void*>(object));
    else
        block = const_cast<void*>(static_cast<const volatile void*>(object));
    object->~T();
    MemFree(block);
}

struct MemDeleter {
    template <typename T>
    void operator()(T* object) const {
        MemDelete(object);
    }
};

template <typename T>
using MemPtr = std::unique_ptr<T, MemDeleter>;

// A block of bytes from the memory manager (MemDelete of bytes is a plain MemFree).
using MemBlock = MemPtr<uint8_t>;

template <typename T, typename... Args>
MemPtr<T> MakeMem(Args&&... args) {
    return MemPtr<T>(MemNew<T>(std::forward<Args>(args)...));
}

// A standard-library allocator over the memory manager, for containers on hot paths.
template <typename T>
struct MemAllocator {
    using value_type = T;
    MemAllocator() noexcept = default;
    template <typename U>
    MemAllocator(const MemAllocator<U>&) noexcept {}
    T* allocate(size_t n) { return static_cast<T*>(MemAllocOrDie(n * sizeof(T), __FILE__, __LINE__, false)); }
    void deallocate(T* p, size_t) noexcept { MemFree(p); }
    template <typename U>
    bool operator==(const MemAllocator<U>&) const noexcept {
        return true;
    }
};
