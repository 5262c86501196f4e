/*
 * Looks before it creates, so calling it again while both controllers exist, active or
 * deactivated, changes nothing.
 */
#include "Game/ScreenAndAmbience/AmbienceControllers.h"

#include "Game/Face/Face.h"

namespace game {

namespace {
void EnsureOne(ObjectId controller) {
    if (InstanceCountWithDeactivated(controller) == 0) fn::instance_create(0, 0, controller);
}
} // namespace

void EnsureAmbienceControllers() {
    EnsureOne(obj::oTempo);
    EnsureOne(obj::oClima);
}

} // namespace game
