#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "Platform/MemoryManager.h"

namespace {

// A live block, the bytes it really has (a pool element's whole element) and the seed of the byte
// pattern it holds.
struct Block {
    unsigned char* data;
    size_t size;
    uint32_t seed;
    size_t capacity;
};

// The capacity of a new block of the size: its pool's element size, or the size itself.
size_t CapacityFor(size_t size) {
    if (size == 16384 || size > 256) return size;
    size_t capacity = 8;
    while (capacity < size)
        capacity *= 2;
    return capacity;
}

unsigned char PatternByte(uint32_t seed, size_t i) {
    return static_cast<unsigned char>(seed + i * 31);
}

void Fill(Block& block) {
    for (size_t i = 0; i < block.size; ++i)
        block.data[i] = PatternByte(block.seed, i);
}

bool Holds(const Block& block, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (block.data[i] != PatternByte(block.seed, i)) return false;
    return true;
}

// Mostly pool sizes, with the boundaries around the pools and some heap blocks.
size_t PickSize(std::mt19937& random) {
    static constexpr size_t kEdges[] = {8, 9, 256, 257, 16383, 16384, 16385};
    const uint32_t roll = random() % 100;
    if (roll < 70) return 1 + random() % 256;
    if (roll < 80) return kEdges[random() % std::size(kEdges)];
    return 257 + random() % 20000;
}

// Blocks handed from one thread to another, so that frees also happen away from their allocator.
class Exchange {
public:
    void Put(const Block& block) {
        std::lock_guard lock(mutex_);
        blocks_.push_back(block);
    }
    bool Take(Block& block) {
        std::lock_guard lock(mutex_);
        if (blocks_.empty()) return false;
        block = blocks_.back();
        blocks_.pop_back();
        return true;
    }

private:
    std::mutex mutex_;
    std::vector<Block> blocks_;
};

// Returns the number of faults seen (bad contents, unzeroed growth, wrong tracking).
int Churn(uint32_t seed, int operations, Exchange& exchange) {
    std::mt19937 random(seed);
    std::vector<Block> live;
    int faults = 0;
    auto release = [&](size_t index) {
        faults += !Holds(live[index], live[index].size);
        MemFree(live[index].data);
        live[index] = live.back();
        live.pop_back();
    };
    for (int op = 0; op < operations; ++op) {
        const uint32_t roll = random() % 100;
        if (roll < 35 || live.empty()) {
            const bool clear = roll % 2;
            Block block{nullptr, PickSize(random), static_cast<uint32_t>(random()), 0};
            block.capacity = CapacityFor(block.size);
            block.data = static_cast<unsigned char*>(MemAlloc(block.size, __FILE__, __LINE__, clear));
            if (!block.data) return faults + 1;
            for (size_t i = 0; clear && i < block.size; ++i)
                faults += block.data[i] != 0;
            faults += MemIsTracked(block.data) != (block.capacity > 256 && block.capacity != 16384);
            Fill(block);
            live.push_back(block);
        } else if (roll < 70) {
            release(random() % live.size());
        } else if (roll < 85) {
            Block& block = live[random() % live.size()];
            const size_t grown = block.size + PickSize(random);
            faults += !Holds(block, block.size);
            auto* data = static_cast<unsigned char*>(MemRealloc(block.data, grown, __FILE__, __LINE__));
            if (!data) return faults + 1;
            faults += !Holds(Block{data, block.size, block.seed, 0}, block.size);
            if (data != block.data) { // a moved block holds the old block whole, then zeros
                faults += grown <= block.capacity;
                for (size_t i = block.capacity; i < grown; ++i)
                    faults += data[i] != 0;
                block.capacity = CapacityFor(grown);
            } else {
                faults += grown > block.capacity; // only a block with room grows in place
            }
            block.data = data;
            block.size = grown;
            block.seed = static_cast<uint32_t>(random());
            Fill(block);
        } else if (roll < 93) {
            const size_t index = random() % live.size();
            exchange.Put(live[index]);
            live[index] = live.back();
            live.pop_back();
        } else {
            Block block;
            if (exchange.Take(block)) live.push_back(block);
        }
    }
    while (!live.empty())
        release(live.size() - 1);
    return faults;
}

// The main thread churns too, so it goes on allocating while the first other thread makes the lock
// shared.
TEST(MemoryManagerStress, EightThreadsKeepContentsAndTotalsConsistent) {
    const int64_t total = MemoryManager_Total();
    constexpr int kThreads = 8;
    Exchange exchange;
    std::vector<int> faults(kThreads + 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] { faults[t] = Churn(1000u + t, 20000, exchange); });
    faults[kThreads] = Churn(999u, 20000, exchange);
    for (std::thread& thread : threads)
        thread.join();
    Block block;
    while (exchange.Take(block)) {
        EXPECT_TRUE(Holds(block, block.size));
        MemFree(block.data);
    }
    for (int t = 0; t <= kThreads; ++t)
        EXPECT_EQ(faults[t], 0) << "thread " << t;
    EXPECT_EQ(MemoryManager_Total(), total);
}

} // namespace
