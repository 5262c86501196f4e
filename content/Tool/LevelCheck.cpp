/*
 * Proves that a built room can be played, and returns its problems as text. Level_Check first
 * looks for instances outside the room, then, in rooms with a level map, for badly placed ones,
 * and goes on to reachability only when none were found. For that, Search builds a directed graph
 * whose nodes are floors and bodies of water and whose edges come mostly from simulated player
 * moves. Reach grows the graph, so it has to run for the start and the checkpoints before
 * CanFinish and ReachedFrom read the edges.
 */
#include "Tool/LevelCheck.h"

#include "Tool/LevelMoves.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>

namespace {
constexpr int kCell = 32;


// Something the search wants the player to touch, with its box in room pixels. The pointer refers
// into room.instances, which must stay unchanged while the search lives. One object may carry
// several of the flags.
struct Item {
    const BuiltInstance* instance;
    PixelBox box;
    bool goal = false, finish = false, checkpoint = false;
};

// Records that a move from node `from` touched an item. `to` is also -1 when the move ended over
// no known floor or water.
struct Touch {
    int item, from, to; // `to` -1 when the move ends in death
};

// Floors take the node numbers from 0, and waters follow them: with 10 floors, water body 2 is
// node 12. The room must have a level map, since the constructor dereferences it.
class Search {
public:
    Search(const Game& game, const Legend& legend, const RoomAsset& asset, const BuiltRoom& room,
           const PlayerLimits& limits, const SpriteAsset& player)
        : game_(game), roles_(legend.roles), room_(room), map_(*room.level), limits_(limits),
          world_(map_, Room_Box(player, 0, 0), asset.width, asset.height) {
        // Floors and waters must be found before the vectors below are sized, because NodeCount
        // adds up both.
        Segments();
        Waters();
        for (const BuiltInstance& i : room.instances) {
            const bool goal = Move_Named(roles_.goals, i.object), finish = Move_Named(roles_.finish, i.object);
            const bool checkpoint = i.object == roles_.checkpoint;
            if (!goal && !finish && !checkpoint) continue;
            const SpriteAsset* s = Room_MaskSprite(game, i.object);
            if (!s) continue;
            items_.push_back({&i, Room_Box(*s, i.x, i.y, i.scaleX, i.scaleY), goal, finish, checkpoint});
        }
        edges_.assign(NodeCount(), {});
        expanded_.assign(NodeCount(), false);
        finishes_.assign(NodeCount(), false);
    }

    int NodeCount() const { return static_cast<int>(segments_.size() + waters_.size()); }

    // The floor under a standing player, as a node; -1 when there is none.
    int NodeUnder(double x, double y) const {
        const PixelBox b = world_.PlayerAt(x, y);
        // The row just under the feet: a box with its bottom at pixel 127 looks at row 4.
        const int row = (b.bottom + 1) / kCell;
        if (row < 0 || row >= map_.rows) return -1;
        const int centre = static_cast<int>(std::floor(x / kCell));
        // The middle is tried first, then both sides, so a player standing with one edge on a
        // floor still counts as on it.
        for (const int c : {centre, b.left / kCell, b.right / kCell})
            if (c >= 0 && c < map_.columns && segmentAt_[Index(c, row)] >= 0) return segmentAt_[Index(c, row)];
        return -1;
    }

    // Simulates the moves of each node found from this one. The expanded marks last between calls,
    // so a second call does no work again for known nodes, and a start of -1 is simply dropped.
    void Reach(int from) {
        std::deque<int> queue{from};
        while (!queue.empty()) {
            const int node = queue.front();
            queue.pop_front();
            if (node < 0 || expanded_[node]) continue;
            Expand(node);
            for (const int next : edges_[node]) queue.push_back(next);
        }
    }

    // Follows the edges already known and simulates nothing. It is needed besides the expanded
    // marks because those also cover what was reached from checkpoints alone.
    std::vector<bool> ReachedFrom(int from) const {
        std::vector<bool> seen(NodeCount(), false);
        std::deque<int> queue{from};
        while (!queue.empty()) {
            const int node = queue.front();
            queue.pop_front();
            if (node < 0 || seen[node]) continue;
            seen[node] = true;
            for (const int next : edges_[node]) queue.push_back(next);
        }
        return seen;
    }

