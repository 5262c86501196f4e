#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "Files/Collision/Collision_RTree.h"

namespace {
using Tree = RTree<int, int, float, 6, 2>;
using Rect = Tree::Rect;

std::vector<int> Hits(const Tree& tree, const Rect& query) {
    std::vector<int> hits;
    tree.Search(query, [&hits](int data) {
        hits.push_back(data);
        return true;
    });
    return hits;
}

Rect Box(int x, int y, int size = 9) {
    return Rect{x, y, x + size, y + size};
}

// Every node below the root holds at least 2 entries, every inner entry covers its child exactly,
// and every leaf sits at level 0. Returns the entry count.
int CheckNode(const Tree::Node* node, bool isRoot) {
    if (!isRoot) {
        EXPECT_GE(node->count, 2);
    }
    EXPECT_LE(node->count, 6);
    if (node->IsLeaf()) return node->count;
    int entries = 0;
    for (int i = 0; i < node->count; ++i) {
        const Tree::Node* child = node->branch[i].child;
        EXPECT_EQ(child->level, node->level - 1);
        const Rect cover = Tree::NodeCover(child);
        EXPECT_EQ(node->branch[i].rect.minX, cover.minX);
        EXPECT_EQ(node->branch[i].rect.maxY, cover.maxY);
        entries += CheckNode(child, false);
    }
    return entries;
}

TEST(RTree, ASeventhEntrySplitsTheRootLeaf) {
    Tree tree;
    for (int i = 0; i < 6; ++i)
        tree.Insert(i * 20, 0, i * 20 + 9, 9, i);
    EXPECT_EQ(tree.RootLevel(), 0);
    tree.Insert(120, 0, 129, 9, 6);
    ASSERT_EQ(tree.RootLevel(), 1);
    EXPECT_EQ(tree.Root()->count, 2);
    EXPECT_TRUE(tree.Root()->branch[0].child->IsLeaf());
    EXPECT_EQ(CheckNode(tree.Root(), true), 7);
    EXPECT_EQ(Hits(tree, Rect{0, 0, 1000, 9}).size(), 7u);
}

TEST(RTree, RemovingFromAnUnderFullLeafReinsertsAndCollapsesTheRoot) {
    Tree tree;
    for (int i = 0; i < 7; ++i)
        tree.Insert(i * 20, 0, i * 20 + 9, 9, i);
    const Tree::Node* leaf = tree.Root()->branch[1].child;
    std::vector<int> inLeaf;
    for (int i = 0; i < leaf->count; ++i)
        inLeaf.push_back(leaf->branch[i].data);
    // Empty that leaf down to one entry: it goes back to the pool and its last entry is re-inserted,
    // leaving an inner root with one child, which becomes the root.
    for (size_t i = 0; i + 1 < inLeaf.size(); ++i)
        EXPECT_TRUE(tree.Remove(Box(inLeaf[i] * 20, 0), inLeaf[i], false));
    EXPECT_EQ(tree.RootLevel(), 0);
    EXPECT_EQ(CheckNode(tree.Root(), true), 7 - static_cast<int>(inLeaf.size()) + 1);
    EXPECT_EQ(Hits(tree, Box(inLeaf.back() * 20, 0)), std::vector<int>{inLeaf.back()});
}

TEST(RTree, AStaleRectangleIsFoundOnlyWithTheFallback) {
    Tree tree;
    for (int i = 0; i < 20; ++i)
        tree.Insert(i * 20, 0, i * 20 + 9, 9, i);
    const Rect stale = Box(5000, 5000);
    EXPECT_FALSE(tree.Remove(stale, 3, false));
    EXPECT_TRUE(tree.Remove(stale, 3, true));
    EXPECT_FALSE(tree.Remove(stale, 3, true)) << "gone";
    EXPECT_EQ(Hits(tree, Rect{0, 0, 1000, 9}).size(), 19u);
}

TEST(RTree, TouchingRectanglesMeetAndAStoppedSearchCountsItsLastHit) {
    Tree tree;
    tree.Insert(0, 0, 9, 9, 1);
    tree.Insert(20, 0, 29, 9, 2);
    EXPECT_EQ(Hits(tree, Rect{9, 9, 15, 15}), std::vector<int>{1}) << "corner to corner";
    EXPECT_EQ(Hits(tree, Rect{10, 0, 19, 9}).size(), 0u);
    EXPECT_EQ(tree.Search(Rect{0, 0, 100, 100}, [](int) { return false; }), 1);
    EXPECT_EQ(tree.Search(Rect{0, 0, 100, 100}, [](int) { return true; }), 2);
}

TEST(RTree, ASegmentFindsTheBoxesItCrosses) {
    Tree tree;
    tree.Insert(0, 0, 9, 9, 1);     // crossed
    tree.Insert(20, 20, 29, 29, 2); // crossed further along
    tree.Insert(0, 20, 9, 29, 3);   // below the segment in its columns
    std::vector<int> hits;
    tree.SearchSegment(-5, -5, 40, 40, [&hits](int data) {
        hits.push_back(data);
        return true;
    });
    std::sort(hits.begin(), hits.end());
    EXPECT_EQ(hits, (std::vector<int>{1, 2}));
}

// Random inserts, moves and removes against a plain map of boxes: every search finds what brute
// force finds, and the same sequence of changes gives the same hit order.
std::vector<std::vector<int>> RunRandomScene(unsigned seed, bool check) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> at(0, 1000);
    std::uniform_int_distribution<int> size(0, 40);
    Tree tree(16);
    std::map<int, Rect> boxes;
    std::vector<std::vector<int>> orders;
    for (int step = 0; step < 3000; ++step) {
        const int id = static_cast<int>(random() % 400);
        const auto found = boxes.find(id);
        if (found != boxes.end() && random() % 3 == 0) {
            EXPECT_TRUE(tree.Remove(found->second, id, false));
            boxes.erase(found);
        } else {
            if (found != boxes.end()) {
                EXPECT_TRUE(tree.Remove(found->second, id, false));
            }
            const int x = at(random), y = at(random);
            const Rect r{x, y, x + size(random), y + size(random)};
            tree.Insert(r.minX, r.minY, r.maxX, r.maxY, id);
            boxes[id] = r;
        }
        if (step % 50 != 0) continue;
        const int qx = at(random), qy = at(random);
        const Rect query{qx, qy, qx + 100, qy + 100};
        std::vector<int> hits = Hits(tree, query);
        orders.push_back(hits);
        if (!check) continue;
        std::vector<int> expected;
        for (const auto& [key, box] : boxes)
            if (Tree::Overlap(box, query)) expected.push_back(key);
        std::sort(hits.begin(), hits.end());
        EXPECT_EQ(hits, expected) << "step " << step;
        EXPECT_EQ(CheckNode(tree.Root(), true), static_cast<int>(boxes.size()));
    }
    return orders;
}

