// Moves of one instance against the others: to contact, out of what it meets, bouncing, snapping,
// wrapping around the room, random free places; and box distances. "Free" means self meets no solid
// instance there, or no instance at all when all is set. Positions change only through the
// instance's position setter.
#pragma once

#include "Files/Code/Code_Instance.h"

// Moves by unit steps along the direction until the next step would meet an obstacle, at most max
// distance (rounded) steps, 1000 when it is 0 or less. An instance not free where it stands stays.
void Command_MoveContact(CInstance* self, float direction, float maxDistance, bool all);
// Moves by unit steps along the direction while it is not free, at most as many steps as
// Command_MoveContact; true when it ends free.
bool Command_MoveOutside(CInstance* self, float direction, float maxDistance, bool all);
// Reverses (simple) or turns (advanced) the motion against what self meets.
void Command_MoveBounce(CInstance* self, bool advanced, bool all);
// Snaps each coordinate whose snap is above 0 to the nearest multiple.
void Command_MoveSnap(CInstance* self, float hsnap, float vsnap);
// Wraps self around the room by its sprite's scaled size, in the direction it moves.
void Command_MoveWrap(CInstance* self, bool horizontal, bool vertical);
void Command_MoveTowardsPoint(CInstance* self, float x, float y, float speed);

// The free place test of the moves.
bool Motion_IsPlaceFree(CInstance* self, float x, float y, bool all);

// move_random: up to `tries` random free places in the room, keeping the box inside it; snapped to
// the grid given. An empty range of places keeps the position, or with emptyRangeAtStart stands for
// its start (a box as wide or as tall as the room).
void Motion_MoveRandom(CInstance* self, int hsnap, int vsnap, int tries = 100, bool emptyRangeAtStart = false);
// move_wrap: wraps self around the room with a margin, whatever its direction.
void Motion_MoveWrapMargin(CInstance* self, bool horizontal, bool vertical, float margin);
// place_snapped.
bool Motion_PlaceSnapped(const CInstance& self, double hsnap, double vsnap);

// From self's box to the point (0 inside it).
double Motion_DistanceToPoint(CInstance* self, double x, double y);
// Between two boxes in whole pixels: 0 when they overlap, 1 side by side; 1000000 when b is missing,
// is a, or is marked deleted or deactivated.
float Instance_BoxDistance(CInstance* b, CInstance* a);
inline constexpr float kFarDistance = 1000000;
