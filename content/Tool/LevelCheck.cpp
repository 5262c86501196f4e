#include "Tool/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>

namespace {
constexpr int kCell = 32;
constexpr int kNever = -1, kAtEdge = -2, kWhenBlocked = -3;
constexpr int kSteps = 480; // eight seconds: longer moves are several

bool Named(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsFloor(Terrain t) {
    return t == Terrain::Wall || t == Terrain::Platform || t == Terrain::Track || t == Terrain::Mover;
}

// A move: how the keys are held, step by step.
struct Program {
    int dir = 0;          // held on the ground
    int jumpAt = kNever;  // a step, or at the edge, or when a wall stops the walk
    int hold = 999;       // steps the jump key stays down
    int airDir = 0;       // held once in the air
    int airDelay = 0;     // steps after leaving the ground before airDir replaces dir
    bool down = false;    // through a platform
    bool up = false;      // up a ladder, then airDir once off it
};

struct Item {
    const BuiltInstance* instance;
    PixelBox box;
    bool goal = false, finish = false, checkpoint = false;
};

struct Touch {
    int item, from, to; // `to` -1 when the move ends in death
};

class Search {
public:
    Search(const Game& game, const Legend& legend, const RoomAsset& asset, const BuiltRoom& room,
           const PlayerLimits& limits, const SpriteAsset& player)
        : game_(game), roles_(legend.roles), room_(room), map_(*room.level), limits_(limits),
          world_(map_, Room_Box(player, 0, 0), asset.width, asset.height) {
        Segments();
        Waters();
        for (const BuiltInstance& i : room.instances) {
            const bool goal = Named(roles_.goals, i.object), finish = Named(roles_.finish, i.object);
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
        const int row = (b.bottom + 1) / kCell;
        if (row < 0 || row >= map_.rows) return -1;
        const int centre = static_cast<int>(std::floor(x / kCell));
        for (const int c : {centre, b.left / kCell, b.right / kCell})
            if (c >= 0 && c < map_.columns && segmentAt_[Index(c, row)] >= 0) return segmentAt_[Index(c, row)];
        return -1;
    }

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
    struct Segment {
        int row, from, to; // the floor's row and its columns [from, to]
    };

    size_t Index(int c, int r) const { return static_cast<size_t>(r) * map_.columns + c; }

    // Floors: runs of floor cells with room for the player (two cells without walls) above.
    void Segments() {
        segmentAt_.assign(static_cast<size_t>(map_.columns) * map_.rows, -1);
        for (int r = 0; r < map_.rows; ++r)
            for (int c = 0; c < map_.columns;) {
                const auto standable = [&](int x) {
                    return IsFloor(map_.At(x, r)) && (r < 1 || map_.At(x, r - 1) != Terrain::Wall) &&
                           (r < 2 || map_.At(x, r - 2) != Terrain::Wall);
                };
                if (!standable(c)) {
                    ++c;
                    continue;
                }
                int end = c;
                while (end + 1 < map_.columns && standable(end + 1)) ++end;
                for (int x = c; x <= end; ++x) segmentAt_[Index(x, r)] = static_cast<int>(segments_.size());
                segments_.push_back({r, c, end});
                c = end + 1;
            }
    }

    // Bodies of water: 4-connected 16-pixel cells of water.
    void Waters() {
        const int columns = world_.Columns16(), rows = world_.Rows16();
        waterAt_.assign(static_cast<size_t>(columns) * rows, -1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                if (world_.Liquid(c, r) != 1 || waterAt_[static_cast<size_t>(r) * columns + c] >= 0) continue;
                const int id = static_cast<int>(waters_.size());
                waters_.emplace_back();
                std::vector<std::pair<int, int>> stack{{c, r}};
                while (!stack.empty()) {
                    const auto [x, y] = stack.back();
                    stack.pop_back();
                    if (x < 0 || y < 0 || x >= columns || y >= rows || world_.Liquid(x, y) != 1) continue;
                    int& at = waterAt_[static_cast<size_t>(y) * columns + x];
                    if (at >= 0) continue;
                    at = id;
                    waters_[id].push_back({x, y});
                    stack.insert(stack.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
                }
            }
    }

    int WaterNode(double x, double y) const {
        const PixelBox b = world_.PlayerAt(x, y);
        const int columns = world_.Columns16();
        for (int r = std::max(0, b.top / 16); r <= b.bottom / 16 && r < world_.Rows16(); ++r)
            for (int c = std::max(0, b.left / 16); c <= b.right / 16 && c < columns; ++c)
                if (waterAt_[static_cast<size_t>(r) * columns + c] >= 0)
                    return static_cast<int>(segments_.size()) + waterAt_[static_cast<size_t>(r) * columns + c];
        return -1;
    }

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
        const Segment& seg = segments_[node];
        std::vector<int> xs;
        for (int c = seg.from; c <= seg.to; c += 4) xs.push_back(c * kCell + kCell / 2);
        xs.push_back(seg.to * kCell + kCell / 2);
        const int left = seg.from * kCell, right = seg.to * kCell + kCell - 1, floorTop = seg.row * kCell;
        for (const Item& item : items_) {
            const int cx = (item.box.left + item.box.right) / 2;
            if (cx >= left && cx <= right && item.box.bottom < floorTop && item.box.bottom > floorTop - 200) xs.push_back(cx);
        }
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        bool platform = false;
        for (int c = seg.from; c <= seg.to; ++c) platform = platform || map_.At(c, seg.row) != Terrain::Wall;
        for (const int x : xs) {
            const double y = floorTop - 32.0;
            if (!Player_Stands(world_, x, y)) continue;
            PlayerState start;
            start.x = x, start.y = y;
            start.inWater = world_.Water(world_.PlayerAt(x + 1, y + 1)) || world_.Water(world_.PlayerAt(x - 1, y - 1));
            for (const Program& p : Programs(platform, world_.Ladder(world_.PlayerAt(x, y)) || world_.Ladder(world_.PlayerAt(x, y + 33))))
                Run(node, start, p);
        }
        // Floors under water are reached by swimming, and reach the water.
        const int water = WaterNode(seg.from * kCell + 16, floorTop - 32.0);
        if (water >= 0) Link(node, water);
    }

    static std::vector<Program> Programs(bool onPlatform, bool nearLadder) {
        std::vector<Program> programs;
        for (const int d : {-1, 1}) {
            programs.push_back({d, kNever, 0, d, 0, false, false});      // walk off, holding on
            programs.push_back({d, kNever, 0, 0, 0, false, false});      // walk off, letting go
            programs.push_back({d, kAtEdge, 999, d, 0, false, false});   // the longest jump
            programs.push_back({d, kAtEdge, 999, 0, 24, false, false});  // the longest jump, landing short
            programs.push_back({d, kAtEdge, 8, d, 0, false, false});     // a hop off the edge
            programs.push_back({d, kWhenBlocked, 999, d, 0, false, false}); // up a step
            for (const int at : {0, 4, 10, 20}) programs.push_back({d, at, 999, d, 0, false, false});
            programs.push_back({d, 0, 999, 0, 10, false, false});
            programs.push_back({0, 0, 999, d, 8, false, false});          // straight up, then across
            programs.push_back({0, 0, 999, d, 16, false, false});
            if (onPlatform) programs.push_back({0, kNever, 0, d, 0, true, false});
            if (nearLadder) programs.push_back({0, kNever, 0, d, 0, false, true});
        }
        programs.push_back({0, 0, 999, 0, 0, false, false}); // straight up
        if (onPlatform) programs.push_back({0, kNever, 0, 0, 0, true, false});
        if (nearLadder) {
            programs.push_back({0, kNever, 0, 0, 0, false, true});
            Program downLadder{0, kNever, 0, 0, 0, true, false};
            programs.push_back(downLadder);
        }
        return programs;
    }

    // Water: from the surface, a full jump out (or a swim along first); the floors under the water.
    void ExpandWater(int node) {
        const std::vector<std::pair<int, int>>& cells = waters_[node - segments_.size()];
        std::set<int> columns;
        for (const auto& [c, r] : cells) {
            if (world_.Liquid(c, r - 1) != 0 || (r > 0 && map_.At(c / 2, (r - 1) / 2) == Terrain::Wall)) continue;
            if (columns.count(c / 4)) continue; // one a 64 pixels
            columns.insert(c / 4);
            const double x = c * 16 + 8, y = r * 16 + 24 - 31;
            PlayerState start;
            start.x = x, start.y = y, start.inWater = true;
            for (const int d : {-1, 0, 1}) {
                Run(node, start, {d, 0, 999, d, 0, false, false});
                Run(node, start, {d, 12, 999, d, 0, false, false});
            }
        }
        for (size_t s = 0; s < segments_.size(); ++s)
            if (WaterNode(segments_[s].from * kCell + 16, segments_[s].row * kCell - 32.0) == node) Link(node, static_cast<int>(s));
        // What lies in the water is reached by swimming to it.
        for (size_t i = 0; i < items_.size(); ++i)
            if (WaterNode((items_[i].box.left + items_[i].box.right) / 2.0, (items_[i].box.top + items_[i].box.bottom) / 2.0) == node) {
                touches_.push_back({static_cast<int>(i), node, node});
                if (items_[i].finish) finishes_[node] = true;
            }
    }

    void Run(int node, PlayerState s, const Program& p) {
        const bool startedInWater = s.inWater;
        std::vector<int> touched;
        int jumpedAt = -1, airborneAt = -1, stuck = 0, end = -1;
        bool climbed = false;
        for (int t = 0; t < kSteps; ++t) {
            const bool grounded = Player_Grounded(world_, s);
            PlayerInput in;
            in.move = airborneAt >= 0 && t - airborneAt >= p.airDelay ? p.airDir : p.dir;
            if (p.up) {
                in.up = true;
                if (s.ladder) climbed = true;
                in.move = climbed && !s.ladder ? p.airDir : 0;
            }
            in.down = p.down && airborneAt < 0;
            if (jumpedAt < 0 && p.jumpAt != kNever && (grounded || s.inWater)) {
                bool go = p.jumpAt == t;
                if (p.jumpAt == kAtEdge) {
                    PlayerState probe = s;
                    Player_Step(world_, limits_, probe, {p.dir, false, false, false, false});
                    go = !Player_Grounded(world_, probe) && !probe.dead;
                }
                if (p.jumpAt == kWhenBlocked) go = t > 2 && std::fabs(s.hsp) < 1e-9 && stuck > 0;
                if (go) jumpedAt = t;
            }
            in.jump = jumpedAt == t;
            in.jumpHeld = jumpedAt >= 0 && t - jumpedAt < p.hold;
            const double before = s.x;
            Player_Step(world_, limits_, s, in);
            stuck = std::fabs(s.x - before) < 1e-9 ? stuck + 1 : 0;
            TouchItems(s, touched, node);
            if (s.dead) break;
            if (s.inWater && !startedInWater) {
                end = WaterNode(s.x, s.y);
                break;
            }
            const bool nowGrounded = Player_Grounded(world_, s);
            if (!nowGrounded && !s.ladder && airborneAt < 0) airborneAt = t;
            if (nowGrounded && airborneAt >= 0 && std::fabs(s.vsp) < 1e-9) {
                end = NodeUnder(s.x, s.y);
                break;
            }
            // A walk that a wall stops, or a climb that stays, ends where it is.
            if (airborneAt < 0 && nowGrounded && jumpedAt < 0 && (stuck > 3 || (p.dir == 0 && t > 30))) {
                end = NodeUnder(s.x, s.y);
                break;
            }
        }
        if (!s.dead && end < 0 && Player_Grounded(world_, s)) end = NodeUnder(s.x, s.y);
        if (s.dead) end = -1;
        else if (end >= 0) Link(node, end);
        for (const int item : touched) touches_.push_back({item, node, end});
    }

    void TouchItems(const PlayerState& s, std::vector<int>& touched, int node) {
        const PixelBox b = world_.PlayerAt(s.x, s.y);
        for (size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i].box.Overlaps(b)) continue;
            if (std::find(touched.begin(), touched.end(), static_cast<int>(i)) == touched.end()) touched.push_back(static_cast<int>(i));
            if (items_[i].finish) finishes_[node] = true;
        }
    }

    const Game& game_;
    const CheckRoles& roles_;
    const BuiltRoom& room_;
    const LevelMap& map_;
    PlayerLimits limits_;
    LevelWorld world_;
    std::vector<Segment> segments_;
    std::vector<int> segmentAt_;
    std::vector<std::vector<std::pair<int, int>>> waters_;
    std::vector<int> waterAt_;
    std::vector<Item> items_;
    std::vector<Touch> touches_;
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
        if (Named(roles.solid, i.object) && world.WallAt(box)) problems.push_back(Where(i) + " lies inside a wall");
        if (i.object == roles.start) {
            if (start) problems.push_back(Where(i) + ": a second start");
            start = &i;
        }
        if ((i.object == roles.start || i.object == roles.checkpoint) && !Player_Stands(world, i.x, i.y))
            problems.push_back(Where(i) + " does not stand on a floor");
        if (Named(roles.walkers, i.object)) {
            const PixelBox below{box.left, box.top + 1, box.right, box.bottom + 1};
            if (world.WallAt(box) || !world.Solid(below, box.bottom, false))
                problems.push_back(Where(i) + " does not stand on a floor");
        }
        if (Named(roles.swimmers, i.object)) {
            bool wet = true;
            for (int r = box.top / 16; r <= box.bottom / 16 && wet; ++r)
                for (int c = box.left / 16; c <= box.right / 16 && wet; ++c) wet = world.Liquid(c, r) == 1;
            if (!wet) problems.push_back(Where(i) + " does not lie in water");
        }
    }
    if (!start) {
        problems.push_back(room.level->file + ": the level has no " + roles.start);
        return problems;
    }
    if (!problems.empty()) return problems;

    // Reachability.
    Search search(game, legend, asset, room, limits, *player);
    const int from = search.NodeUnder(start->x, start->y);
    search.Reach(from);
    std::vector<int> checkpointNodes;
    for (const Item& item : search.Items())
        if (item.checkpoint) {
            const int node = search.NodeUnder(item.instance->x, item.instance->y);
            checkpointNodes.push_back(node);
            search.Reach(node);
        }
    const bool anyFinish = std::any_of(search.Items().begin(), search.Items().end(), [](const Item& i) { return i.finish; });
    if (!anyFinish) return problems; // nothing ends this room: nothing to prove
    const std::vector<bool> can = search.CanFinish();
    const std::vector<bool> reached = search.ReachedFrom(from);
    if (from < 0 || !can[from]) problems.push_back(Where(*start) + ": the level's end cannot be reached from the start");
    for (size_t n = 0, k = 0; n < search.Items().size(); ++n) {
        const Item& item = search.Items()[n];
        if (item.checkpoint) {
            const int node = checkpointNodes[k++];
            if (node < 0 || !can[node]) problems.push_back(Where(*item.instance) + ": the level's end cannot be reached from it");
        }
        if (!item.goal && !item.checkpoint) continue;
        bool touched = false, onward = false;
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
