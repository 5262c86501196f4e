// The events of the 61 map node objects: each Create fills its record by its map position, and
// the bonus stages' Animation End keeps their open loop on frames 1 to 20 (frame 0 is the still
// picture of an entered stage).
#include "Game/WorldMap/MapNodes.h"
#include "Game/WorldMap/NodeCreate.h"

#define GAME_MAP_NODE(object)                                     \
    GAME_EVENT(object, Create_0) {                                \
        map::CreateNode(self, map::PositionOf(obj::object));      \
    }
#define GAME_MAP_BONUS_LOOP(object) \
    GAME_EVENT(object, Other_7) {   \
        self[image_index] = 1;      \
    }

namespace game {

GAME_MAP_NODE(oLevelInventory)
GAME_MAP_NODE(oLevel1)
GAME_MAP_NODE(oLevel2)
GAME_MAP_NODE(oLevel3)
GAME_MAP_NODE(oLevelMemory)
GAME_MAP_NODE(oLevel4)
GAME_MAP_NODE(oLevel5)
GAME_MAP_NODE(oLevel6)
GAME_MAP_NODE(oLevelMemory2)
GAME_MAP_NODE(oLevel7)
GAME_MAP_NODE(oLevel8)
GAME_MAP_NODE(oLevel9)
GAME_MAP_NODE(oLevel10)
GAME_MAP_NODE(oLevel11)
GAME_MAP_NODE(oLevel12)
GAME_MAP_NODE(oLevel13)
GAME_MAP_NODE(oLevelMemory3)
GAME_MAP_NODE(oLevel14)
GAME_MAP_NODE(oLevel15)
GAME_MAP_NODE(oLevel16)
GAME_MAP_NODE(oLevelMemory4)
GAME_MAP_NODE(oLevel17)
GAME_MAP_NODE(oLevel18)
GAME_MAP_NODE(oLevel19)
GAME_MAP_NODE(oLevel20)
GAME_MAP_NODE(oLevel21)
GAME_MAP_NODE(oLevel22)
GAME_MAP_NODE(oLevel23)
GAME_MAP_NODE(oLevelMemory5)
GAME_MAP_NODE(oLevel24)
GAME_MAP_NODE(oLevel25)
GAME_MAP_NODE(oLevel26)
GAME_MAP_NODE(oLevelMemory6)
GAME_MAP_NODE(oLevel27)
GAME_MAP_NODE(oLevel28)
GAME_MAP_NODE(oLevel29)
GAME_MAP_NODE(oLevel30)
GAME_MAP_NODE(oLevel31)
GAME_MAP_NODE(oLevel32)
GAME_MAP_NODE(oLevel33)
GAME_MAP_NODE(oLevelMemory7)
GAME_MAP_NODE(oLevel34)
GAME_MAP_NODE(oLevel35)
GAME_MAP_NODE(oLevel36)
GAME_MAP_NODE(oLevelMemory8)
GAME_MAP_NODE(oLevel37)
GAME_MAP_NODE(oLevel38)
GAME_MAP_NODE(oLevel39)
GAME_MAP_NODE(oLevel40)
GAME_MAP_NODE(oLevel41)
GAME_MAP_NODE(oLevel42)
GAME_MAP_NODE(oLevel43)
GAME_MAP_NODE(oLevelMemory9)
GAME_MAP_NODE(oLevel44)
GAME_MAP_NODE(oLevel45)
GAME_MAP_NODE(oLevel46)
GAME_MAP_NODE(oLevelMemory10)
GAME_MAP_NODE(oLevel47)
GAME_MAP_NODE(oLevel48)
GAME_MAP_NODE(oLevel49)
GAME_MAP_NODE(oFaseFinal)

GAME_MAP_BONUS_LOOP(oLevelMemory)
GAME_MAP_BONUS_LOOP(oLevelMemory2)
GAME_MAP_BONUS_LOOP(oLevelMemory3)
GAME_MAP_BONUS_LOOP(oLevelMemory4)
GAME_MAP_BONUS_LOOP(oLevelMemory5)
GAME_MAP_BONUS_LOOP(oLevelMemory6)
GAME_MAP_BONUS_LOOP(oLevelMemory7)
GAME_MAP_BONUS_LOOP(oLevelMemory8)
GAME_MAP_BONUS_LOOP(oLevelMemory9)
GAME_MAP_BONUS_LOOP(oLevelMemory10)

} // namespace game
