// The water oWater: its placed, scaled instances are only shapes that the player, the enemies and
// the screen controller test; it needs nothing at its start.
#include "Game/Face/Face.h"

namespace game {

GAME_EVENT(oWater, Create_0) {}

} // namespace game
