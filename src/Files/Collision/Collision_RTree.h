// A Guttman R-tree over integer rectangles: insertion by least enlargement, quadratic split,
// deletion with re-insertion of under-full nodes. Rectangles are inclusive on both ends (touching
// rectangles overlap); areas are (max - min) products without + 1, in the AREA type. Nodes come
// from a pool in blocks and are recycled through its free list, so a tree that has grown inserts
// and removes without allocating. DATA is a small trivially copyable payload (a pointer).
//
// Every node knows its parent, and a payload may carry a hint of the leaf that holds it (LEAFHINT,
// below): a removal then starts at that leaf and climbs, in place of searching down from the root,
// and changes the tree exactly as the search would. The search remains for payloads without a hint
// and for a tree that was given the same payload twice.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "Files/Collision/Collision_RTreeLanes.h"
#include "Platform/MemoryManager.h"

template <typename ELEM>
struct RTreeRect {
    ELEM minX;
    ELEM minY;
    ELEM maxX;
    ELEM maxY;
};

// The leaf hint of a payload: Set is told the leaf each time the payload is put into one, Get
// returns the last leaf set (or null). A hint is only read after checking it (a live leaf of this
// tree's own pool that holds the payload). kComplete promises that a payload is in at most one tree
// at a time, so that a hint that fails the check means the payload is in no tree: a removal then
// answers false at once; otherwise it searches. The default keeps no hint.
template <typename DATA>
struct RTreeNoLeafHint {
    static constexpr bool kComplete = false;
    static const void* Get(const DATA&) { return nullptr; }
    static void Set(const DATA&, const void*) {}
};

template <typename DATA, typename ELEM, typename AREA, int MAXNODES, int MINNODES,
          typename LEAFHINT = RTreeNoLeafHint<DATA>>
class RTree {
    static_assert(std::is_trivially_copyable_v<DATA>, "entries are copied bit for bit");
    static_assert(MINNODES >= 2 && MINNODES * 2 <= MAXNODES + 1,
                  "a split must be able to fill both groups, and two entries a node bound the depth");
    static_assert(MAXNODES <= 32, "a node's entries fit the bits of a search mask");

public:
    using Rect = RTreeRect<ELEM>;

    struct Node;
    struct Branch {
        Rect rect;
        union {
            Node* child; // inner nodes
            DATA data;   // leaves
        };
    };
    struct Node {
        int32_t count;
        int32_t level; // 0 for a leaf
        Node* parent;  // null for the root
        Branch branch[MAXNODES];
        bool IsLeaf() const { return level == 0; }
    };

    explicit RTree(int blockSize = 1024) : pool_(blockSize) { root_ = pool_.Take(0); }
    virtual ~RTree() = default;
    RTree(const RTree&) = delete;
    RTree& operator=(const RTree&) = delete;

    void Insert(ELEM minX, ELEM minY, ELEM maxX, ELEM maxY, const DATA& data) {
        int index = 0;
        if (HintedLeaf(data, index)) twice_ = true;
        InsertEntry(Rect{minX, minY, maxX, maxY}, data);
    }

    // Remove (from, data, true), then Insert (to, data): the same changes, with the payload's hint
    // checked once. A payload found at its hint in a tree that never had it twice is in no other
    // leaf, so once removed it cannot be in the tree twice.
    void Move(const Rect& from, const Rect& to, const DATA& data) {
        int index = 0;
        if (!twice_) {
            if (Node* leaf = HintedLeaf(data, index)) {
                // A leaf left with MINNODES entries or more stays where it is, and so does its path.
                const bool stays = leaf == root_ || leaf->count > MINNODES;
                RemoveFromLeaf(leaf, index);
                InsertEntry(to, data, stays ? leaf : nullptr);
                return;
            }
            if constexpr (LEAFHINT::kComplete) {
                InsertEntry(to, data);
                return;
            }
        }
        Remove(from, data, true);
        Insert(to.minX, to.minY, to.maxX, to.maxY, data);
    }