    // The nodes from which a finish can be touched.
    std::vector<bool> CanFinish() const {
        // Turns the edges round and walks back from the nodes where a finish was touched, so one
        // pass answers for all nodes. A node that was never expanded has no edges out and counts
        // only if it is marked itself.
        std::vector<std::vector<int>> back(NodeCount());
        for (int n = 0; n < NodeCount(); ++n)
            for (const int m : edges_[n]) back[m].push_back(n);
        std::vector<bool> can(NodeCount(), false);
        std::deque<int> queue;
        for (int n = 0; n < NodeCount(); ++n)
            if (finishes_[n]) queue.push_back(n);
        while (!queue.empty()) {
            const int node = queue.front();
            queue.pop_front();
            if (can[node]) continue;
            can[node] = true;
            for (const int prev : back[node]) queue.push_back(prev);
        }
        return can;
    }

    const std::vector<Item>& Items() const { return items_; }
    const std::vector<Touch>& Touches() const { return touches_; }
    const LevelWorld& World() const { return world_; }

private:
    size_t Index(int c, int r) const { return static_cast<size_t>(r) * map_.columns + c; }

    // Floors: runs of floor cells with room for the player above; the tracks count as bridges.
    void Segments() { segments_ = Move_Floors(map_, true, segmentAt_); }

    // Bodies of water: 4-connected 16-pixel cells of water.
    void Waters() { waters_ = Move_Waters(world_, waterAt_); }

    int WaterNode(double x, double y) const {
        const int body = Move_WaterAt(world_, waterAt_, x, y);
        return body < 0 ? -1 : static_cast<int>(segments_.size()) + body;
    }

    // Drops a target of -1 and edges already present, as many moves from one floor land on the
    // same node.
    void Link(int from, int to) {
        if (to >= 0 && std::find(edges_[from].begin(), edges_[from].end(), to) == edges_[from].end())
            edges_[from].push_back(to);
    }

    void Expand(int node) {
        expanded_[node] = true;
        if (node < static_cast<int>(segments_.size())) ExpandSegment(node);
        else ExpandWater(node);
    }

    // The places a player starts moves from on a floor: its ends, every fourth cell, and under goals.
    void ExpandSegment(int node) {
        const FloorRun& seg = segments_[node];
        std::vector<PixelBox> boxes;
        for (const Item& item : items_) boxes.push_back(item.box);
        const int floorTop = seg.row * kCell;
        const bool platform = Move_OnPlatform(map_, seg);
        for (const int x : Move_Starts(map_, seg, boxes)) {
            const double y = floorTop - 32.0;
            // A starting place where the player would not stand is skipped, so no move begins
            // there.
            if (!Player_Stands(world_, x, y)) continue;
            PlayerState start;
            start.x = x, start.y = y;
            // The state is built by hand, so its water flag is set here from two probes one pixel
            // off along a diagonal; Run needs it to tell entering water from starting in it.
            start.inWater = world_.Water(world_.PlayerAt(x + 1, y + 1)) || world_.Water(world_.PlayerAt(x - 1, y - 1));
            for (const Program& p : Move_Programs(platform, Move_NearLadder(world_, x, y))) Run(node, start, p);
        }
        // Floors under water are reached by swimming, and reach the water.
        const int water = WaterNode(seg.from * kCell + 16, floorTop - 32.0);
        // Only the middle of the run's first cell is probed: a run from cell 3 looks at x 112.
        // ExpandWater tests the same point for the way back, so the two links agree.
        if (water >= 0) Link(node, water);
    }

    // Water: from the surface, a full jump out (or a swim along first); the floors under the water.
    void ExpandWater(int node) {
        const std::vector<std::pair<int, int>>& cells = waters_[node - segments_.size()];
        std::set<int> columns;
        for (const auto& [c, r] : cells) {
            // Keeps surface cells: those with no liquid and no wall directly above. Cells here are
            // 16 pixels, so halving gives the map's 32-pixel cell.
            if (world_.Liquid(c, r - 1) != 0 || (r > 0 && map_.At(c / 2, (r - 1) / 2) == Terrain::Wall)) continue;
            // Columns 4 to 7 share the value 1, so the first surface cell found among them
            // supplies the start.
            if (columns.count(c / 4)) continue; // one a 64 pixels
            columns.insert(c / 4);
            const double x = c * 16 + 8, y = r * 16 + 24 - 31;
            PlayerState start;
            start.x = x, start.y = y, start.inWater = true;
            // Six moves from each start: left, straight up and right, each both at once and after
            // a swim along.
            for (const int d : {-1, 0, 1}) {
                Run(node, start, {d, 0, 999, d, 0, false, false});
                Run(node, start, {d, 12, 999, d, 0, false, false});
            }
        }
        // These links need no simulation: a floor whose probe point lies in this body is taken as
        // reached by swimming.
        for (size_t s = 0; s < segments_.size(); ++s)
            if (WaterNode(segments_[s].from * kCell + 16, segments_[s].row * kCell - 32.0) == node) Link(node, static_cast<int>(s));
        // What lies in the water is reached by swimming to it.
        for (size_t i = 0; i < items_.size(); ++i)
            if (WaterNode((items_[i].box.left + items_[i].box.right) / 2.0, (items_[i].box.top + items_[i].box.bottom) / 2.0) == node) {
                // An item whose middle lies in the water counts as touched without leaving the
                // node, so both ends of the touch are this node.
                touches_.push_back({static_cast<int>(i), node, node});
                if (items_[i].finish) finishes_[node] = true;
            }
    }

