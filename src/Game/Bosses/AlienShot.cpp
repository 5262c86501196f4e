// The alien's shot oProjetil: it flies by its speed and direction (given by the alien that fires
// it) and is gone once it hurts the player, meets a wall or leaves the room.
#include "Game/Bosses/HazardContact.h"
#include "Game/Face/Face.h"

namespace game {

GAME_EVENT(oProjetil, Create_0) {
    self[image_speed] = 0.5;
}

GAME_EVENT(oProjetil, Step_0) {
    if (scr_boss_raio(self[dono]) || fn::place_meeting(self[x], self[y], obj::oWall)) fn::instance_destroy();
}

GAME_EVENT(oProjetil, Other_0) {
    fn::instance_destroy();
}

} // namespace game