TEST(RTree, RandomChangesKeepEverySearchExact) {
    EXPECT_EQ(RunRandomScene(7, true), RunRandomScene(7, false));
}

// The leaf hints of the payloads 0 to 299 of the hinted tree below.
std::vector<const void*>& TestHints() {
    static std::vector<const void*> hints(300);
    return hints;
}
struct TestHint {
    static constexpr bool kComplete = true;
    static const void* Get(int data) { return TestHints()[data]; }
    static void Set(int data, const void* leaf) { TestHints()[data] = leaf; }
};
// Removals that start at the hinted leaf and enlargements chosen in vector lanes, against the
// search from the root and the one-at-a-time choice (64-bit edges take no lanes).
using HintedTree = RTree<int, int, float, 6, 2, TestHint>;
using PlainTree = RTree<int, int64_t, float, 6, 2>;

// Levels, counts, rectangles and payloads, depth first.
template <typename Node>
void Shape(const Node* node, std::vector<int64_t>& out) {
    out.insert(out.end(), {node->level, node->count});
    for (int i = 0; i < node->count; ++i) {
        const auto& r = node->branch[i].rect;
        out.insert(out.end(), {r.minX, r.minY, r.maxX, r.maxY});
        if (node->IsLeaf())
            out.push_back(node->branch[i].data);
        else
            Shape(node->branch[i].child, out);
    }
}

