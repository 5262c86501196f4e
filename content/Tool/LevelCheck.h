// The proof that a level can be finished, made before its room is written. Moves of the player are
// simulated step by step (LevelPhysics) from the floors it can stand on: walking off, jumps at
// every edge and after runs of several lengths, jumps cut short, straight up and drifting, drops
// through platforms, climbs, and jumps out of water at its surface; where they land joins the
// floors, the water bodies and the touched objects into a graph. A moving platform counts as a
// bridge over its whole track. The check then asks that the finish (portal or boss) is reached from
// the start and from every checkpoint, and that every goal and checkpoint is touched on a move the
// finish can still be reached after. Placements are checked too: the start and every checkpoint
// stand on a floor, nothing of the solid kinds overlaps a wall, walkers stand, swimmers lie in
// water; and in every room, nothing lies outside it. Every problem names the room's file, the
// object and its cell.
#pragma once

#include <string>
#include <vector>

#include "Tool/LevelPhysics.h"

std::vector<std::string> Level_Check(const Game& game, const Legend& legend, const RoomAsset& asset,
                                     const BuiltRoom& room, const PlayerLimits& limits = {});
