#include "Tool/LevelRoute.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

#include "Tool/LevelMoves.h"

namespace {
constexpr int kCell = 32;
constexpr int kWaitStep = 6; // the waits for a moving platform, in frames
constexpr int kMaxFrames = kTimedFrames - kMoveSteps;
constexpr size_t kMoverArrivals = 6; // a moving platform is reached this many ways at the most

// The letters of the keys in a route's text, in the order of their bits.
constexpr char kLetters[] = "RLUDJ";

bool IsPortal(const CheckRoles& roles, const std::string& object) {
    return Move_Named(roles.finish, object) && !Move_Named(roles.walkers, object);
}

uint8_t Bits(const PlayerInput& in) {
    uint8_t bits = 0;
    if (in.move > 0) bits |= kRouteRight;
    if (in.move < 0) bits |= kRouteLeft;
    if (in.up) bits |= kRouteUp;
    if (in.down) bits |= kRouteDown;
    if (in.jumpHeld) bits |= kRouteJump;
    return bits;
}

// A breadth-first search over the floors, the moving platforms and the bodies of water, each
// reached by the first move that lands there (a moving platform by a few), every move played from
// where the one before left the player.
class RouteSearch {
public:
    RouteSearch(const Game& game, const Legend& legend, const RoomAsset& asset, const BuiltRoom& room,
                const SpriteAsset& player, const BuiltInstance& start)
        : map_(*room.level), world_(map_, Room_Box(player, 0, 0), asset.width, asset.height) {
        const CheckRoles& roles = legend.roles;
        std::vector<MoverStart> movers;
        const auto mover = legend.terrainObjects.find(Terrain::Mover);
        for (const BuiltInstance& i : room.instances) {
            // The runner steps the objects in the order of their indices.
            if (mover != legend.terrainObjects.end() && i.object == mover->second)
                movers.push_back({i.x, i.y, i.objectIndex < start.objectIndex});
            const SpriteAsset* s = Room_MaskSprite(game, i.object);
            if (!s) continue;
            const PixelBox box = Room_Box(*s, i.x, i.y, i.scaleX, i.scaleY);
            if (IsPortal(roles, i.object)) portals_.push_back(box);
            if (Move_Named(roles.finish, i.object) || Move_Named(roles.goals, i.object) ||
                i.object == roles.checkpoint)
                places_.push_back(box);
        }
        world_.Timed(movers);
        floors_ = Move_Floors(map_, false, floorAt_);
        waters_ = Move_Waters(world_, waterAt_);
        start_.x = start.x, start_.y = start.y;
    }

    std::optional<Route> Find() {
        const int first = NodeOf(start_);
        if (first < 0) return std::nullopt;
        Arrive(first, start_, {});
        for (size_t next = 0; next < arrivals_.size() && !found_; ++next)
            Expand(next);
        return found_;
    }

private:
    struct Arrival {
        int node;
        PlayerState state;
        Route keys;
    };

    // Nodes: the floors, then the moving platforms, then the bodies of water.
    int MoverNode(size_t mover) const { return static_cast<int>(floors_.size() + mover); }
    int WaterNode(int body) const { return MoverNode(world_.Movers()) + body; }
    bool OnMover(int node) const { return node >= MoverNode(0) && node < MoverNode(world_.Movers()); }
    bool InWater(int node) const { return node >= WaterNode(0); }

    // The floor or moving platform under a standing player; -1 when there is none.
    int NodeOf(const PlayerState& s) const {
        const PixelBox b = world_.PlayerAt(s.x, s.y);
        const int row = (b.bottom + 1) / kCell;
        if (row >= 0 && row < map_.rows) {
            const int centre = static_cast<int>(std::floor(s.x / kCell));
            for (const int c : {centre, b.left / kCell, b.right / kCell})
                if (c >= 0 && c < map_.columns && floorAt_[static_cast<size_t>(row) * map_.columns + c] >= 0)
                    return floorAt_[static_cast<size_t>(row) * map_.columns + c];
        }
        for (size_t i = 0; i < world_.Movers(); ++i) {
            const PixelBox m = world_.MoverBox(i, s.frame + 1);
            if (m.top == b.bottom + 1 && m.left <= b.right && b.left <= m.right) return MoverNode(i);
        }
        return -1;
    }

