// The route of a level that ends at a portal: the keys held in each frame from the room's first
// step until the player touches the portal. It is found by playing the level check's moves
// (LevelMoves) on the level with its moving platforms travelling (LevelWorld::Timed) and with the
// player's own jump and speed, each move started from wherever the one before left the player, so
// that every frame's keys are those the moves need. The route's text and its reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Tool/LevelPhysics.h"

// The keys of a frame, as bits.
enum RouteKey : uint8_t {
    kRouteRight = 1,
    kRouteLeft = 2,
    kRouteUp = 4,
    kRouteDown = 8,
    kRouteJump = 16,
};
// A frame of a route: the keys held in it and where the player stands after it.
struct RouteFrame {
    uint8_t keys = 0;
    double x = 0, y = 0;
};
using Route = std::vector<RouteFrame>;
// A run of frames with the same keys held, and where the player stands after the last of them.
struct RouteRun {
    int frames = 0;
    uint8_t keys = 0;
    double x = 0, y = 0;
};

// The player as the game makes it without a power-up: a jump of 10 and a speed cap of 4.
inline constexpr PlayerLimits kGamePlayer{.jump = 10, .cap = 4};

// Whether the room is a level that ends at a portal: a finish that is not one of the walkers (a
// boss, which ends its level by its fight).
bool Level_EndsAtPortal(const Legend& legend, const BuiltRoom& room);
// The level's route; none when the room is no such level or no route reaches the portal.
std::optional<Route> Level_Route(const Game& game, const Legend& legend, const RoomAsset& asset,
                                 const BuiltRoom& room);

// The player's keys of a frame from the keys held in it and in the frame before: jump pressed in the
// first frame of a hold.
PlayerInput Route_Input(uint8_t keys, uint8_t before);

// The route as text: a header of comments that says what it is, then one line for each run of
// frames with the same keys held: their number, the keys ("-" for none), and the player's x and y
// after the run.
std::string Route_Text(const std::string& room, const Route& route);
// The runs of a route's text; a line that is not a run of frames throws std::runtime_error naming it.
std::vector<RouteRun> Route_Parse(const std::string& text);
