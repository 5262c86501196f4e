/*
 * Finds the places a player can stand, swim and start from in a level, and turns scripted programs
 * into keys for the simulated player. Move_Floors and Move_Waters fill grids that give a cell's
 * index in the list they return, so a grid belongs to the one map or world it was filled from. A
 * Move serves a single attempt: for each step the caller asks Keys, steps the player with the
 * answer, then hands the new state to Over. Keys reads the flight and standstill that Over noted a
 * step earlier, so the order of these calls matters.
 */
#include "Tool/LevelMoves.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kCell = 32;

bool IsFloor(Terrain t, bool tracks) {
    return t == Terrain::Wall || t == Terrain::Platform ||
           (tracks && (t == Terrain::Track || t == Terrain::Mover));
}
} // namespace

bool Move_Named(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<Program> Move_Programs(bool onPlatform, bool nearLadder) {
    std::vector<Program> programs;
    for (const int d : {-1, 1}) {
        programs.push_back({d, kMoveNever, 0, d, 0, false, false});         // walk off, holding on
        programs.push_back({d, kMoveNever, 0, 0, 0, false, false});         // walk off, letting go
        programs.push_back({d, kMoveAtEdge, 999, d, 0, false, false});      // the longest jump
        // The direction is let go 24 steps after the take-off, so friction shortens the flight.
        programs.push_back({d, kMoveAtEdge, 999, 0, 24, false, false});     // the longest jump, landing short
        // From the ninth step on, the released key limits the rise to a quarter of the jump speed.
        programs.push_back({d, kMoveAtEdge, 8, d, 0, false, false});        // a hop off the edge
        programs.push_back({d, kMoveWhenBlocked, 999, d, 0, false, false}); // up a step
        // At the default limits the walk gains 0.5 a step up to 3.5, so full speed takes 7 steps:
        // 0 and 4 jump slower, 10 and 20 at full speed from different places.
        for (const int at : {0, 4, 10, 20})
            programs.push_back({d, at, 999, d, 0, false, false});
        programs.push_back({d, 0, 999, 0, 10, false, false});
        programs.push_back({0, 0, 999, d, 8, false, false}); // straight up, then across
        programs.push_back({0, 0, 999, d, 16, false, false});
        if (onPlatform) programs.push_back({0, kMoveNever, 0, d, 0, true, false});
        if (nearLadder) programs.push_back({0, kMoveNever, 0, d, 0, false, true});
    }
    programs.push_back({0, 0, 999, 0, 0, false, false}); // straight up
    if (onPlatform) programs.push_back({0, kMoveNever, 0, 0, 0, true, false});
    if (nearLadder) {
        programs.push_back({0, kMoveNever, 0, 0, 0, false, true});
        programs.push_back({0, kMoveNever, 0, 0, 0, true, false}); // down a ladder
    }
    return programs;
}

std::vector<FloorRun> Move_Floors(const LevelMap& map, bool tracks, std::vector<int>& at) {
    std::vector<FloorRun> floors;
    at.assign(static_cast<size_t>(map.columns) * map.rows, -1);
    for (int r = 0; r < map.rows; ++r)
        for (int c = 0; c < map.columns;) {
            // Rows above the map count as free, so a floor in row 0 or 1 needs fewer cells
            // checked.
            const auto standable = [&](int x) {
                return IsFloor(map.At(x, r), tracks) && (r < 1 || map.At(x, r - 1) != Terrain::Wall) &&
                       (r < 2 || map.At(x, r - 2) != Terrain::Wall);
            };
            if (!standable(c)) {
                ++c;
                continue;
            }
            int end = c;
            while (end + 1 < map.columns && standable(end + 1))
                ++end;
            for (int x = c; x <= end; ++x)
                at[static_cast<size_t>(r) * map.columns + x] = static_cast<int>(floors.size());
            floors.push_back({r, c, end});
            c = end + 1;
        }
    return floors;
}

std::vector<WaterBody> Move_Waters(const LevelWorld& world, std::vector<int>& at) {
    const int columns = world.Columns16(), rows = world.Rows16();
    std::vector<WaterBody> bodies;
    at.assign(static_cast<size_t>(columns) * rows, -1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (world.Liquid(c, r) != 1 || at[static_cast<size_t>(r) * columns + c] >= 0) continue;
            const int id = static_cast<int>(bodies.size());
            bodies.emplace_back();
            std::vector<std::pair<int, int>> stack{{c, r}};
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                // Neighbours are pushed unchecked; the bounds are tested here, before the grid is
                // indexed.
                if (x < 0 || y < 0 || x >= columns || y >= rows || world.Liquid(x, y) != 1) continue;
                int& cell = at[static_cast<size_t>(y) * columns + x];
                // A cell can be pushed by several neighbours before it is marked; later copies
                // stop here.
                if (cell >= 0) continue;
                cell = id;
                bodies[id].push_back({x, y});
                stack.insert(stack.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
            }
        }
    return bodies;
}

// Scans the cells under the box from the top row down, and the first body met wins when the box
// touches two.
int Move_WaterAt(const LevelWorld& world, const std::vector<int>& at, double x, double y) {
    const PixelBox b = world.PlayerAt(x, y);
    const int columns = world.Columns16();
    for (int r = std::max(0, b.top / 16); r <= b.bottom / 16 && r < world.Rows16(); ++r)
        for (int c = std::max(0, b.left / 16); c <= b.right / 16 && c < columns; ++c)
            if (at[static_cast<size_t>(r) * columns + c] >= 0)
                return at[static_cast<size_t>(r) * columns + c];
    return -1;
}

// A floor over columns 2 to 9 gives columns 2, 6 and 9, so x = 80, 208 and 304, before ladders and
// objects add theirs. The list is never empty.
std::vector<int> Move_Starts(const LevelMap& map, const FloorRun& floor,
                             const std::vector<PixelBox>& objects) {
    std::vector<int> xs;
    for (int c = floor.from; c <= floor.to; c += 4)
        xs.push_back(c * kCell + kCell / 2);
    for (int c = floor.from; c <= floor.to; ++c)
        if (map.At(c, floor.row - 1) == Terrain::Ladder) xs.push_back(c * kCell + kCell / 2);
    xs.push_back(floor.to * kCell + kCell / 2);
    const int left = floor.from * kCell, right = floor.to * kCell + kCell - 1, floorTop = floor.row * kCell;
    for (const PixelBox& box : objects) {
        const int cx = (box.left + box.right) / 2;
        if (cx >= left && cx <= right && box.bottom < floorTop && box.bottom > floorTop - 200)
            xs.push_back(cx);
    }
    // Sorting brings duplicates together for unique, and the route search takes the first and last
    // entries as the floor's ends.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

bool Move_OnPlatform(const LevelMap& map, const FloorRun& floor) {
    for (int c = floor.from; c <= floor.to; ++c)
        if (map.At(c, floor.row) != Terrain::Wall) return true;
    return false;
}

bool Move_NearLadder(const LevelWorld& world, double x, double y) {
    // With the feet at y + 31 and the floor's top at y + 32, the shift of 33 reaches y + 64, the
    // first pixel beneath a floor one cell thick.
    return world.Ladder(world.PlayerAt(x, y)) || world.Ladder(world.PlayerAt(x, y + 33));
}

PlayerInput Move::Keys(const LevelWorld& world, const PlayerLimits& limits, const PlayerState& s, int t) {
    const bool grounded = Player_Grounded(world, s);
    PlayerInput in;
    // If Over noted the take-off in step 12 and airDelay is 24, dir is held through step 35 and
    // airDir from step 36.
    in.move = airborneAt_ >= 0 && t - airborneAt_ >= p_.airDelay ? p_.airDir : p_.dir;
    if (p_.up) {
        in.up = true;
        if (s.ladder) climbed_ = true;
        // No sideways key until the ladder has been gripped and left again, so the climb does not
        // drift off it.
        in.move = climbed_ && !s.ladder ? p_.airDir : 0;
    }
    in.down = p_.down && airborneAt_ < 0;
    if (jumpedAt_ < 0 && p_.jumpAt != kMoveNever && (grounded || s.inWater)) {
        // A numbered jump has just this one step: a player who has already walked off the floor by
        // then never jumps.
        bool go = p_.jumpAt == t;
        if (p_.jumpAt == kMoveAtEdge) {
            // Walks a copy one step ahead without jumping; the jump is due in the last step that
            // still has ground, unless that step would kill.
            PlayerState probe = s;
            Player_Step(world, limits, probe, {p_.dir, false, false, false, false});
            go = !Player_Grounded(world, probe) && !probe.dead;
        }
        if (p_.jumpAt == kMoveWhenBlocked) go = t > 2 && std::fabs(s.hsp) < 1e-9 && stuck_ > 0;
        if (go) jumpedAt_ = t;
    }
    in.jump = jumpedAt_ == t;
    // The count includes the press: hold 8 from step 20 covers steps 20 to 27. A hold of 999
    // outlasts kMoveSteps, so it is never cut.
    in.jumpHeld = jumpedAt_ >= 0 && t - jumpedAt_ < p_.hold;
    return in;
}

bool Move::Over(const LevelWorld& world, const PlayerState& s, double before, int t) {
    stuck_ = std::fabs(s.x - before) < 1e-9 ? stuck_ + 1 : 0;
    const bool grounded = Player_Grounded(world, s);
    if (!grounded && !s.ladder && airborneAt_ < 0) airborneAt_ = t;
    // Rising past a one-way platform can look grounded for a step; only a vertical speed of zero
    // makes it a landing.
    if (grounded && airborneAt_ >= 0 && std::fabs(s.vsp) < 1e-9) return true;
    // The limit of 3 leaves room for kMoveWhenBlocked: started against a wall, stuck_ is 3 after
    // step 2, and Keys jumps in step 3 before the walk would be given up. A lower limit would end
    // that move without its jump.
    return airborneAt_ < 0 && grounded && jumpedAt_ < 0 && (stuck_ > 3 || (p_.dir == 0 && t > 30));
}
