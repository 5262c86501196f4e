/*
 * Keeps one settings object for the process and fills its two switches from bits of the flags
 * word.
 */
#include "Files/Collision/Collision_Settings.h"

CollisionSettings& Collision_Settings() {
    static CollisionSettings settings;
    return settings;
}

void Collision_SetOptionFlags(uint32_t flags) {
    Collision_Settings().spatialIndex = (flags & kOptionSpatialIndex) != 0;
    Collision_Settings().keepNearestRounding = (flags & kOptionKeepNearestRounding) != 0;
}
