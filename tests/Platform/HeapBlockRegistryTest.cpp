#include "Platform/HeapBlockRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_set>

namespace {

void* BlockAt(uintptr_t n) {
    return reinterpret_cast<void*>(0x100000 + n * 16); // heap blocks are 16-byte aligned
}

// Removal moves later entries of a cluster back; every block must stay findable through growth
// and removal in any order.
TEST(HeapBlockRegistry, AgreesWithASetOnARandomWorkload) {
    static HeapBlockRegistry registry; // as in the memory manager: never torn down
    std::unordered_set<void*> oracle;
    std::mt19937 random(9);
    for (int op = 0; op < 20000; ++op) {
        void* block = BlockAt(random() % 3000);
        if (random() % 2) {
            registry.Insert(block);
            oracle.insert(block);
        } else {
            ASSERT_EQ(registry.Remove(block), oracle.erase(block) == 1);
        }
        ASSERT_EQ(registry.Count(), oracle.size());
    }
    for (uintptr_t n = 0; n < 3000; ++n)
        ASSERT_EQ(registry.Contains(BlockAt(n)), oracle.count(BlockAt(n)) == 1) << n;
}

} // namespace