    // Plays one program from one state and records where it ends and what it touched. The state is
    // a copy, so the caller can use the same start for many programs.
    void Run(int node, PlayerState s, const Program& p) {
        const bool startedInWater = s.inWater;
        std::vector<int> touched;
        int end = -1;
        Move move(p);
        for (int t = 0; t < kMoveSteps; ++t) {
            const PlayerInput in = move.Keys(world_, limits_, s, t);
            const double before = s.x;
            Player_Step(world_, limits_, s, in);
            // Runs before the death test, so an item met in the fatal step is still recorded, with
            // an end of -1.
            TouchItems(s, touched, node);
            if (s.dead) break;
            // Entering water ends the move at the water's node, from which the search goes on. A
            // move that began in water is not stopped by this.
            if (s.inWater && !startedInWater) {
                end = WaterNode(s.x, s.y);
                break;
            }
            if (move.Over(world_, s, before, t)) {
                end = NodeUnder(s.x, s.y);
                break;
            }
        }
        // Covers a move that used up its steps while the player is on the ground: its landing
        // still counts.
        if (!s.dead && end < 0 && Player_Grounded(world_, s)) end = NodeUnder(s.x, s.y);
        if (s.dead) end = -1;
        else if (end >= 0) Link(node, end);
        // Written only now, because each touch needs the node where the whole move ended.
        for (const int item : touched) touches_.push_back({item, node, end});
    }

    void TouchItems(const PlayerState& s, std::vector<int>& touched, int node) {
        const PixelBox b = world_.PlayerAt(s.x, s.y);
        for (size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i].box.Overlaps(b)) continue;
            // A box overlaps the player for many steps in a row, so each item is listed once a
            // move.
            if (std::find(touched.begin(), touched.end(), static_cast<int>(i)) == touched.end()) touched.push_back(static_cast<int>(i));
            // Marks the node the move started from, not the one it lands on.
            if (items_[i].finish) finishes_[node] = true;
        }
    }

    const Game& game_;
    const CheckRoles& roles_;
    const BuiltRoom& room_;
    const LevelMap& map_;
    PlayerLimits limits_;
    // Built from map_, so it has to stay declared after it: members are initialised in the order
    // of declaration.
    LevelWorld world_;
    std::vector<FloorRun> segments_;
    // For each map cell, the index of its floor run, or negative where there is none.
    std::vector<int> segmentAt_;
    std::vector<std::vector<std::pair<int, int>>> waters_;
    std::vector<int> waterAt_;
    std::vector<Item> items_;
    std::vector<Touch> touches_;
    // The targets of each node; they stay empty until the node is expanded.
    std::vector<std::vector<int>> edges_;
    std::vector<bool> expanded_, finishes_;
};

std::string Where(const BuiltInstance& i) {
    return i.where + ": " + i.object;
}
} // namespace