    // A floor or a body of water is reached once; a moving platform several times, at other
    // moments, since where on it the player lands and how fast decides what it can do from there.
    void Arrive(int node, const PlayerState& s, Route keys) {
        std::vector<size_t>& at = byNode_[node];
        if (!at.empty() && (!OnMover(node) || at.size() >= kMoverArrivals)) return;
        for (const size_t a : at)
            if (std::abs(arrivals_[a].state.frame - s.frame) < 2 * kWaitStep) return;
        at.push_back(arrivals_.size());
        arrivals_.push_back({node, s, std::move(keys)});
    }

    // The waits worth trying before a move: through a moving platform's whole trip there and back,
    // on it or near its track, else none.
    std::vector<int> Waits(int node) const {
        int period = 0;
        for (size_t i = 0; i < world_.Movers() && !InWater(node); ++i) {
            const PixelBox track = world_.TrackBox(i);
            bool near = node == MoverNode(i);
            if (!OnMover(node)) {
                const FloorRun& f = floors_[node];
                near = std::abs(f.row - track.top / kCell) <= 3 &&
                       f.from * kCell <= track.right + 3 * kCell && f.to * kCell >= track.left - 4 * kCell;
            }
            if (near) period = std::max(period, 2 * (track.right - track.left - 2 * kCell) / 3 + 4);
        }
        std::vector<int> waits{0};
        for (int w = kWaitStep; w < period; w += kWaitStep)
            waits.push_back(w);
        return waits;
    }

    // One frame with the keys given; a touch of the portal ends the search with the route so far.
    void Step(PlayerState& s, Route& keys, uint8_t bits) {
        const uint8_t before = keys.empty() ? 0 : keys.back().keys;
        Player_Step(world_, kGamePlayer, s, Route_Input(bits, before));
        keys.push_back({bits, s.x, s.y});
        const PixelBox b = world_.PlayerAt(s.x, s.y);
        if (!found_ &&
            std::any_of(portals_.begin(), portals_.end(), [&](const PixelBox& p) { return p.Overlaps(b); }))
            found_ = keys;
    }

    // The jump key let go, so that the next move's jump is a press.
    void LetGoOfJump(PlayerState& s, Route& keys) {
        if (!keys.empty() && (keys.back().keys & kRouteJump)) Step(s, keys, 0);
    }

    // Walks to about x and stops there; false when the walk leaves the floor.
    bool WalkTo(PlayerState& s, Route& keys, double x) {
        for (int n = 0; n < kMaxFrames / 8 && !found_; ++n) {
            if (!Player_Grounded(world_, s) || s.dead) return false;
            const double d = x - s.x, speed = std::fabs(s.hsp);
            if (std::fabs(d) <= 4 && speed < 1e-9) return true;
            const bool towards = speed < 1e-9 || (d > 0) == (s.hsp > 0);
            const double stopping = speed * speed - speed / 2;
            uint8_t bits = 0;
            if (!towards || std::fabs(d) > stopping + speed + 0.5) bits = d > 0 ? kRouteRight : kRouteLeft;
            Step(s, keys, bits);
        }
        return false;
    }

