#include "Platform/CBucket.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The memory manager's pools: elements per page and page allocation (two pointer-sized header words).
static_assert(CBucket<8, 131072, true>::kElementsPerPage == 16383);
static_assert(CBucket<16, 262144, true>::kElementsPerPage == 16383);
static_assert(CBucket<32, 262144, true>::kElementsPerPage == 8191);
static_assert(CBucket<64, 524288, true>::kElementsPerPage == 8191);
static_assert(CBucket<128, 524288, true>::kElementsPerPage == 4095);
static_assert(CBucket<256, 1048576, true>::kElementsPerPage == 4095);
static_assert(CBucket<16384, 262144, true>::kElementsPerPage == 15);
static_assert(CBucket<16384, 262144, true>::kPageAllocation == 262144 + 16384 + 2 * sizeof(void*));
static_assert(CBucket<32768, 1048576, false>::kElementsPerPage == 31);

uintptr_t Address(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

// Pools without the page-table flag keep to themselves, so a test can own a fresh one. Its pages
// stay allocated for the life of the process, as every pool's do.
using SmallPool = CBucket<8, 131072, false>;

TEST(CBucket, AFreshPoolHandsOutItsHighestElementsFirst) {
    static SmallPool pool;
    void* first = pool.Alloc(false);
    void* second = pool.Alloc(false);
    EXPECT_EQ(Address(second), Address(first) - 8);
    EXPECT_EQ(pool.InUse(), 2);
    EXPECT_EQ(pool.FreeCount(), static_cast<int>(SmallPool::kElementsPerPage) - 2);
    // The rest of the page comes out in descending order; the next element opens a second page.
    void* last = second;
    for (size_t i = 2; i < SmallPool::kElementsPerPage; ++i) {
        void* element = pool.Alloc(false);
        ASSERT_EQ(Address(element), Address(last) - 8);
        last = element;
    }
    EXPECT_EQ(pool.FreeCount(), 0);
    void* nextPage = pool.Alloc(false);
    EXPECT_TRUE(Address(nextPage) < Address(last) || Address(nextPage) > Address(first));
    EXPECT_EQ(pool.FreeCount(), static_cast<int>(SmallPool::kElementsPerPage) - 1);
    pool.Check();
}

TEST(CBucket, FreedElementsComeBackFirstAndUncleared) {
    static CBucket<16, 4096, false> pool;
    auto* element = static_cast<unsigned char*>(pool.Alloc(false));
    EXPECT_EQ(element[8], 'x'); // past the free-list link, a new page is filled with 'x'
    std::memset(element, 0xEE, 16);
    EXPECT_TRUE(pool.Free(element));
    EXPECT_EQ(pool.InUse(), 0);
    auto* again = static_cast<unsigned char*>(pool.Alloc(false));
    EXPECT_EQ(again, element);
    EXPECT_EQ(again[15], 0xEE);
    EXPECT_TRUE(pool.Free(again));
    auto* cleared = static_cast<unsigned char*>(pool.Alloc(true));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(cleared[i], 0) << i;
    pool.Free(cleared);
}

TEST(CBucket, UnfilledElementsComeOutInTheSameOrderAndLeaveTheNextFreshOneFilled) {
    static CBucket<16, 4096, false> pool;
    void* first = pool.AllocUnfilled();
    void* second = pool.AllocUnfilled();
    EXPECT_EQ(Address(second), Address(first) - 16); // untouched ones, highest first
    EXPECT_EQ(pool.InUse(), 2);
    auto* filled = static_cast<unsigned char*>(pool.Alloc(false));
    EXPECT_EQ(Address(filled), Address(second) - 16);
    EXPECT_EQ(filled[8], 'x');
    EXPECT_TRUE(pool.Free(first));
    EXPECT_EQ(pool.AllocUnfilled(), first); // a freed one comes back first
    EXPECT_EQ(pool.InUse(), 3);
    pool.Check();
}

TEST(CBucket, WithoutThePageTableFreeRefusesWhatIsNotOneOfItsElements) {
    static CBucket<16, 4096, false> pool;
    auto* element = static_cast<unsigned char*>(pool.Alloc(false));
    alignas(16) unsigned char elsewhere[16];
    EXPECT_FALSE(pool.Free(elsewhere));
    EXPECT_FALSE(pool.Free(element + 8)); // inside the page, but not an element's start
    EXPECT_EQ(pool.InUse(), 1);
    EXPECT_TRUE(pool.Free(element));
    pool.Check();
}

// Takes every element of a fresh pool's first page: each reads 'x' throughout as it comes out,
// whichever run of faulted-in memory it falls in, and keeps what is written to it while the rest
// of the page is handed out.
template <size_t kSize, size_t kPageSize>
void ExpectEveryElementOfAPageFilledAndKept() {
    using Pool = CBucket<kSize, kPageSize, false>;
    static Pool pool;
    std::vector<unsigned char*> elements;
    for (size_t i = 0; i < Pool::kElementsPerPage; ++i) {
        auto* element = static_cast<unsigned char*>(pool.Alloc(false));
        for (size_t at : {size_t{0}, kSize / 2, kSize - 1})
            ASSERT_EQ(element[at], 'x') << "element " << i << " of " << kSize << " bytes, byte " << at;
        std::memset(element, static_cast<int>(i % 251), kSize);
        elements.push_back(element);
    }
    for (size_t i = 0; i < elements.size(); ++i)
        for (size_t at : {size_t{0}, kSize - 1})
            ASSERT_EQ(elements[i][at], i % 251) << "element " << i << " of " << kSize << " bytes";
    EXPECT_EQ(pool.FreeCount(), 0);
}

TEST(CBucket, EveryElementOfAPageComesOutFilledAndKeepsItsBytes) {
    ExpectEveryElementOfAPageFilledAndKept<16, 262144>();     // many runs in a page
    ExpectEveryElementOfAPageFilledAndKept<4096, 1048576>();  // elements of a system page
    ExpectEveryElementOfAPageFilledAndKept<131072, 524288>(); // elements larger than a run
}

// A write after free puts a stray address on the free list.
void CorruptTheFreeListAndCheck() {
    static CBucket<16, 4096, false> pool;
    void* element = pool.Alloc(false);
    pool.Free(element);
    static unsigned char stray[16];
    void* link = stray;
    std::memcpy(element, &link, sizeof link);
    pool.Check();
}

TEST(CBucketDeathTest, CheckStopsTheProcessOnAFreeElementOutsideEveryPage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(CorruptTheFreeListAndCheck(), "");
}

} // namespace
