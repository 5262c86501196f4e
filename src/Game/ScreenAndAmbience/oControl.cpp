// oControl: a placeholder of the playable rooms, with three events that do nothing.
#include "Game/Face/Face.h"

namespace game {

GAME_EVENT(oControl, Create_0) {}
GAME_EVENT(oControl, Step_0) {}
GAME_EVENT(oControl, Draw_64) {}

} // namespace game
