#include "Platform/MemoryManager.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/MemoryManagerHooks.h"
#include "support/CapturingConsole.h"

namespace {

using tarn::test::CapturingConsole;
using tarn::test::ScopedConsole;

constexpr const char* kForeignRealloc = "Why are we reallocing a block that we didn't alloc?!\n";

unsigned char* Alloc(size_t size, bool clear = false) {
    return static_cast<unsigned char*>(MemAlloc(size, __FILE__, __LINE__, clear));
}

unsigned char* Realloc(void* p, size_t size) {
    return static_cast<unsigned char*>(MemRealloc(p, size, __FILE__, __LINE__));
}

bool AllBytesAre(const unsigned char* p, size_t from, size_t to, unsigned char value) {
    for (size_t i = from; i < to; ++i)
        if (p[i] != value) return false;
    return true;
}

TEST(MemoryManager, ZeroSizesAndNullPointersDoNothing) {
    const int64_t total = MemoryManager_Total();
    EXPECT_EQ(MemAlloc(0, __FILE__, __LINE__, true), nullptr);
    EXPECT_EQ(Realloc(nullptr, 0), nullptr);
    MemFree(nullptr);
    EXPECT_FALSE(MemIsTracked(nullptr));
    EXPECT_EQ(MemoryManager_Total(), total);
}

// Each request size is served by the pool whose element size is the capacity below, which a
// reallocation uses whole: up to the capacity the block stays, one byte more moves it.
struct PoolCase {
    size_t size;
    size_t capacity;
};

class PoolSelection : public testing::TestWithParam<PoolCase> {};

TEST_P(PoolSelection, ServesTheSizeFromItsPoolAndGrowsOnlyPastTheElement) {
    const auto [size, capacity] = GetParam();
    const int64_t total = MemoryManager_Total();
    unsigned char* p = Alloc(size, true);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(AllBytesAre(p, 0, capacity, 0)); // a pool element is cleared whole
    EXPECT_FALSE(MemIsTracked(p));
    EXPECT_EQ(MemoryManager_Total(), total); // pool elements are not counted
    std::memset(p, 0xA5, capacity);
    EXPECT_EQ(Realloc(p, capacity), p);
    unsigned char* q = Realloc(p, capacity + 1);
    ASSERT_NE(q, p);
    EXPECT_TRUE(AllBytesAre(q, 0, capacity, 0xA5)); // the whole old element was copied
    EXPECT_EQ(q[capacity], 0);
    MemFree(q);
    EXPECT_EQ(MemoryManager_Total(), total);
}

INSTANTIATE_TEST_SUITE_P(EveryBoundary, PoolSelection,
                         testing::Values(PoolCase{1, 8}, PoolCase{5, 8}, PoolCase{8, 8}, PoolCase{9, 16},
                                         PoolCase{16, 16}, PoolCase{17, 32}, PoolCase{32, 32},
                                         PoolCase{33, 64}, PoolCase{64, 64}, PoolCase{65, 128},
                                         PoolCase{128, 128}, PoolCase{129, 256}, PoolCase{256, 256},
                                         PoolCase{16384, 16384}),
                         [](const testing::TestParamInfo<PoolCase>& info) {
                             return "Size" + std::to_string(info.param.size) + "In" + std::to_string(info.param.capacity);
                         });

class HeapSelection : public testing::TestWithParam<size_t> {};

TEST_P(HeapSelection, ServesTheSizeFromTheHeapAndCountsIt) {
    const size_t size = GetParam();
    const int64_t total = MemoryManager_Total();
    unsigned char* p = Alloc(size, false);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(MemIsTracked(p));
    EXPECT_EQ(MemoryManager_Total(), total + static_cast<int64_t>(size));
    std::memset(p, 0x5A, size);
    EXPECT_EQ(Realloc(p, size), p);
    EXPECT_EQ(Realloc(p, 1), p); // never shrinks
    unsigned char* q = Realloc(p, size + 100);
    ASSERT_NE(q, p);
    EXPECT_TRUE(MemIsTracked(q));
    EXPECT_TRUE(AllBytesAre(q, 0, size, 0x5A));
    EXPECT_TRUE(AllBytesAre(q, size, size + 100, 0));
    EXPECT_EQ(MemoryManager_Total(), total + static_cast<int64_t>(size + 100));
    MemFree(q);
    EXPECT_EQ(MemoryManager_Total(), total);
}

INSTANTIATE_TEST_SUITE_P(AroundThePools, HeapSelection, testing::Values(257, 300, 16383, 16385, 100000),
                         [](const testing::TestParamInfo<size_t>& info) { return "Size" + std::to_string(info.param); });

TEST(MemoryManager, ReallocOfAFiveByteBlockKeepsItUpToEightThenMovesItToTheSixteenPool) {
    unsigned char* p = Alloc(5);
    std::memcpy(p, "abcdefgh", 8);
    EXPECT_EQ(Realloc(p, 8), p);
    unsigned char* q = Realloc(p, 9);
    ASSERT_NE(q, p);
    EXPECT_EQ(std::memcmp(q, "abcdefgh", 8), 0);
    EXPECT_TRUE(AllBytesAre(q, 8, 16, 0));
    EXPECT_EQ(Realloc(q, 16), q);
    EXPECT_FALSE(MemIsTracked(q));
    MemFree(q);
}

TEST(MemoryManager, ReallocToZeroOrLessReturnsTheBlockUnchanged) {
    unsigned char* pooled = Alloc(40);
    unsigned char* heap = Alloc(500);
    const int64_t total = MemoryManager_Total();
    EXPECT_EQ(Realloc(pooled, 0), pooled);
    EXPECT_EQ(Realloc(heap, 0), heap);
    EXPECT_EQ(Realloc(heap, 499), heap);
    EXPECT_EQ(MemoryManager_Total(), total);
    MemFree(pooled);
    MemFree(heap);
}

TEST(MemoryManager, ClearedAllocationsAreZeroEvenInReusedElements) {
    for (size_t size : {24, 200, 1000}) {
        unsigned char* dirty = Alloc(size);
        std::memset(dirty, 0xFF, size);
        MemFree(dirty);
        unsigned char* clean = Alloc(size, true);
        EXPECT_TRUE(AllBytesAre(clean, 0, size, 0)) << size;
        MemFree(clean);
        dirty = Alloc(size);
        std::memset(dirty, 0xFF, size);
        MemFree(dirty);
        clean = Realloc(nullptr, size); // a new block from realloc is cleared too
        EXPECT_TRUE(AllBytesAre(clean, 0, size, 0)) << size;
        MemFree(clean);
    }
}

// A block asked for unfilled comes from where MemAlloc's would, is counted and freed as one, and
// holds what its caller writes; a pool element freed comes back first, as it does for MemAlloc.
// Large cleared blocks, faulted in ahead of the clear, read zero even where a freed block was.
TEST(MemoryManager, UnfilledAndLargeClearedBlocksComeFromTheUsualPlaces) {
    EXPECT_EQ(MemAllocUnfilled(0, __FILE__, __LINE__), nullptr);
    for (size_t size : {1, 100, 256, 257, 16384, 100000, 300000}) {
        const bool heap = size > 256 && size != 16384;
        const int64_t total = MemoryManager_Total();
        auto* p = static_cast<unsigned char*>(MemAllocUnfilled(size, __FILE__, __LINE__));
        ASSERT_NE(p, nullptr) << size;
        EXPECT_TRUE(MemIsOwned(p)) << size;
        EXPECT_EQ(MemIsTracked(p), heap) << size;
        EXPECT_EQ(MemoryManager_Total(), total + (heap ? static_cast<int64_t>(size) : 0)) << size;
        std::memset(p, 0xA5, size);
        EXPECT_TRUE(AllBytesAre(p, 0, size, 0xA5)) << size;
        MemFree(p);
        EXPECT_EQ(MemoryManager_Total(), total) << size;
        if (!heap) {
            void* again = MemAllocUnfilled(size, __FILE__, __LINE__);
            EXPECT_EQ(again, p) << size;
            MemFree(again);
        }
        unsigned char* cleared = Alloc(size, true);
        EXPECT_TRUE(AllBytesAre(cleared, 0, size, 0)) << size;
        MemFree(cleared);
    }
}

TEST(MemoryManager, ReallocInPlaceStoresTheNewBlockBack) {
    void* p = Alloc(10);
    void* const old = p;
    void* result = MemReallocInPlace(&p, 100, __FILE__, __LINE__);
    EXPECT_EQ(result, p);
    EXPECT_NE(p, old);
    MemFree(p);
}

TEST(MemoryManager, SizesThatWouldReachFourGigabytesWithTheHeaderGiveNull) {
    const int64_t total = MemoryManager_Total();
    EXPECT_EQ(MemAlloc(0xFFFFFFEFu, __FILE__, __LINE__, false), nullptr);
    EXPECT_EQ(MemAlloc(0xFFFFFFFFu, __FILE__, __LINE__, false), nullptr);
    unsigned char* p = Alloc(1000);
    std::memset(p, 7, 1000);
    EXPECT_EQ(Realloc(p, 0xFFFFFFEFu), nullptr);
    EXPECT_TRUE(MemIsTracked(p)); // the old block is as it was
    EXPECT_TRUE(AllBytesAre(p, 0, 1000, 7));
    MemFree(p);
    EXPECT_EQ(MemoryManager_Total(), total);
}

TEST(MemoryManager, TotalsCountHeapBlocksOnly) {
    const int64_t total = MemoryManager_Total();
    std::vector<void*> blocks;
    int64_t expected = total;
    for (size_t size : {1, 256, 257, 4000, 16384, 16385}) {
        blocks.push_back(Alloc(size));
        if (size > 256 && size != 16384) expected += static_cast<int64_t>(size);
    }
    EXPECT_EQ(MemoryManager_Total(), expected);
    blocks[1] = Realloc(blocks[1], 300); // pool element to heap block: 300 more
    EXPECT_EQ(MemoryManager_Total(), expected + 300);
    blocks[2] = Realloc(blocks[2], 16384); // heap block to pool element: 257 less
    EXPECT_EQ(MemoryManager_Total(), expected + 300 - 257);
    for (void* block : blocks)
        MemFree(block);
    EXPECT_EQ(MemoryManager_Total(), total);
}

TEST(MemoryManager, PrintTotalReportsTheTotalOnTheErrorConsole) {
    CapturingConsole error;
    ScopedConsole scope(ErrorConsole, error);
    void* p = Alloc(1234);
    const long long total = MemoryManager_Total();
    MemoryManager_PrintTotal();
    char expected[96];
    std::snprintf(expected, sizeof expected, "Total memory used = %lld(0x%08llx) bytes\n", total,
                  static_cast<unsigned long long>(total));
    EXPECT_EQ(error.Text(), expected);
    MemFree(p);
}

TEST(MemoryManager, ForeignBlocksAreFreedByTheCLibrary) {
    const int64_t total = MemoryManager_Total();
    MemFree(std::malloc(24)); // under the sanitizers a wrong free of either block is fatal
    void* large = std::malloc(4 << 20);
    ASSERT_NE(large, nullptr);
    EXPECT_FALSE(MemIsTracked(large));
#ifndef __SANITIZE_ADDRESS__
    const size_t mapped = mallinfo2().hblkhd; // glibc serves a block this large from its own mapping
    MemFree(large);
    EXPECT_LT(mallinfo2().hblkhd, mapped);
#else
    MemFree(large);
#endif
    EXPECT_EQ(MemoryManager_Total(), total);
}

// A foreign pointer at the very start of a page whose preceding page cannot be read: telling it
// apart from our blocks must not touch the bytes in front of it.
TEST(MemoryManager, ForeignPointersAreRecognisedWithoutReadingTheBytesBeforeThem) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* mapping = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapping, MAP_FAILED);
    ASSERT_EQ(mprotect(mapping, page, PROT_NONE), 0);
    void* foreign = static_cast<unsigned char*>(mapping) + page;
    CapturingConsole error;
    {
        ScopedConsole scope(ErrorConsole, error);
        EXPECT_FALSE(MemIsTracked(foreign));
        EXPECT_EQ(Realloc(foreign, 64), nullptr);
    }
    EXPECT_EQ(error.Text(), kForeignRealloc);
    munmap(mapping, 2 * page);
}