template <typename T>
std::vector<int64_t> ShapeOf(const T& tree) {
    std::vector<int64_t> out;
    Shape(tree.Root(), out);
    return out;
}

struct ShortcutScene {
    int side;    // boxes scattered over [-side, side] (side >= maxSize)
    int maxSize; // and up to this large
    bool twice;  // some payloads inserted again while still in the tree
    int nudge = 0; // when set, moves go from the filed box by up to this much each way
};

TEST(RTree, HintedRemovalAndLaneChoicesChangeTheTreeAsTheGeneralPaths) {
    const ShortcutScene scenes[] = {
        {600, 40, false}, {300, 200, false}, {24, 4, false}, {2000000000, 2000000000, false}, {600, 40, true}};
    unsigned seed = 0;
    for (const ShortcutScene& scene : scenes) {
        std::fill(TestHints().begin(), TestHints().end(), nullptr);
        std::mt19937 random(++seed);
        std::uniform_int_distribution<int> at(-scene.side, scene.side - scene.maxSize);
        std::uniform_int_distribution<int> size(0, scene.maxSize);
        HintedTree hinted(8);
        PlainTree plain(8);
        std::map<int, Rect> boxes;
        for (int step = 0; step < 4000; ++step) {
            const int id = static_cast<int>(random() % 300);
            const auto found = boxes.find(id);
            const unsigned action = random() % 8;
            if (found != boxes.end() && (action < 5 || !scene.twice)) {
                // A removal under the filed box, or under a stale one, with or without the fallback.
                Rect r = found->second;
                if (action < 2) r = Box(r.maxX + 1, r.maxY + 1);
                const bool fallback = action != 1 && action != 2;
                const bool removed = hinted.Remove(r, id, fallback);
                ASSERT_EQ(removed, plain.Remove({r.minX, r.minY, r.maxX, r.maxY}, id, fallback))
                    << "step " << step;
                if (removed) boxes.erase(found);
                if (action < 3) continue;
            } else if (found == boxes.end() && action == 7) {
                // A payload that is not in the trees (or only as a copy, when inserted twice).
                const Rect r = Box(at(random), at(random));
                const bool removed = hinted.Remove(r, id, true);
                ASSERT_EQ(removed, plain.Remove({r.minX, r.minY, r.maxX, r.maxY}, id, true)) << "step " << step;
                ASSERT_TRUE(scene.twice || !removed) << "step " << step;
            }
            const int x = at(random), y = at(random);
            const Rect r{x, y, x + size(random), y + size(random)};
            hinted.Insert(r.minX, r.minY, r.maxX, r.maxY, id);
            plain.Insert(r.minX, r.minY, r.maxX, r.maxY, id);
            boxes[id] = r;
            ASSERT_EQ(ShapeOf(hinted), ShapeOf(plain)) << "side " << scene.side << " step " << step;
        }
    }
}
} // namespace

namespace {
// The hits of a search as a plain depth-first walk of the nodes gives them, at most limit of them.
template <typename Node, typename R>
void ReferenceHits(const Node* node, const R& query, size_t limit, std::vector<int>& out) {
    for (int i = 0; i < node->count && out.size() < limit; ++i) {
        const auto& r = node->branch[i].rect;
        if (r.maxX < query.minX || query.maxX < r.minX || r.maxY < query.minY || query.maxY < r.minY)
            continue;
        if (node->IsLeaf())
            out.push_back(node->branch[i].data);
        else
            ReferenceHits(node->branch[i].child, query, limit, out);
    }
}

// A hinted and a plain tree given the same random changes: entries of the hinted one move in one
// step, those of the plain one are removed and inserted again on the general paths.
class MovedTwins {
public:
    MovedTwins(const ShortcutScene& scene, unsigned seed)
        : twice_(scene.twice), nudge_(scene.nudge), random_(seed),
          at_(-scene.side, scene.side - scene.maxSize), size_(0, scene.maxSize) {
        std::fill(TestHints().begin(), TestHints().end(), nullptr);
    }

