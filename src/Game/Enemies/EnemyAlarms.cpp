// The common enemy's alarms: 0 removes it, 1 ends a level won through a boss-flagged enemy (the
// level-won screen, or the credits after the last room), 2 ends a chaser's turn latch.
#include "Game/Face/Face.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {

GAME_EVENT(oInimigoComum, Alarm_0) {
    fn::instance_destroy();
}

GAME_EVENT(oInimigoComum, Alarm_1) {
    if (fn::room_exists(fn::room_next(global[room]))) {
        if (!fn::instance_exists(obj::oVenceu)) fn::instance_create(0, 0, obj::oVenceu);
        return;
    }
    global[finishGame] = 1;
    ChangeRoom(rm::room_credits);
}

GAME_EVENT(oInimigoComum, Alarm_2) {
    self[vira] = 0;
}

} // namespace game
