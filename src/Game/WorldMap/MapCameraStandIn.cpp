// The least of the map camera oCamera that the map needs: its Create makes the level menu at
// (0, 0) when there is none. The camera's own Create (panning, the inventory and its gamepad)
// replaces this one, which is defined weakly for that.
#include "Game/Face/Face.h"

namespace game::compiled {
void tsl_Object_oCamera_Create_0(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) __attribute__((weak));
} // namespace game::compiled

namespace game {

GAME_EVENT(oCamera, Create_0) {
    if (!fn::instance_exists(obj::oMenuFases)) fn::instance_create(0, 0, obj::oMenuFases);
}

} // namespace game