    // Removes the first entry holding data below the branches that overlap rect; when none is
    // found there and fallback is set, tries again under the cover of the whole tree (an entry filed
    // under a stale rectangle). True when an entry was removed.
    bool Remove(const Rect& rect, const DATA& data, bool fallback) {
        int index = 0;
        if (!twice_) {
            if (Node* leaf = HintedLeaf(data, index))
                return (fallback || PathOverlaps(leaf, rect)) && RemoveFromLeaf(leaf, index);
            if constexpr (LEAFHINT::kComplete) return false;
        }
        if (RemoveUnder(rect, data)) return true;
        return fallback && root_->count > 0 && RemoveUnder(NodeCover(root_), data);
    }

    // Depth first, entries in order. visit (data) returns false to stop the search. Returns the
    // number of hits, counting the one that stopped it.
    template <typename Visit>
    int Search(const Rect& query, Visit&& visit) const {
        int hits = 0;
        const Lanes lanes = LanesFor(query);
        Walk(
            root_, [&query, &lanes](const Node* node) { return OverlapMask(node, query, lanes); }, visit,
            hits);
        return hits;
    }
    int Search(const Rect& query, bool (*callback)(DATA data, void* context), void* context) const {
        return Search(query, [callback, context](const DATA& data) { return callback(data, context); });
    }

    // The entries whose rectangles the segment may cross: the segment is clipped to each branch's
    // columns and a branch entirely above or below the clipped part is skipped.
    template <typename Visit>
    int SearchSegment(ELEM x1, ELEM y1, ELEM x2, ELEM y2, Visit&& visit) const {
        if (x2 < x1) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const Segment segment{static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2),
                              static_cast<double>(y2)};
        int hits = 0;
        Walk(
            root_,
            [&segment](const Node* node) {
                return MaskOf(node, [&segment](const Rect& r) { return !SegmentMisses(segment, r); });
            },
            visit, hits);
        return hits;
    }

    const Node* Root() const { return root_; }
    int RootLevel() const { return root_->level; }

    // Touching rectangles overlap. All four comparisons are made: walks meet outcomes that no
    // predictor can learn, and one combined branch costs less than four.
    static bool Overlap(const Rect& a, const Rect& b) {
        return (a.maxX >= b.minX) & (b.maxX >= a.minX) & (a.maxY >= b.minY) & (b.maxY >= a.minY);
    }
    static Rect Combine(const Rect& a, const Rect& b) {
        return Rect{std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
                    std::max(a.maxY, b.maxY)};
    }
    static AREA Area(const Rect& r) {
        return static_cast<AREA>(static_cast<int64_t>(r.maxX) - r.minX) *
               static_cast<AREA>(static_cast<int64_t>(r.maxY) - r.minY);
    }
    static Rect NodeCover(const Node* node) {
        Rect cover = node->branch[0].rect;
        for (int i = 1; i < node->count; ++i)
            cover = Combine(cover, node->branch[i].rect);
        return cover;
    }

