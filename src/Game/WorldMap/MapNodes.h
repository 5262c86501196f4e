// The world map's 61 nodes, in map order: the inventory, then five worlds of twelve nodes each,
// levels 1 to 3 of the world, its first bonus stage, levels 4 to 6, its second bonus stage and
// levels 7 to 10 (the tenth a castle, the fifth world's tenth the final castle oFaseFinal). A
// node's position in that order is its object's index − 1, so the position names the node and
// the rule below gives what it is:
//
//     const MapNode node = NodeAt(5);     // oLevel4: {NodeKind::Level, 4}
//
// The level menu's 13 nodes are the first 13 positions (the first world and the inventory).
#pragma once

#include <string>

#include "Game/Face/Face.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game::map {

enum class NodeKind { Inventory, Level, Castle, FinalCastle, Bonus };

// What a node is: its kind and its number (the level N, 1 to 50; the bonus stage K, 1 to 10; 0
// for the inventory).
struct MapNode {
    NodeKind kind;
    int number;
};

inline constexpr int kNodeCount = 61;
inline constexpr int kMenuNodeCount = 13;

// The node at a map position, 0 to 60.
MapNode NodeAt(int position);
// Its object (the index position + 1), and back.
ObjectId NodeObject(int position);
int PositionOf(ObjectId node);

// The key of the node's state in "Levels" ("LevelN", "room_memoryK"); the inventory has none
// (its state is fixed at open).
save::RealKey StateKey(const MapNode& node);
// The room a node enters as the level menu sees it: room_inventory, room_levelN (of the first ten
// levels, the rooms that exist) or room_memory; -4 for a level without a room.
Value NodeRoom(const MapNode& node);

} // namespace game::map
