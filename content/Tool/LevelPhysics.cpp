#include "Tool/LevelPhysics.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kEpsilon = 1e-5; // the runner's tolerance for comparing reals
constexpr int kCell = 32;

// A position as the runner keeps an instance's.
double Single(double v) {
    return static_cast<float>(v);
}

int Feet(const PlayerState& s) {
    return static_cast<int>(std::nearbyint(s.y + 31));
}

int Sign(double v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

int FloorDiv(int v, int size) {
    return v >= 0 ? v / size : -((-v + size - 1) / size);
}

// Calls test(column, row) for every cell of `size` pixels under the box inside the grid, until one
// answers true.
template <typename Test>
bool AnyCell(const PixelBox& b, int size, int columns, int rows, Test test) {
    const int c0 = std::max(0, FloorDiv(b.left, size)), c1 = std::min(columns - 1, FloorDiv(b.right, size));
    const int r0 = std::max(0, FloorDiv(b.top, size)), r1 = std::min(rows - 1, FloorDiv(b.bottom, size));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (test(c, r)) return true;
    return false;
}
} // namespace

LevelWorld::LevelWorld(const LevelMap& map, PixelBox playerBox, int roomWidth, int roomHeight)
    : map_(map), player_(playerBox), width_(roomWidth), height_(roomHeight),
      liquid_(static_cast<size_t>(map.columns) * 2 * map.rows * 2, 0) {
    if (!map.area) return;
    const uint8_t kind = map.liquid == "lava" ? 2 : 1;
    for (int r = 0; r < map.rows; ++r)
        for (int c = 0; c < map.columns; ++c) {
            const Terrain t = map.At(c, r);
            if (t != Terrain::Surface && t != Terrain::Body && t != Terrain::Deep) continue;
            // A surface block's liquid starts 16 pixels down, below its waves.
            const bool surfaceTop = t == Terrain::Surface && (r % 2) == 0;
            for (int y = surfaceTop ? 1 : 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x) liquid_[static_cast<size_t>(r * 2 + y) * Columns16() + c * 2 + x] = kind;
        }
}

// A moving platform slides at 3 pixels a step from its place, left first; where a wall would stop
// it, it closes the gap pixel by pixel, stands that step and turns.
void LevelWorld::Timed(const std::vector<MoverStart>& movers) {
    timed_ = true;
    for (const MoverStart& m : movers) {
        const int row = m.y / kCell;
        int left = m.x / kCell, right = m.x / kCell + 2;
        while (left > 0 && map_.At(left - 1, row) != Terrain::Wall) --left;
        while (right < map_.columns && map_.At(right, row) != Terrain::Wall) ++right;
        Track track{m.y, left * kCell, right * kCell - 2 * kCell, m.beforePlayer, {}};
        track.steps.reserve(kTimedFrames + 1);
        int x = m.x, dir = -1;
        track.steps.push_back({x, 0});
        for (int n = 1; n <= kTimedFrames; ++n) {
            int hsp = dir * 3;
            if (x + hsp < track.left || x + hsp > track.right) {
                x = hsp < 0 ? track.left : track.right;
                hsp = 0;
                dir = -dir;
            }
            x += hsp;
            track.steps.push_back({x, hsp});
        }
        movers_.push_back(std::move(track));
    }
}

LevelWorld::MoverAt LevelWorld::Mover(size_t index, int frame) const {
    const std::vector<MoverAt>& steps = movers_[index].steps;
    return steps[static_cast<size_t>(std::clamp(frame, 0, static_cast<int>(steps.size()) - 1))];
}

PixelBox LevelWorld::MoverBox(size_t index, int frame) const {
    const int x = Mover(index, MoverFrame(index, frame)).x, y = movers_[index].y;
    return {x, y, x + 2 * kCell - 1, y + kCell - 1};
}

PixelBox LevelWorld::TrackBox(size_t index) const {
    const Track& t = movers_[index];
    return {t.left, t.y, t.right + 2 * kCell - 1, t.y + kCell - 1};
}

PixelBox LevelWorld::PlayerAt(double x, double y) const {
    const double fx = Single(x), fy = Single(y);
    const int left = static_cast<int>(std::nearbyint(fx + player_.left)), top = static_cast<int>(std::nearbyint(fy + player_.top));
    return {left, top, left + (player_.right - player_.left), top + (player_.bottom - player_.top)};
}

bool LevelWorld::Solid(const PixelBox& b, int feet, bool down, int frame) const {
    const bool cells = AnyCell(b, kCell, map_.columns, map_.rows, [&](int c, int r) {
        const Terrain t = map_.At(c, r);
        // A platform's mask is its whole 32-pixel row; it is there while the feet are at or above it.
        const bool platform = t == Terrain::Platform || (!timed_ && (t == Terrain::Track || t == Terrain::Mover));
        return t == Terrain::Wall || (platform && !down && feet <= r * kCell);
    });
    if (cells || down) return cells;
    for (size_t i = 0; i < movers_.size(); ++i)
        if (feet <= movers_[i].y && MoverBox(i, frame).Overlaps(b)) return true;
    return false;
}

bool LevelWorld::Ladder(const PixelBox& b) const {
    return AnyCell(b, kCell, map_.columns, map_.rows, [&](int c, int r) { return map_.At(c, r) == Terrain::Ladder; });
}

int LevelWorld::Liquid(int c, int r) const {
    if (c < 0 || r < 0 || c >= Columns16() || r >= Rows16()) return 0;
    return liquid_[static_cast<size_t>(r) * Columns16() + c];
}