std::vector<std::string> Level_Check(const Game& game, const Legend& legend, const RoomAsset& asset,
                                     const BuiltRoom& room, const PlayerLimits& limits) {
    // Every room: nothing lies outside it (the map's grids reach up to 128 pixels beyond its edges).
    std::vector<std::string> problems;
    for (const BuiltInstance& i : room.instances) {
        const SpriteAsset* s = Room_MaskSprite(game, i.object);
        // An object without a sprite is judged by its position alone. In a room 640 wide, a left
        // edge at 767 passes and 768 is reported.
        const PixelBox box = s ? Room_Box(*s, i.x, i.y, i.scaleX, i.scaleY) : PixelBox{i.x, i.y, i.x, i.y};
        if (box.right < -128 || box.left >= asset.width + 128 || box.bottom < -128 || box.top >= asset.height + 128)
            problems.push_back(Where(i) + " lies outside its room");
    }
    if (!room.level) return problems;
    const CheckRoles& roles = legend.roles;
    const SpriteAsset* player = Room_MaskSprite(game, roles.start);
    if (!player) return {legend.file + ": the check's start object " + roles.start + " has no sprite"};
    const LevelWorld world(*room.level, Room_Box(*player, 0, 0), asset.width, asset.height);

    // Placements.
    const BuiltInstance* start = nullptr;
    for (const BuiltInstance& i : room.instances) {
        const SpriteAsset* s = Room_MaskSprite(game, i.object);
        if (!s) continue;
        const PixelBox box = Room_Box(*s, i.x, i.y, i.scaleX, i.scaleY);
        if (Move_Named(roles.solid, i.object) && world.WallAt(box)) problems.push_back(Where(i) + " lies inside a wall");
        if (i.object == roles.start) {
            if (start) problems.push_back(Where(i) + ": a second start");
            start = &i;
        }
        if ((i.object == roles.start || i.object == roles.checkpoint) && !Player_Stands(world, i.x, i.y))
            problems.push_back(Where(i) + " does not stand on a floor");
        if (Move_Named(roles.walkers, i.object)) {
            // The box moved down one pixel must meet something solid, while the box itself must be
            // clear of walls.
            const PixelBox below{box.left, box.top + 1, box.right, box.bottom + 1};
            if (world.WallAt(box) || !world.Solid(below, box.bottom, false))
                problems.push_back(Where(i) + " does not stand on a floor");
        }
        if (Move_Named(roles.swimmers, i.object)) {
            bool wet = true;
            // Tests each 16-pixel cell the box touches and stops at the first that is not water:
            // pixels 40 to 71 cover cells 2 to 4.
            for (int r = box.top / 16; r <= box.bottom / 16 && wet; ++r)
                for (int c = box.left / 16; c <= box.right / 16 && wet; ++c) wet = world.Liquid(c, r) == 1;
            if (!wet) problems.push_back(Where(i) + " does not lie in water");
        }
    }
    if (!start) {
        problems.push_back(room.level->file + ": the level has no " + roles.start);
        return problems;
    }
    // The simulation starts from the placed objects, so its answers would mean little while their
    // placement is wrong.
    if (!problems.empty()) return problems;

    // Reachability.
    Search search(game, legend, asset, room, limits, *player);
    const int from = search.NodeUnder(start->x, start->y);
    search.Reach(from);
    std::vector<int> checkpointNodes;
    for (const Item& item : search.Items())
        if (item.checkpoint) {
            const int node = search.NodeUnder(item.instance->x, item.instance->y);
            // Stored even when -1, so that the list stays in step with the checkpoints in Items();
            // the loop below reads it in the same order.
            checkpointNodes.push_back(node);
            // Expands from the checkpoint even if the start cannot reach it, so that CanFinish has
            // edges to judge it by.
            search.Reach(node);
        }
    const bool anyFinish = std::any_of(search.Items().begin(), search.Items().end(), [](const Item& i) { return i.finish; });
    if (!anyFinish) return problems; // nothing ends this room: nothing to prove
    const std::vector<bool> can = search.CanFinish();
    const std::vector<bool> reached = search.ReachedFrom(from);
    // The test for a negative node comes first, as it would index outside the vector.
    if (from < 0 || !can[from]) problems.push_back(Where(*start) + ": the level's end cannot be reached from the start");
    for (size_t n = 0, k = 0; n < search.Items().size(); ++n) {
        const Item& item = search.Items()[n];
        if (item.checkpoint) {
            const int node = checkpointNodes[k++];
            if (node < 0 || !can[node]) problems.push_back(Where(*item.instance) + ": the level's end cannot be reached from it");
        }
        if (!item.goal && !item.checkpoint) continue;
        bool touched = false, onward = false;
        // Touches made from checkpoints that the start cannot reach are in the list too, so only
        // those from reached nodes count. One touch is enough to be reachable, but some touch must
        // also end at a node that leads to the finish: a goal met only in deadly moves is reported
        // as a dead end.
        for (const Touch& t : search.Touches())
            if (t.item == static_cast<int>(n) && t.from >= 0 && reached[t.from]) {
                touched = true;
                if (t.to >= 0 && can[t.to]) onward = true;
            }
        if (!touched) problems.push_back(Where(*item.instance) + " cannot be reached from the start");
        else if (!onward) problems.push_back(Where(*item.instance) + ": the level's end cannot be reached after it");
    }
    return problems;
}
