// What the level check and the level's route share: the floors a player stands on (runs of floor
// cells with room above), the places on a floor that moves start from, and the moves themselves:
// programs of how the keys are held step by step (walks off an edge, jumps at the edge, after runs,
// cut short, straight up and drifting, drops through platforms, climbs), played by a Move that
// gives each step's keys from the state the player is in and says when the move is over.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Tool/LevelPhysics.h"

// Whether a role's list of objects names the object.
bool Move_Named(const std::vector<std::string>& names, const std::string& name);

inline constexpr int kMoveSteps = 480; // eight seconds: longer moves are several
inline constexpr int kMoveNever = -1, kMoveAtEdge = -2, kMoveWhenBlocked = -3;

// A move: how the keys are held, step by step.
struct Program {
    int dir = 0;             // held on the ground
    int jumpAt = kMoveNever; // a step, or at the edge, or when a wall stops the walk
    int hold = 999;          // steps the jump key stays down
    int airDir = 0;          // held once in the air
    int airDelay = 0;        // steps after leaving the ground before airDir replaces dir
    bool down = false;       // through a platform
    bool up = false;         // up a ladder, then airDir once off it
};

// The moves tried from a place on a floor.
std::vector<Program> Move_Programs(bool onPlatform, bool nearLadder);

// A floor: its row and its columns [from, to].
struct FloorRun {
    int row, from, to;
};

// The floors of the map: runs of floor cells (walls, platforms, and the tracks of moving platforms
// unless `tracks` is false) with two cells free of walls above; `at` gets each cell's floor or -1.
std::vector<FloorRun> Move_Floors(const LevelMap& map, bool tracks, std::vector<int>& at);

// The bodies of water (or syrup): 4-connected 16-pixel cells of it, as (column, row) lists; `at`
// gets each 16-pixel cell's body or -1.
using WaterBody = std::vector<std::pair<int, int>>;
std::vector<WaterBody> Move_Waters(const LevelWorld& world, std::vector<int>& at);
// The body of water the player's box at (x, y) lies in, or -1.
int Move_WaterAt(const LevelWorld& world, const std::vector<int>& at, double x, double y);

// The places a player starts moves from on a floor: its ends, every fourth cell, at the foot of
// every ladder on it, and under the objects given (within 200 pixels above it); centres in pixels.
std::vector<int> Move_Starts(const LevelMap& map, const FloorRun& floor,
                             const std::vector<PixelBox>& objects);

// Whether a floor holds a one-way platform; whether a ladder is at a place or one cell below it.
bool Move_OnPlatform(const LevelMap& map, const FloorRun& floor);
bool Move_NearLadder(const LevelWorld& world, double x, double y);

class Move {
public:
    explicit Move(const Program& program) : p_(program) {}
    // The keys of step t, from the state before it.
    PlayerInput Keys(const LevelWorld& world, const PlayerLimits& limits, const PlayerState& s, int t);
    // After step t (which began at x `before`): whether the move is over, landed after a flight, or
    // a walk that a wall stops, or a climb that stays.
    bool Over(const LevelWorld& world, const PlayerState& s, double before, int t);

private:
    Program p_;
    int jumpedAt_ = -1, airborneAt_ = -1, stuck_ = 0;
    bool climbed_ = false;
};
