/*
 * Turns a map position into a kind and number by arithmetic on a twelve-place pattern repeated per
 * world, and into an object by an offset from oLevelInventory. State keys and rooms then follow
 * from the kind and number.
 */
#include "Game/WorldMap/MapNodes.h"

namespace game::map {
namespace {
constexpr int kNodesPerWorld = 12;
constexpr int kLevelsPerWorld = 10;
constexpr int kLevelsWithRooms = 10; // room_level1 to room_level10 exist
static_assert(rm::room_level10.index == rm::room_level1.index + kLevelsWithRooms - 1);

// A world's twelve places: a level (its number in the world) or a bonus stage (its number in the
// world, 1 or 2).
struct WorldPlace {
    bool bonus;
    int number;
};
constexpr WorldPlace kWorldPlaces[kNodesPerWorld] = {
    {false, 1}, {false, 2}, {false, 3}, {true, 1},  {false, 4},  {false, 5},
    {false, 6}, {true, 2},  {false, 7}, {false, 8}, {false, 9}, {false, 10},
};
constexpr int kWorlds = 5;
// These pin the ends of the object order; NodeObject and PositionOf need the indices between them
// to be consecutive in map order.
static_assert(obj::oFaseFinal.index == obj::oLevelInventory.index + kNodeCount - 1);
static_assert(obj::oLevel10.index == obj::oLevelInventory.index + kMenuNodeCount - 1);
} // namespace

MapNode NodeAt(int position) {
    if (position <= 0) return {NodeKind::Inventory, 0};
    // Position 0 is taken, so worlds count from position 1. Position 17 gives world 1, index 4:
    // level 14. Position 16 gives world 1, index 3: bonus stage 3.
    const int world = (position - 1) / kNodesPerWorld;
    const WorldPlace place = kWorldPlaces[(position - 1) % kNodesPerWorld];
    if (place.bonus) return {NodeKind::Bonus, 2 * world + place.number};
    const int level = kLevelsPerWorld * world + place.number;
    if (place.number < kLevelsPerWorld) return {NodeKind::Level, level};
    return {world + 1 == kWorlds ? NodeKind::FinalCastle : NodeKind::Castle, level};
}

ObjectId NodeObject(int position) {
    return ObjectId{obj::oLevelInventory.index + position};
}

int PositionOf(ObjectId node) {
    return node.index - obj::oLevelInventory.index;
}

save::RealKey StateKey(const MapNode& node) {
    // The inventory would get LevelKey(0), so callers must leave it out.
    return node.kind == NodeKind::Bonus ? save::BonusStageKey(node.number) : save::LevelKey(node.number);
}

Value NodeRoom(const MapNode& node) {
    switch (node.kind) {
    case NodeKind::Inventory: return rm::room_inventory;
    case NodeKind::Bonus: return rm::room_memory;
    default:
        if (node.number <= kLevelsWithRooms) return rm::room_level1.index + node.number - 1;
        return noone;
    }
}

} // namespace game::map