// Bytes that look like our header in front of a foreign pointer do not make it ours.
TEST(MemoryManager, AForeignBlockBehindLookalikeGuardWordsIsNotTracked) {
    alignas(16) unsigned char buffer[64] = {};
    const uint32_t header[4] = {32, 0xDEADC0DE, 0xBAADB00B, 0};
    std::memcpy(buffer, header, sizeof header);
    void* foreign = buffer + 16;
    const int64_t total = MemoryManager_Total();
    CapturingConsole error;
    {
        ScopedConsole scope(ErrorConsole, error);
        EXPECT_FALSE(MemIsTracked(foreign));
        EXPECT_EQ(Realloc(foreign, 100), nullptr);
    }
    EXPECT_EQ(error.Text(), kForeignRealloc);
    EXPECT_EQ(MemoryManager_Total(), total);
}

TEST(MemoryManager, StackTraceNumbersTheFramesDownToTheOutermost) {
    char* text = MemoryManager_StackTrace();
    ASSERT_NE(text, nullptr);
    std::vector<std::string> lines;
    for (const char* line = text; *line;) {
        const char* end = std::strstr(line, "\r\n");
        ASSERT_NE(end, nullptr) << "every line ends in CR LF";
        lines.emplace_back(line, end);
        line = end + 2;
    }
    ASSERT_FALSE(lines.empty());
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string number = std::to_string(lines.size() - 1 - i) + ": ";
        EXPECT_EQ(lines[i].rfind(number, 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(" - 0x"), std::string::npos) << lines[i];
    }
    std::free(text);
}

