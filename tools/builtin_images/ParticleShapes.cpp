/*
 * Builds a coverage map by evaluating a formula at each texel. ParticleShape walks the grid row by
 * row and passes Value the texel's offset from the middle of the map, with y growing downwards.
 * Value picks the formula by shape number, and most formulas turn a distance into coverage through
 * Edge or a clamped falloff. No state is kept between calls, so a texel depends only on its
 * position and shape number.
 */
#include "ParticleShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kPi = 3.14159265f;
// Midpoint of indices 0 to 63, so it must change together with kShapeSide. Offsets are always odd
// multiples of 0.5 and never 0.
constexpr float kCentre = 31.5f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// 1 inside, 0 outside, with a one-pixel soft edge at the distance given.
float Edge(float distance, float limit) {
    // With limit 30, distance 29.5 gives 1, 30 gives 0.5 and 30.5 gives 0.
    return Clamp01(limit - distance + 0.5f);
}

// A smooth value noise in [0, 1], tiling nothing; fixed seeds make the shapes the same every build.
float Hash(int x, int y, int seed) {
    // Unsigned arithmetic makes negative coordinates and overflow wrap predictably.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float Noise(float x, float y, int seed) {
    // Floor, not a plain cast, keeps the fraction in 0..1 left of the centre: -0.25 lies in cell
    // -1 with fraction 0.75.
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = Hash(xi, yi, seed) * (1 - sx) + Hash(xi + 1, yi, seed) * sx;
    const float bottom = Hash(xi, yi + 1, seed) * (1 - sx) + Hash(xi + 1, yi + 1, seed) * sx;
    return top * (1 - sy) + bottom * sy;
}

float Turbulence(float x, float y, int seed) {
    // The weights sum to 1, so the result stays in 0..1 as Puff needs.
    return 0.5f * Noise(x / 8, y / 8, seed) + 0.3f * Noise(x / 4, y / 4, seed + 1) +
           0.2f * Noise(x / 2, y / 2, seed + 2);
}

// A soft puff whose edge the noise breaks up.
float Puff(float r, float x, float y, int seed, float radius, float roughness) {
    const float n = Turbulence(x, y, seed);
    // Noise moves the rim: radius 30 and roughness 0.35 reach from 19.5 (n = 0) to 40.5 (n = 1).
    // Roughness must stay below 1, or the divisor can reach zero.
    const float falloff = Clamp01(1 - r / (radius * (1 - roughness + roughness * 2 * n)));
    return Clamp01(falloff * (0.6f + 0.8f * n));
}

// Distance from (x, y) to the segment from the centre along the angle, length `length`.
float RayDistance(float x, float y, float angle, float length) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    // Clamping the projection measures points behind the start to the start, and points beyond the
    // end to the end.
    const float t = std::clamp(x * dx + y * dy, 0.0f, length);
    return std::hypot(x - t * dx, y - t * dy);
}

float Star(float x, float y, float r) {
    // Five points: the outline's radius swings between the inner and outer radius with the angle.
    const float a = std::atan2(-y, x) + kPi / 2;
    // Adding 10 pi, exactly 25 sectors, keeps the fmod argument positive without shifting the
    // points.
    const float sector = std::fmod(a + 10 * kPi, 2 * kPi / 5) / (2 * kPi / 5); // 0..1 across a point
    const float tip = std::fabs(sector - 0.5f) * 2;                            // 1 at the tips
    const float radius = 12 + 18 * tip * tip;
    return Edge(r, radius);
}

float Snow(float x, float y) {
    float best = 1e9f;
    for (int arm = 0; arm < 6; ++arm) {
        const float angle = static_cast<float>(arm) * kPi / 3;
        best = std::min(best, RayDistance(x, y, angle, 28));
        // Two short branches on each arm.
        for (float at : {12.0f, 20.0f})
            for (float side : {-1.0f, 1.0f}) {
                const float bx = at * std::cos(angle), by = at * std::sin(angle);
                const float ba = angle + side * kPi / 4;
                // RayDistance measures from the origin, so the branch's base is subtracted first.
                best = std::min(best, RayDistance(x - bx, y - by, ba, 8));
            }
    }
    return Edge(best, 1.5f);
}

float Value(int shape, float x, float y) {
    const float r = std::hypot(x, y);
    switch (shape) {
    case 0:
        // Offsets of 0.5 and 1.5 on either side pass, giving a 4 x 4 block.
        return std::fabs(x) < 2 && std::fabs(y) < 2 ? 1.0f : 0.0f;
    case 1:
        return Edge(r, 30);
    case 2:
        return std::fabs(x) < 30 && std::fabs(y) < 30 ? 1.0f : 0.0f;
    case 3:
        return Edge(std::fabs(y), 2) * Edge(std::fabs(x), 30);
    case 4:
        return Star(x, y, r);
    case 5:
        return Edge(std::fabs(r - 28), 2);
    case 6:
        // The glow peaks at radius 24 and falls to about 0.61 three texels away; Edge cuts its
        // outer tail.
        return std::exp(-(r - 24) * (r - 24) / 18.0f) * Edge(r, 31);
    case 7:
        return Clamp01(1 - r / 31) * (0.5f + 0.5f * Clamp01(1 - std::hypot(x + 8, y + 8) / 31));
    case 8: {
        const float glow = std::pow(Clamp01(1 - r / 31), 2.5f);
        const float rays = std::max(Edge(std::fabs(x), 1.0f) * Clamp01(1 - std::fabs(y) / 31),
                                    Edge(std::fabs(y), 1.0f) * Clamp01(1 - std::fabs(x) / 31));
        return Clamp01(glow + 0.8f * rays);
    }
    case 9: {
        float rays = 0;
        for (int i = 0; i < 4; ++i) {
            const float d = RayDistance(x, y, static_cast<float>(i) * kPi / 2 + kPi / 4, 30);
            rays = std::max(rays, Edge(d, 1.0f) * Clamp01(1 - r / 31));
        }
        return Clamp01(rays + std::pow(Clamp01(1 - r / 10), 2.0f));
    }
    case 10:
        return Puff(r, x, y, 10, 30, 0.35f);
    case 11:
        return Puff(r, x, y, 11, 30, 0.5f) * 0.8f;
    case 12:
        return Puff(r, x, y, 12, 28, 0.7f) * 0.6f;
    case 13:
        return Snow(x, y);
    default:
        return 0;
    }
}

} // namespace

std::vector<float> ParticleShape(int shape) {
    std::vector<float> coverage(kShapeSide * kShapeSide);
    for (int py = 0; py < kShapeSide; ++py)
        for (int px = 0; px < kShapeSide; ++px)
            coverage[py * kShapeSide + px] =
                Clamp01(Value(shape, static_cast<float>(px) - kCentre, static_cast<float>(py) - kCentre));
    return coverage;
}
