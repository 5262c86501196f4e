// The 14 particle shapes as 64 x 64 coverage maps (0 transparent to 1 opaque, rows top first); the
// shapes are white and take their colour from the particle.
#pragma once

#include <vector>

inline constexpr int kShapeSide = 64;
// Shape 0 pixel, 1 disk, 2 square, 3 line, 4 star, 5 circle, 6 ring, 7 sphere, 8 flare, 9 spark,
// 10 explosion, 11 cloud, 12 smoke, 13 snow.
std::vector<float> ParticleShape(int shape);
