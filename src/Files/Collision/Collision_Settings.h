// The two bits of the game's option flags that shape collision work, kept as settings: the options
// loader sets them when it reads the game's options; tests set them directly.
#pragma once

#include <cstdint>

inline constexpr uint32_t kOptionSpatialIndex = 0x4000000;
inline constexpr uint32_t kOptionKeepNearestRounding = 0x8000000;

struct CollisionSettings {
    // The instance spatial index and the collision pass over it; off, the pass walks object pairs.
    bool spatialIndex = false;
    // While the index is on, box edges are rounded to nearest instead of truncated.
    bool keepNearestRounding = false;
};
CollisionSettings& Collision_Settings();

// Takes both bits from the option flags word.
void Collision_SetOptionFlags(uint32_t flags);