private:
    // Blocks of cleared nodes; released nodes are kept on a free list linked through their first
    // branch. Blocks go back to the memory manager only with the tree.
    class NodePool {
    public:
        explicit NodePool(int blockSize) : blockSize_(std::max(1, blockSize)) {}
        ~NodePool() {
            for (int i = 0; i < blockCount_; ++i)
                MemFree(blocks_[i]);
            MemFree(blocks_);
        }
        NodePool(const NodePool&) = delete;
        NodePool& operator=(const NodePool&) = delete;

        Node* Take(int level) {
            Node* node = free_;
            if (node) {
                free_ = node->branch[0].child;
            } else {
                if (blockCount_ == 0 || used_ == blockSize_) AddBlock();
                node = blocks_[blockCount_ - 1] + used_++;
            }
            node->count = 0;
            node->level = level;
            node->parent = nullptr;
            return node;
        }
        // An emptied node, so that no hint finds its old entries.
        void Release(Node* node) {
            node->count = 0;
            node->branch[0].child = free_;
            free_ = node;
        }
        // The pool's node at that address, null when the address is not one of its nodes.
        Node* Find(const void* address) const {
            const auto at = reinterpret_cast<uintptr_t>(address);
            for (int i = 0; i < blockCount_; ++i) {
                const auto first = reinterpret_cast<uintptr_t>(blocks_[i]);
                if (at < first || at >= first + sizeof(Node) * blockSize_) continue;
                if ((at - first) % sizeof(Node) != 0) return nullptr;
                return blocks_[i] + (at - first) / sizeof(Node);
            }
            return nullptr;
        }

    private:
        void AddBlock() {
            blocks_ = static_cast<Node**>(MemReallocOrDie(blocks_, sizeof(Node*) * (blockCount_ + 1),
                                                          "Files/Collision/Collision_RTree", __LINE__));
            blocks_[blockCount_++] = static_cast<Node*>(
                MemAllocOrDie(sizeof(Node) * blockSize_, "Files/Collision/Collision_RTree", __LINE__, true));
            used_ = 0;
        }

        int blockSize_;
        Node** blocks_ = nullptr;
        int blockCount_ = 0;
        int used_ = 0;
        Node* free_ = nullptr;
    };

    struct Segment {
        double x1, y1, x2, y2;
    };

    // Whether the overlap test, and the enlargement choice, can go through the vector lanes.
    static constexpr bool kLanesOverlap = kRTreeLanesOn && std::is_same_v<ELEM, int32_t>;
    static constexpr bool kLanes = kLanesOverlap && std::is_same_v<AREA, float> && MAXNODES <= kRTreeLanes;

    // A rectangle made ready for the lanes, once for every node it meets.
    struct NoLanes {};
    using Lanes = std::conditional_t<kLanesOverlap, RTreeLanesQuery, NoLanes>;
    static Lanes LanesFor(const Rect& rect) {
        if constexpr (kLanesOverlap)
            return RTreeLanesQuery(reinterpret_cast<const int32_t*>(&rect));
        else
            return NoLanes{};
    }
    static const unsigned char* FirstRect(const Node* node) {
        return reinterpret_cast<const unsigned char*>(&node->branch[0].rect);
    }

    // Least enlargement, then least area, then the first.
    static int PickBranch(const Rect& rect, [[maybe_unused]] const Lanes& lanes, const Node* node) {
        if constexpr (kLanes) {
            const int best = RTreeLanes_LeastEnlargement(FirstRect(node), sizeof(Branch), node->count, lanes);
            if (best >= 0) return best;
        }
        int best = 0;
        AREA bestIncrease = 0;
        AREA bestArea = 0;
        for (int i = 0; i < node->count; ++i) {
            const AREA area = Area(node->branch[i].rect);
            const AREA increase = Area(Combine(rect, node->branch[i].rect)) - area;
            if (i == 0 || increase < bestIncrease || (increase == bestIncrease && area < bestArea)) {
                best = i;
                bestIncrease = increase;
                bestArea = area;
            }
        }
        return best;
    }

    // The branch has been put into the node: its child's parent, or its payload's hint.
    static void Adopt(Node* node, const Branch& branch) {
        if (node->IsLeaf())
            LEAFHINT::Set(branch.data, node);
        else
            branch.child->parent = node;
    }

    // Adds the branch to a node, splitting it when full; true with *split set when it split.
    bool AddBranch(const Branch& branch, Node* node, Node** split) {
        if (node->count < MAXNODES) {
            node->branch[node->count++] = branch;
            Adopt(node, branch);
            return false;
        }
        *split = SplitNode(node, branch);
        return true;
    }

    // Every node below the root holds at least two entries, so no tree is deeper than this.
    static constexpr int kMaxDepth = 64;

    void InsertEntry(const Rect& rect, const DATA& data, Node* guess = nullptr) {
        Branch branch;
        branch.rect = rect;
        branch.data = data;
        InsertAtLevel(branch, 0, guess);
    }

    // The descent's first steps when it is likely to end at guess (a node of the tree): the choice
    // in each node on guess's path is made at once (none waits for the one above it), and the
    // descent follows them down as far as each chooses the next node of the path. The choices are
    // the descent's own, so it goes where it would have gone. Returns the depth reached, with node
    // the node there.
    int FollowGuess(const Rect& rect, const Lanes& lanes, Node* guess, Node** path, int* slot,
                    Node*& node) const {
        Node* chain[kMaxDepth];
        const int levels = root_->level - guess->level;
        for (int depth = levels; depth >= 0; --depth, guess = guess->parent)
            chain[depth] = guess;
        for (int depth = 0; depth < levels; ++depth) {
            path[depth] = chain[depth];
            slot[depth] = PickBranch(rect, lanes, chain[depth]);
            node = chain[depth]->branch[slot[depth]].child;
            if (node != chain[depth + 1]) return depth + 1;
        }
        return levels;
    }

    // Down by least enlargement to the level, where the branch is added; back up, each entry on the
    // way covers the branch, or, below a split, its child's cover beside a new entry for the split.
    // (Every entry covers the entries below it, which the climb's early stop relies on.) A guess
    // of the node at the level where the descent ends (or null) only saves time.
    void InsertAtLevel(const Branch& branch, int level, Node* guess = nullptr) {
        Node* path[kMaxDepth];
        int slot[kMaxDepth];
        Node* node = root_;
        const Lanes lanes = LanesFor(branch.rect);
        int depth = guess ? FollowGuess(branch.rect, lanes, guess, path, slot, node) : 0;
        for (; node->level != level; ++depth) {
            path[depth] = node;
            slot[depth] = PickBranch(branch.rect, lanes, node);
            node = node->branch[slot[depth]].child;
        }
        Node* split = nullptr;
        bool splitting = AddBranch(branch, node, &split);
        while (depth > 0) {
            --depth;
            Node* const parent = path[depth];
            Branch& entry = parent->branch[slot[depth]];
            if (!splitting) {
                // An entry that already covers the branch is covered by every entry above it.
                const Rect grown = Combine(branch.rect, entry.rect);
                if (SameRect(grown, entry.rect)) break;
                entry.rect = grown;
                continue;
            }
            entry.rect = NodeCover(entry.child);
            Branch added;
            added.rect = NodeCover(split);
            added.child = split;
            splitting = AddBranch(added, parent, &split);
        }
        if (splitting) GrowRoot(split);
    }

    // A root that split: a new root one level up over the old one and the split.
    void GrowRoot(Node* split) {
        Node* newRoot = pool_.Take(root_->level + 1);
        for (Node* child : {root_, split}) {
            Branch entry;
            entry.rect = NodeCover(child);
            entry.child = child;
            newRoot->branch[newRoot->count++] = entry;
            child->parent = newRoot;
        }
        root_ = newRoot;
    }

    // Quadratic split of a full node and one more branch: the node keeps group 0, a new node of the
    // same level takes group 1.
    Node* SplitNode(Node* node, const Branch& extra) {
        constexpr int kTotal = MAXNODES + 1;
        Branch all[kTotal];
        std::copy(node->branch, node->branch + MAXNODES, all);
        all[MAXNODES] = extra;
        int group[kTotal];
        std::fill(group, group + kTotal, -1);
        Rect cover[2];
        AREA area[2];
        int count[2] = {0, 0};
        auto assign = [&](int i, int g) {
            group[i] = g;
            cover[g] = count[g] == 0 ? all[i].rect : Combine(all[i].rect, cover[g]);
            area[g] = Area(cover[g]);
            ++count[g];
        };
        const std::pair<int, int> seeds = PickSeeds(all);
        assign(seeds.first, 0);
        assign(seeds.second, 1);
        while (count[0] + count[1] < kTotal && count[0] < kTotal - MINNODES && count[1] < kTotal - MINNODES) {
            int chosen = -1;
            int chosenGroup = 0;
            AREA biggest = -1;
            for (int i = 0; i < kTotal; ++i) {
                if (group[i] >= 0) continue;
                const AREA growth0 = Area(Combine(all[i].rect, cover[0])) - area[0];
                const AREA growth1 = Area(Combine(all[i].rect, cover[1])) - area[1];
                AREA diff = growth1 - growth0;
                const int preferred = diff >= 0 ? 0 : 1;
                if (diff < 0) diff = -diff;
                if (diff > biggest || (diff == biggest && count[preferred] < count[chosenGroup])) {
                    chosen = i;
                    chosenGroup = preferred;
                    biggest = diff;
                }
            }
            assign(chosen, chosenGroup);
        }
        const int rest = count[0] >= kTotal - MINNODES ? 1 : 0;
        for (int i = 0; i < kTotal; ++i)
            if (group[i] < 0) assign(i, rest);

        Node* other = pool_.Take(node->level);
        node->count = 0;
        for (int i = 0; i < kTotal; ++i) {
            Node* target = group[i] == 0 ? node : other;
            target->branch[target->count++] = all[i];
            Adopt(target, all[i]);
        }
        return other;
    }

    // The pair that would waste the most area together; the first such pair on ties.
    static std::pair<int, int> PickSeeds(const Branch* all) {
        constexpr int kTotal = MAXNODES + 1;
        std::pair<int, int> seeds{0, 1};
        AREA worst = 0;
        bool first = true;
        for (int i = 0; i < kTotal - 1; ++i)
            for (int j = i + 1; j < kTotal; ++j) {
                const AREA waste =
                    Area(Combine(all[i].rect, all[j].rect)) - Area(all[i].rect) - Area(all[j].rect);
                if (first || waste > worst) {
                    seeds = {i, j};
                    worst = waste;
                    first = false;
                }
            }
        return seeds;
    }

    // The under-full nodes met on the way back up a removal (at most one per level).
    struct ReinsertList {
        static constexpr int kCapacity = 64;
        Node* nodes[kCapacity];
        int count = 0;
    };

    static void Disconnect(Node* node, int index) {
        node->branch[index] = node->branch[node->count - 1];
        --node->count;
    }

    bool RemoveRecursive(const Rect& rect, const DATA& data, Node* node, ReinsertList& reinsert) {
        if (node->IsLeaf()) {
            for (int i = 0; i < node->count; ++i)
                if (node->branch[i].data == data) {
                    Disconnect(node, i);
                    return true;
                }
            return false;
        }
        for (int i = 0; i < node->count; ++i) {
            if (!Overlap(rect, node->branch[i].rect)) continue;
            Node* child = node->branch[i].child;
            if (!RemoveRecursive(rect, data, child, reinsert)) continue;
            if (child->count >= MINNODES) {
                node->branch[i].rect = NodeCover(child);
            } else {
                reinsert.nodes[reinsert.count++] = child;
                Disconnect(node, i);
            }
            return true;
        }
        return false;
    }

    bool RemoveUnder(const Rect& rect, const DATA& data) {
        ReinsertList reinsert;
        if (!RemoveRecursive(rect, data, root_, reinsert)) return false;
        FinishRemoval(reinsert);
        return true;
    }

    // The under-full nodes' entries go in again, then a root left with one child gives way to it.
    void FinishRemoval(const ReinsertList& reinsert) {
        for (int n = 0; n < reinsert.count; ++n) {
            Node* node = reinsert.nodes[n];
            for (int i = 0; i < node->count; ++i)
                InsertAtLevel(node->branch[i], node->level);
            pool_.Release(node);
        }
        if (root_->count == 1 && !root_->IsLeaf()) {
            Node* child = root_->branch[0].child;
            pool_.Release(root_);
            root_ = child;
            root_->parent = nullptr;
        }
        if (root_->count == 0) twice_ = false; // an empty tree holds no payload twice
    }

    // The leaf that the payload's hint names when it is a live leaf of this tree holding the
    // payload, with the payload's place in it; else null.
    Node* HintedLeaf(const DATA& data, int& index) const {
        const void* hint = LEAFHINT::Get(data);
        Node* leaf = hint ? pool_.Find(hint) : nullptr;
        if (!leaf || !leaf->IsLeaf()) return nullptr;
        for (index = 0; index < leaf->count; ++index)
            if (leaf->branch[index].data == data) return leaf;
        return nullptr;
    }

    // Every place is looked at (no early exit for the predictor to guess); exactly one holds the node.
    static int PlaceInParent(const Node* node) {
        const Node* parent = node->parent;
        int place = 0;
        for (int i = 1; i < parent->count; ++i)
            place = parent->branch[i].child == node ? i : place;
        return place;
    }

    // Whether a search under rect reaches the leaf: every branch above it overlaps rect.
    static bool PathOverlaps(const Node* leaf, const Rect& rect) {
        for (const Node* node = leaf; node->parent; node = node->parent)
            if (!Overlap(rect, node->parent->branch[PlaceInParent(node)].rect)) return false;
        return true;
    }

    // What RemoveRecursive does on its way back up from the leaf where it found the payload. Once
    // a cover comes out unchanged nothing above it changes (every node below the root holds at
    // least MINNODES entries), so the climb stops there.
    bool RemoveFromLeaf(Node* leaf, int index) {
        Disconnect(leaf, index);
        ReinsertList reinsert;
        for (Node* child = leaf; child->parent;) {
            Node* parent = child->parent;
            const int i = PlaceInParent(child);
            if (child->count >= MINNODES) {
                const Rect cover = NodeCover(child);
                if (SameRect(cover, parent->branch[i].rect)) break;
                parent->branch[i].rect = cover;
            } else {
                reinsert.nodes[reinsert.count++] = child;
                Disconnect(parent, i);
            }
            child = parent;
        }
        FinishRemoval(reinsert);
        return true;
    }

    static bool SameRect(const Rect& a, const Rect& b) {
        return a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX && a.maxY == b.maxY;
    }

    // Bit i set for each entry i of the node that pass (rect) accepts.
    template <typename Pass>
    static uint32_t MaskOf(const Node* node, const Pass& pass) {
        uint32_t mask = 0;
        for (int i = 0; i < node->count; ++i)
            mask |= uint32_t{pass(node->branch[i].rect)} << i;
        return mask;
    }

    // The entries of the node that overlap the query, as a mask.
    static uint32_t OverlapMask(const Node* node, [[maybe_unused]] const Rect& query,
                                [[maybe_unused]] const Lanes& lanes) {
        if constexpr (kLanesOverlap) {
            return RTreeLanes_Overlaps(FirstRect(node), sizeof(Branch), node->count, lanes);
        } else {
            return MaskOf(node, [&query](const Rect& r) { return Overlap(r, query); });
        }
    }

    // Depth first, entries in order, into every branch that the node's mask (maskOf) keeps; each
    // node on the way down keeps the mask of its entries still to visit.
    template <typename MaskOfNode, typename Visit>
    static bool Walk(const Node* root, const MaskOfNode& maskOf, Visit& visit, int& hits) {
        struct Pending {
            const Node* node;
            uint32_t mask;
        };
        Pending path[kMaxDepth];
        int depth = 0;
        path[0] = {root, maskOf(root)};
        for (;;) {
            Pending& at = path[depth];
            if (at.mask == 0) {
                if (depth-- == 0) return true;
                continue;
            }
            const Branch& branch = at.node->branch[std::countr_zero(at.mask)];
            at.mask &= at.mask - 1;
            if (at.node->IsLeaf()) {
                ++hits;
                if (!visit(branch.data)) return false;
            } else {
                path[++depth] = {branch.child, maskOf(branch.child)};
            }
        }
    }

    // Both ends at or below the branch's last row + 1, or both above its first row.
    static bool OutsideRows(double y1, double y2, const Rect& r) {
        const double below = static_cast<double>(r.maxY) + 1;
        const double above = static_cast<double>(r.minY);
        return (y1 >= below && y2 >= below) || (y1 < above && y2 < above);
    }

    static bool SegmentMisses(const Segment& s, const Rect& r) {
        if (s.x1 >= static_cast<double>(r.maxX) + 1 || s.x2 < static_cast<double>(r.minX)) return true;
        if (OutsideRows(s.y1, s.y2, r)) return true;
        double y1 = s.y1;
        double y2 = s.y2;
        if (s.x2 != s.x1) {
            const double slope = (s.y2 - s.y1) / (s.x2 - s.x1);
            if (s.x1 < r.minX) y1 = s.y1 + (r.minX - s.x1) * slope;
            if (s.x2 > r.maxX) y2 = s.y1 + (r.maxX - s.x1) * slope;
        }
        return OutsideRows(y1, y2, r);
    }

    NodePool pool_;
    Node* root_;
    // A payload was inserted while already in the tree (since the tree was last empty): removals
    // search, where the first copy found is the one removed.
    bool twice_ = false;
};