    // Swims to about x at the surface: across, with a held stroke whenever it sinks deeper than a
    // jump out reaches from; false when it leaves the water or a wall holds it back.
    bool SwimTo(PlayerState& s, Route& keys, double x) {
        const auto wet = [&](double dx, double dy) {
            return world_.Water(world_.PlayerAt(s.x + dx, s.y + dy));
        };
        int stroke = 0, stuck = 0;
        for (int n = 0; n < kMaxFrames / 8 && !found_ && stuck < 60; ++n) {
            if (s.dead || !s.inWater) return false;
            const double d = x - s.x;
            const bool deep = wet(1, -48) && wet(-1, -48);
            if (std::fabs(d) <= 8 && !deep && stroke == 0) return true;
            uint8_t bits = std::fabs(d) > 4 ? (d > 0 ? kRouteRight : kRouteLeft) : 0;
            if (stroke == 0 && deep && s.vsp > 0 && !(keys.back().keys & kRouteJump)) stroke = 6;
            if (stroke > 0) bits |= kRouteJump, --stroke;
            const double before = s.x;
            Step(s, keys, bits);
            stuck = std::fabs(s.x - before) < 1e-9 && std::fabs(d) > 8 ? stuck + 1 : 0;
        }
        return false;
    }

    bool Idle(PlayerState& s, Route& keys, int frames) {
        for (int n = 0; n < frames && !found_; ++n)
            Step(s, keys, 0);
        return !s.dead && Player_Grounded(world_, s);
    }

    // Plays a move; where it lands (a floor, a moving platform, the water), or -1.
    int Play(PlayerState& s, Route& keys, const Program& p) {
        const bool startedInWater = s.inWater;
        Move move(p);
        for (int t = 0; t < kMoveSteps && !found_; ++t) {
            const PlayerInput in = move.Keys(world_, kGamePlayer, s, t);
            const double before = s.x;
            Step(s, keys, Bits(in));
            if (s.dead) return -1;
            if (s.inWater && !startedInWater) {
                const int body = Move_WaterAt(world_, waterAt_, s.x, s.y);
                return body < 0 ? -1 : WaterNode(body);
            }
            if (move.Over(world_, s, before, t)) break;
        }
        return !s.dead && Player_Grounded(world_, s) ? NodeOf(s) : -1;
    }

    // Where moves start from: on a floor its places, walked to; on a moving platform where it
    // carries the player; in water each stretch of its surface, one a 64 pixels, swum to.
    std::vector<int> Starts(int node) const {
        if (OnMover(node)) return {-1};
        if (!InWater(node)) return Move_Starts(map_, floors_[node], places_);
        std::vector<int> xs;
        for (const auto& [c, r] : waters_[node - WaterNode(0)]) {
            if (world_.Liquid(c, r - 1) != 0 || (r > 0 && map_.At(c / 2, (r - 1) / 2) == Terrain::Wall))
                continue;
            const int x = (c / 4) * 64 + 32;
            if (std::find(xs.begin(), xs.end(), x) == xs.end()) xs.push_back(x);
        }
        return xs;
    }

    // The moves from where the player is: out of the water a jump, straight away or after a swim
    // along; else the level check's.
    std::vector<Program> Programs(int node, const PlayerState& s) const {
        if (!InWater(node))
            return Move_Programs(!OnMover(node) && Move_OnPlatform(map_, floors_[node]),
                                 Move_NearLadder(world_, s.x, s.y));
        std::vector<Program> programs;
        for (const int d : {-1, 0, 1})
            for (const int at : {0, 12})
                programs.push_back({d, at, 999, d, 0, false, false});
        return programs;
    }

    void Expand(size_t index) {
        const Arrival arrival = arrivals_[index];
        const int node = arrival.node;
        if (static_cast<int>(arrival.keys.size()) > kMaxFrames) return;
        const std::vector<int> starts = Starts(node), waits = Waits(node), none{0};
        for (const int x : starts) {
            PlayerState there = arrival.state;
            Route keys = arrival.keys;
            LetGoOfJump(there, keys);
            if (InWater(node) ? !SwimTo(there, keys, x) : x >= 0 && !WalkTo(there, keys, x)) continue;
            LetGoOfJump(there, keys);
            // On a floor, the waits are tried from its ends.
            for (const int wait : x < 0 || x == starts.front() || x == starts.back() ? waits : none) {
                PlayerState waited = there;
                Route waitedKeys = keys;
                if (!InWater(node) && !Idle(waited, waitedKeys, wait)) continue;
                for (const Program& p : Programs(node, waited)) {
                    PlayerState s = waited;
                    Route leg = waitedKeys;
                    const int end = Play(s, leg, p);
                    if (found_) return;
                    if (end >= 0) Arrive(end, s, std::move(leg));
                }
            }
        }
    }

