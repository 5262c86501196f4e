// The shock wave oOndaChoque that a landing paw of the bear sends along the floor: it slides at the
// speed the paw gave it, hurts the player through the hazards' one contact routine, and is removed
// once it has left the room.
#include "Game/Bosses/HazardContact.h"
#include "Game/Face/Face.h"

namespace game {

GAME_EVENT(oOndaChoque, Create_0) {
    self[image_speed] = 0.5;
    self[dono] = noone;
}

GAME_EVENT(oOndaChoque, Step_0) {
    scr_boss_raio(self[dono]);
}

GAME_EVENT(oOndaChoque, Other_0) {
    fn::instance_destroy();
}

} // namespace game
