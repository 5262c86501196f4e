#include "Game/ScreenAndAmbience/AmbienceControllers.h"

#include "Game/Face/Face.h"

namespace game {

// Stands in for the ambience's own until it lands: the live controllers only.
void EnsureAmbienceControllers() {
    if (!fn::instance_exists(obj::oTempo)) fn::instance_create(0, 0, obj::oTempo);
    if (!fn::instance_exists(obj::oClima)) fn::instance_create(0, 0, obj::oClima);
}

} // namespace game
