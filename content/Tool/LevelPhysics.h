// The player of the levels, simulated step by step by the rules of its Step event: acceleration and
// friction of 0.5 towards a speed cap, gravity 0.4 (0.1 in water) up to the fall limit, one jump
// with its cut when the key is let go, rises of up to floor(|h|) + 1 pixels, one-pixel approaches to
// walls, floors and ceilings, ladders at 2 pixels a step, one-way platforms (solid from above,
// dropped through with down), water with its plunge, strokes and full jump out at the surface, and
// death in lava and below the room. No power-up and no double jump; the jump and the speed cap are
// a little short of the game's (9.5 and 3.5 against 10 and 4), so nothing the check passes needs a
// pixel-perfect jump.
#pragma once

#include <cstdint>
#include <vector>

#include "Tool/RoomBuild.h"

struct PlayerLimits {
    double jump = 9.5;   // the game's is 10
    double cap = 3.5;    // the game's is 4
    double stroke = 5;   // a swimming stroke
    double accel = 0.5, fric = 0.5;
    double gravity = 0.4, waterGravity = 0.1, fallLimit = 10;
    double climb = 2;    // ladder speed
};

// The level's solid, climbable and liquid places, by cell (32 pixels) and, for liquids, by 16 pixels.
class LevelWorld {
public:
    LevelWorld(const LevelMap& map, PixelBox playerBox, int roomWidth, int roomHeight);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const LevelMap& Map() const { return map_; }

    // The player's box with its origin at (x, y).
    PixelBox PlayerAt(double x, double y) const;
    // Walls, and one-way platforms when the feet row `feet` is at or above their top and down is not held.
    bool Solid(const PixelBox& box, int feet, bool down) const;
    bool Ladder(const PixelBox& box) const;
    bool Water(const PixelBox& box) const;
    bool Lava(const PixelBox& box) const;
    bool WallAt(const PixelBox& box) const { return Solid(box, -1, true); }
    // A 16-pixel cell of liquid: 0 none, 1 water (or syrup), 2 lava.
    int Liquid(int column16, int row16) const;
    int Columns16() const { return map_.columns * 2; }
    int Rows16() const { return map_.rows * 2; }

private:
    bool AnyLiquid(const PixelBox& box, int kind) const;

    const LevelMap& map_;
    PixelBox player_; // relative to the origin
    int width_, height_;
    std::vector<uint8_t> liquid_; // 16-pixel cells
};

struct PlayerState {
    double x = 0, y = 0, hsp = 0, vsp = 0;
    int jumps = 1;
    bool inWater = false; // the plunge has happened
    bool ladder = false;
    bool down = false;    // the down key of the step before (the platforms read it first)
    bool dead = false;
};

struct PlayerInput {
    int move = 0; // -1, 0, 1
    bool jump = false, jumpHeld = false, up = false, down = false;
};

// One step of the player.
void Player_Step(const LevelWorld& world, const PlayerLimits& limits, PlayerState& s, const PlayerInput& in);
// Standing: free where it is and held up one pixel lower.
bool Player_Stands(const LevelWorld& world, double x, double y);
bool Player_Grounded(const LevelWorld& world, const PlayerState& s);