bool LevelWorld::AnyLiquid(const PixelBox& b, int kind) const {
    return AnyCell(b, 16, Columns16(), Rows16(), [&](int c, int r) { return Liquid(c, r) == kind; });
}

bool LevelWorld::Water(const PixelBox& b) const {
    return AnyLiquid(b, 1);
}

bool LevelWorld::Lava(const PixelBox& b) const {
    return AnyLiquid(b, 2);
}

bool Player_Stands(const LevelWorld& world, double x, double y) {
    const int feet = static_cast<int>(std::nearbyint(y + 31));
    return !world.Solid(world.PlayerAt(x, y), feet, false) && world.Solid(world.PlayerAt(x, y + 1), feet, false);
}

bool Player_Grounded(const LevelWorld& world, const PlayerState& s) {
    return world.Solid(world.PlayerAt(s.x, s.y + 1), Feet(s), s.down, s.frame + 1);
}

namespace {
// The speed a moving platform hands over before the step: the last one the player stands on.
double Carry(const LevelWorld& world, const PlayerState& s, int feet) {
    double carry = 0;
    if (s.down) return carry;
    const PixelBox player = world.PlayerAt(s.x, s.y);
    for (size_t i = 0; i < world.Movers(); ++i) {
        PixelBox above = world.MoverBox(i, s.frame);
        if (feet > above.top) continue;
        --above.top, --above.bottom;
        if (above.Overlaps(player)) carry = world.Mover(i, world.MoverFrame(i, s.frame)).hsp;
    }
    return carry;
}
} // namespace

void Player_Step(const LevelWorld& world, const PlayerLimits& k, PlayerState& s, const PlayerInput& in) {
    // The platforms decide their state first, from where the player ended the step before.
    ++s.frame;
    const int feet = Feet(s);
    const bool down = s.down;
    const auto solid = [&](double x, double y) { return world.Solid(world.PlayerAt(x, y), feet, down, s.frame); };
    const double carry = Carry(world, s, feet);
    const auto water = [&](double x, double y) { return world.Water(world.PlayerAt(x, y)); };

    // Water: strokes never run out, gravity and the speed cap drop, the first step plunges.
    const bool swim = water(s.x + 1, s.y + 1) || water(s.x - 1, s.y - 1);
    double grav = k.gravity, cap = k.cap;
    if (swim) {
        s.jumps = 1;
        grav = k.waterGravity;
        cap = k.cap / 2;
        if (!s.inWater) s.inWater = true, s.vsp = 2;
    } else {
        s.inWater = false;
    }

    // Horizontal speed and gravity.
    if (in.move > 0) s.hsp += s.hsp < cap - kEpsilon ? k.accel : -k.accel;
    else if (in.move < 0) s.hsp += s.hsp > -cap + kEpsilon ? -k.accel : k.accel;
    else if (s.hsp > kEpsilon) s.hsp -= k.fric;
    else if (s.hsp < -kEpsilon) s.hsp += k.fric;
    else s.hsp = 0;
    if (s.vsp < k.fallLimit - kEpsilon) s.vsp += grav;

    // Jumping: the ground refills the one jump, leaving it without jumping costs it.
    const double jumpSpeed = swim ? k.stroke : k.jump;
    if (solid(s.x, s.y + 1)) s.jumps = 1;
    else if (s.jumps == 1 && !swim) s.jumps = 0;
    if (in.jump && s.jumps > 0) {
        if (!swim) --s.jumps;
        s.vsp = -jumpSpeed;
        // At the surface (the water not 48 pixels above on both sides) the jump is a full one.
        if ((water(s.x + 1, s.y + 1) || water(s.x - 1, s.y - 1)) && !(water(s.x + 1, s.y - 48) && water(s.x - 1, s.y - 48)))
            s.vsp = -k.jump;
    }
    if (s.vsp < -kEpsilon && !in.jumpHeld) s.vsp = std::max(s.vsp, jumpSpeed * -0.25);

    // Ladders.
    const bool onLadder = world.Ladder(world.PlayerAt(s.x, s.y));
    if ((in.up || in.down) && onLadder) s.ladder = true;
    if (s.ladder) {
        s.vsp = 0;
        if (in.up) s.vsp = -k.climb;
        if (in.down) s.vsp = k.climb;
        if (!onLadder) s.ladder = false;
        if (in.jumpHeld) s.ladder = false;
    }

    // Moving: across first, climbing a rise of up to floor(|h|) + 1 pixels, then up or down.
    double h = s.hsp + carry;
    if (solid(s.x + h, s.y)) {
        int rise = 0;
        while (solid(s.x + h, s.y - rise) && rise <= std::fabs(h)) ++rise;
        if (solid(s.x + h, s.y - rise)) {
            const int step = Sign(h);
            for (int guard = 0; step && !solid(s.x + step, s.y) && guard < 64; ++guard) s.x = Single(s.x + step);
            h = 0;
            s.hsp = 0;
        } else {
            s.y = Single(s.y - rise);
        }
    }
    s.x = Single(s.x + h);
    if (solid(s.x, s.y + s.vsp)) {
        const int step = Sign(s.vsp);
        for (int guard = 0; step && !solid(s.x, s.y + step) && guard < 64; ++guard) s.y = Single(s.y + step);
        s.vsp = 0;
        s.ladder = false;
    }
    s.y = Single(s.y + s.vsp);
    s.down = in.down;

    // Death: below the room (by the player's sprite height) or in lava.
    if (s.y > world.Height() + 96 || world.Lava(world.PlayerAt(s.x + 1, s.y + 1)) || world.Lava(world.PlayerAt(s.x - 1, s.y - 1)))
        s.dead = true;
}