    const LevelMap& map_;
    LevelWorld world_;
    std::vector<FloorRun> floors_;
    std::vector<int> floorAt_;
    std::vector<WaterBody> waters_;
    std::vector<int> waterAt_;
    std::vector<PixelBox> portals_, places_;
    PlayerState start_;
    std::vector<Arrival> arrivals_;
    std::map<int, std::vector<size_t>> byNode_;
    std::optional<Route> found_;
};
} // namespace

bool Level_EndsAtPortal(const Legend& legend, const BuiltRoom& room) {
    return room.level &&
           std::any_of(room.instances.begin(), room.instances.end(),
                       [&](const BuiltInstance& i) { return IsPortal(legend.roles, i.object); });
}

std::optional<Route> Level_Route(const Game& game, const Legend& legend, const RoomAsset& asset,
                                 const BuiltRoom& room) {
    if (!Level_EndsAtPortal(legend, room)) return std::nullopt;
    const SpriteAsset* player = Room_MaskSprite(game, legend.roles.start);
    const auto start = std::find_if(room.instances.begin(), room.instances.end(),
                                    [&](const BuiltInstance& i) { return i.object == legend.roles.start; });
    if (!player || start == room.instances.end()) return std::nullopt;
    return RouteSearch(game, legend, asset, room, *player, *start).Find();
}

PlayerInput Route_Input(uint8_t keys, uint8_t before) {
    PlayerInput in;
    in.move = ((keys & kRouteRight) ? 1 : 0) - ((keys & kRouteLeft) ? 1 : 0);
    in.up = (keys & kRouteUp) != 0;
    in.down = (keys & kRouteDown) != 0;
    in.jumpHeld = (keys & kRouteJump) != 0;
    in.jump = in.jumpHeld && !(before & kRouteJump);
    return in;
}

std::string Route_Text(const std::string& room, const Route& route) {
    std::string text =
        "# " + room +
        ": the keys held in each frame from the room's first step until the player\n"
        "# touches the portal (" +
        std::to_string(route.size()) +
        " frames), found by the content tool's level check.\n"
        "# A line is a run of frames with the same keys held: their number; the keys, '-' for none\n"
        "# (R right, L left, U up, D down, J jump: the jump is pressed in the first frame of a hold,\n"
        "# so two runs that both hold J are one hold); and the player's x and y after the run.\n";
    char place[64];
    for (size_t i = 0; i < route.size();) {
        size_t end = i;
        while (end < route.size() && route[end].keys == route[i].keys)
            ++end;
        std::string keys;
        for (int bit = 0; bit < 5; ++bit)
            if (route[i].keys & (1 << bit)) keys += kLetters[bit];
        std::snprintf(place, sizeof place, " %.9g %.9g", route[end - 1].x, route[end - 1].y);
        text += std::to_string(end - i) + " " + (keys.empty() ? "-" : keys) + place + "\n";
        i = end;
    }
    return text;
}

std::vector<RouteRun> Route_Parse(const std::string& text) {
    std::vector<RouteRun> runs;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const auto fail = [&] {
            throw std::runtime_error("line " + std::to_string(number) + " is not a run of frames: " + line);
        };
        std::istringstream fields(line);
        RouteRun run;
        std::string keys, more;
        if (!(fields >> run.frames >> keys >> run.x >> run.y) || (fields >> more) || run.frames <= 0 ||
            run.frames > kTimedFrames)
            fail();
        if (keys != "-")
            for (const char c : keys) {
                const char* at = std::find(kLetters, kLetters + 5, c);
                if (at == kLetters + 5) fail();
                run.keys |= static_cast<uint8_t>(1 << (at - kLetters));
            }
        runs.push_back(run);
    }
    return runs;
}
