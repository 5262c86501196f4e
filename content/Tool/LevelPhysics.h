// The player of the levels, simulated step by step by the rules of its Step event: acceleration and
// friction of 0.5 towards a speed cap, gravity 0.4 (0.1 in water) up to the fall limit, one jump
// with its cut when the key is let go, rises of up to floor(|h|) + 1 pixels, one-pixel approaches to
// walls, floors and ceilings, ladders at 2 pixels a step, one-way platforms (solid from above,
// dropped through with down), water with its plunge, strokes and full jump out at the surface, and
// death in lava and below the room. No power-up and no double jump; the jump and the speed cap are
// a little short of the game's (9.5 and 3.5 against 10 and 4), so nothing the check passes needs a
// pixel-perfect jump. A world can also hold its moving platforms as they travel (Timed): then the
// tracks carry nothing and each platform is where the game's own steps have taken it, solid by the
// one-way rule and handing its speed to the player standing on it; the player's positions are kept
// in single precision, as the runner keeps an instance's.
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

// A moving platform where the room places it, and whether its step runs before the player's.
struct MoverStart {
    int x = 0, y = 0;
    bool beforePlayer = false;
};

// The level's solid, climbable and liquid places, by cell (32 pixels) and, for liquids, by 16 pixels.
class LevelWorld {
public:
    LevelWorld(const LevelMap& map, PixelBox playerBox, int roomWidth, int roomHeight);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const LevelMap& Map() const { return map_; }

    // The moving platforms as they travel from the room's start (the tracks then carry nothing).
    void Timed(const std::vector<MoverStart>& movers);
    bool IsTimed() const { return timed_; }
    // A moving platform's x and speed after its step of frame n (0: as the room places it).
    struct MoverAt {
        int x, hsp;
    };
    MoverAt Mover(size_t index, int frame) const;
    size_t Movers() const { return movers_.size(); }
    // The frame whose step of a moving platform the player's step of frame n meets.
    int MoverFrame(size_t index, int frame) const { return movers_[index].beforePlayer ? frame : frame - 1; }
    PixelBox MoverBox(size_t index, int frame) const;
    // The pixels a moving platform sweeps over its track.
    PixelBox TrackBox(size_t index) const;

    // The player's box with its origin at (x, y), placed as the runner places it (single precision).
    PixelBox PlayerAt(double x, double y) const;
    // Walls, and one-way platforms when the feet row `feet` is at or above their top and down is not
    // held; the moving platforms (when timed) as the player's step of frame `frame` meets them.
    bool Solid(const PixelBox& box, int feet, bool down, int frame = 0) const;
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

    struct Track {
        int y, left, right; // the platform's x runs over [left, right]
        bool beforePlayer;
        std::vector<MoverAt> steps; // after each step from the room's start
    };

    const LevelMap& map_;
    PixelBox player_; // relative to the origin
    int width_, height_;
    std::vector<uint8_t> liquid_; // 16-pixel cells
    bool timed_ = false;
    std::vector<Track> movers_;
};

struct PlayerState {
    double x = 0, y = 0, hsp = 0, vsp = 0;
    int jumps = 1;
    bool inWater = false; // the plunge has happened
    bool ladder = false;
    bool down = false;    // the down key of the step before (the platforms read it first)
    bool dead = false;
    int frame = 0;        // steps taken since the room's start
};

struct PlayerInput {
    int move = 0; // -1, 0, 1
    bool jump = false, jumpHeld = false, up = false, down = false;
};

// The frames a timed world follows its moving platforms for (ten minutes).
inline constexpr int kTimedFrames = 36000;

// One step of the player.
void Player_Step(const LevelWorld& world, const PlayerLimits& limits, PlayerState& s, const PlayerInput& in);
// Standing: free where it is and held up one pixel lower.
bool Player_Stands(const LevelWorld& world, double x, double y);
bool Player_Grounded(const LevelWorld& world, const PlayerState& s);
