// The instance spatial index's R-tree (nodes of 6, minimum fill 2, integer rectangles, float areas)
// against boost::geometry::index::rtree with quadratic<6, 2> on the same data in the same run:
// inserting every box, removing every box, and window queries over a filled tree. The boxes are
// instance-sized (up to 32 pixels) scattered over a square room whose side grows with the count.
#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "Files/Collision/Collision_RTree.h"

namespace {
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using Tree = RTree<int, int, float, 6, 2>;
using BoostPoint = bg::model::point<int, 2, bg::cs::cartesian>;
using BoostBox = bg::model::box<BoostPoint>;
using BoostValue = std::pair<BoostBox, int>;
using BoostTree = bgi::rtree<BoostValue, bgi::quadratic<6, 2>>;

// One workload, shared by the benchmarks of both trees. A box's index in boxes is also its id in
// the trees, so the order must not change once a tree has been filled from it.
struct Data {
    std::vector<Tree::Rect> boxes;
    std::vector<Tree::Rect> queries;
};

// Boxes of 8 to 32 pixels, about 16 per 256 x 256 pixels; query windows of 64 x 64.
const Data& DataFor(int count) {
    // Keeps one workload per count for the whole run, so both trees get identical input. The
    // returned reference points into this vector, and adding a new count may move its elements, so
    // a caller must not hold it across a call for another count.
    static std::vector<std::pair<int, Data>> cache;
    for (const auto& [n, data] : cache)
        if (n == count) return data;
    // The fixed seed, restarted for each count, makes the data repeat from run to run.
    std::mt19937 random(2101988);
    // One 256 x 256 cell per 16 boxes: 10,000 boxes give sqrt(625) * 256 = 6400, and 500 give 1431
    // after truncation.
    const int side = static_cast<int>(std::sqrt(count / 16.0) * 256);
    std::uniform_int_distribution<int> at(0, side);
    // Maximum coordinates are inclusive, so an offset of 7 to 31 spans 8 to 32 pixels. A box that
    // starts near the far edge may reach past side.
    std::uniform_int_distribution<int> size(7, 31);
    Data data;
    for (int i = 0; i < count; ++i) {
        const int x = at(random), y = at(random);
        // Braces evaluate left to right, so the width is drawn before the height.
        data.boxes.push_back({x, y, x + size(random), y + size(random)});
    }
    for (int i = 0; i < 1024; ++i) {
        const int x = at(random), y = at(random);
        data.queries.push_back({x, y, x + 63, y + 63});
    }
    cache.emplace_back(count, std::move(data));
    return cache.back().second;
}

BoostBox ToBoost(const Tree::Rect& r) {
    return BoostBox(BoostPoint(r.minX, r.minY), BoostPoint(r.maxX, r.maxY));
}

void FillTarn(Tree& tree, const Data& data) {
    for (int i = 0; i < static_cast<int>(data.boxes.size()); ++i) {
        const Tree::Rect& r = data.boxes[i];
        tree.Insert(r.minX, r.minY, r.maxX, r.maxY, i);
    }
}

// The conversion to Boost's box type happens here, inside the timed part of the insert benchmark.
void FillBoost(BoostTree& tree, const Data& data) {
    for (int i = 0; i < static_cast<int>(data.boxes.size()); ++i)
        tree.insert({ToBoost(data.boxes[i]), i});
}

void BM_InsertTarn(benchmark::State& state) {
    const Data& data = DataFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Built and destroyed within the iteration, so the figure covers teardown as well as the
        // inserts.
        Tree tree;
        FillTarn(tree, data);
        benchmark::DoNotOptimize(tree.Root());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_InsertBoost(benchmark::State& state) {
    const Data& data = DataFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        BoostTree tree;
        FillBoost(tree, data);
        benchmark::DoNotOptimize(tree.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RemoveTarn(benchmark::State& state) {
    const Data& data = DataFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Removal empties the tree, so each iteration needs a full one; the clock stops while it
        // is refilled.
        state.PauseTiming();
        Tree tree;
        FillTarn(tree, data);
        state.ResumeTiming();
        // Removes in insertion order, passing the same rectangle and index that FillTarn inserted.
        for (int i = 0; i < static_cast<int>(data.boxes.size()); ++i)
            tree.Remove(data.boxes[i], i, false);
        benchmark::DoNotOptimize(tree.Root());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RemoveBoost(benchmark::State& state) {
    const Data& data = DataFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        BoostTree tree;
        FillBoost(tree, data);
        state.ResumeTiming();
        // Boost removes a value equal in both box and index, so the index tells identical boxes
        // apart.
        for (int i = 0; i < static_cast<int>(data.boxes.size()); ++i)
            tree.remove(BoostValue{ToBoost(data.boxes[i]), i});
        benchmark::DoNotOptimize(tree.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_QueryTarn(benchmark::State& state) {
    const Data& data = DataFor(static_cast<int>(state.range(0)));
    Tree tree;
    // Filled before the loop, so only the searches are timed.
    FillTarn(tree, data);
    int64_t hits = 0;
    for (auto _ : state)
        for (const Tree::Rect& query : data.queries)
            hits += tree.Search(query, [](int) { return true; });
    benchmark::DoNotOptimize(hits);
    // Items are windows here, 1024 per iteration, not boxes, so rates compare directly across tree
    // sizes.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(data.queries.size()));
    state.counters["hits/query"] = static_cast<double>(hits) / (state.iterations() * data.queries.size());
}

void BM_QueryBoost(benchmark::State& state) {
    const Data& data = DataFor(static_cast<int>(state.range(0)));
    BoostTree tree;
    FillBoost(tree, data);
    // The lambda captures this by reference because the output iterator holds its own copy of the
    // functor; matches are counted, not stored.
    int64_t hits = 0;
    for (auto _ : state)
        for (const Tree::Rect& query : data.queries)
            tree.query(bgi::intersects(ToBoost(query)), boost::iterators::make_function_output_iterator(
                                                            [&hits](const BoostValue&) { ++hits; }));
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(data.queries.size()));
    // Boost counts touching edges as intersecting. With a mean box span of 20 pixels, a window
    // meets boxes starting at about 83 x 83 positions, so roughly 6889 * 16 / 65536 = 1.7 hits,
    // slightly fewer near the room's edges. A differing figure from BM_QueryTarn means the two
    // trees answered differently.
    state.counters["hits/query"] = static_cast<double>(hits) / (state.iterations() * data.queries.size());
}

// Each pair must keep the same counts, since the argument selects the workload through DataFor.
BENCHMARK(BM_InsertTarn)->Arg(500)->Arg(10000)->Arg(100000);
BENCHMARK(BM_InsertBoost)->Arg(500)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RemoveTarn)->Arg(500)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RemoveBoost)->Arg(500)->Arg(10000)->Arg(100000);
BENCHMARK(BM_QueryTarn)->Arg(500)->Arg(10000)->Arg(100000);
BENCHMARK(BM_QueryBoost)->Arg(500)->Arg(10000)->Arg(100000);
} // namespace

BENCHMARK_MAIN();