void ShowBoxOnStderr(const char* text, const char* caption) {
    std::fprintf(stderr, "[box %s | %s]", text, caption);
}

// Runs in the death-test child: the standard output goes to stderr so the test can read it, and an
// exit handler would show if the process ended through the C runtime's exit (it must not: objects
// still in use are not torn down, and the exit code stays -1).
void PrepareOutOfMemoryChild(bool headless) {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    std::atexit([] { std::fprintf(stderr, "[exit handlers ran]"); });
    MemoryManager_SetFatalMessageBox(ShowBoxOnStderr);
    MemoryManager_SetHeadless(headless);
}

TEST(MemoryManagerDeathTest, OutOfMemoryShowsTheBoxPrintsTheSizeAndExitsWithMinusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PrepareOutOfMemoryChild(false);
            MemoryManager_OutOfMemory(123);
        },
        testing::ExitedWithCode(255),
        "^\\[box Out of Memory! \\| Fatal Memory Error\\]Out of Memory allocating 123 bytes\n$");
}

TEST(MemoryManagerDeathTest, HeadlessOutOfMemoryShowsNoBox) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PrepareOutOfMemoryChild(true);
            MemoryManager_OutOfMemory(7);
        },
        testing::ExitedWithCode(255), "^Out of Memory allocating 7 bytes\n$");
}

#ifndef __SANITIZE_ADDRESS__ // the sanitizers reserve address space that a limit would take away
void AllocateBeyondTheAddressSpaceLimit() {
    const rlimit limit{size_t(1) << 30, size_t(1) << 30};
    setrlimit(RLIMIT_AS, &limit);
    MemAlloc(size_t(3) << 30, __FILE__, __LINE__, false);
}

TEST(MemoryManagerDeathTest, AFailedHeapAllocationTakesTheOutOfMemoryPath) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PrepareOutOfMemoryChild(true);
            AllocateBeyondTheAddressSpaceLimit();
        },
        testing::ExitedWithCode(255), "Out of Memory allocating 3221225488 bytes");
}
#endif

} // namespace