    Rect Box() {
        const int x = at_(random_), y = at_(random_);
        return Rect{x, y, x + size_(random_), y + size_(random_)};
    }
    unsigned Next() { return random_(); }
    // The box moved by up to nudge each way, as an instance's box moves in a step.
    Rect Nudged(const Rect& box) {
        std::uniform_int_distribution<int> by(-nudge_, nudge_);
        const int dx = by(random_), dy = by(random_);
        return Rect{box.minX + dx, box.minY + dy, box.maxX + dx, box.maxY + dy};
    }

    // A new payload, a payload again (when the scene allows it), or a move from the filed box or from
    // a stale one.
    void Change() {
        const int id = static_cast<int>(random_() % 300);
        const unsigned action = random_() % 8;
        Rect to = Box();
        const auto found = boxes_.find(id);
        if (found == boxes_.end() || (twice_ && action == 0)) {
            hinted.Insert(to.minX, to.minY, to.maxX, to.maxY, id);
            plain.Insert(to.minX, to.minY, to.maxX, to.maxY, id);
        } else {
            const Rect from = action < 2 ? Box() : found->second;
            if (nudge_ != 0) to = Nudged(found->second);
            hinted.Move(from, to, id);
            plain.Remove({from.minX, from.minY, from.maxX, from.maxY}, id, true);
            plain.Insert(to.minX, to.minY, to.maxX, to.maxY, id);
        }
        boxes_[id] = to;
    }

    // A change, after which the two trees are the same level for level.
    bool ChangeKeepsTheShapesEqual() {
        Change();
        return ShapeOf(hinted) == ShapeOf(plain);
    }

    HintedTree hinted{8};
    PlainTree plain{8};

private:
    bool twice_;
    int nudge_;
    std::mt19937 random_;
    std::uniform_int_distribution<int> at_;
    std::uniform_int_distribution<int> size_;
    std::map<int, Rect> boxes_;
};
} // namespace

// Moving an entry in one step (one hint check) against its removal and insertion on the general
// paths; searches that take whole nodes at once against a plain walk, stopped or not.
TEST(RTree, MovesAndWholeNodeSearchesMatchTheGeneralPaths) {
    const ShortcutScene scenes[] = {
        {800, 16, false}, {24, 4, false}, {2000000000, 2000000000, false}, {600, 40, true}};
    unsigned seed = 100;
    for (const ShortcutScene& scene : scenes) {
        MovedTwins twins(scene, ++seed);
        for (int step = 0; step < 4000; ++step) {
            twins.Change();
            ASSERT_EQ(ShapeOf(twins.hinted), ShapeOf(twins.plain))
                << "side " << scene.side << " step " << step;
            if (step % 20 != 0) continue;
            const Rect query = twins.Box();
            const size_t limit = twins.Next() % 2 ? 3 : SIZE_MAX;
            std::vector<int> hits, expected;
            const int count = twins.hinted.Search(query, [&](int data) {
                hits.push_back(data);
                return hits.size() < limit;
            });
            ReferenceHits(twins.hinted.Root(), query, limit, expected);
            ASSERT_EQ(hits, expected) << "side " << scene.side << " step " << step;
            EXPECT_EQ(count, static_cast<int>(hits.size()));
        }
    }
}

// Entries moved by a few units at a time mostly go back into the leaf they left, or near it: the
// descent that follows the old leaf's path as far as its choices agree, against the general paths.
TEST(RTree, SmallMovesMatchTheGeneralPaths) {
    const ShortcutScene scenes[] = {
        {800, 16, false, 3}, {24, 4, false, 1}, {300, 200, false, 40}, {600, 40, true, 3}};
    unsigned seed = 200;
    for (const ShortcutScene& scene : scenes) {
        MovedTwins twins(scene, ++seed);
        int step = 0;
        while (step < 6000 && twins.ChangeKeepsTheShapesEqual())
            ++step;
        EXPECT_EQ(step, 6000) << "side " << scene.side << " nudge " << scene.nudge;
    }
}
