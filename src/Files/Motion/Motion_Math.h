// The numeric conventions of motion and collision: angles in degrees, counter-clockwise on the
// screen with y pointing down, turned into radians with the single-precision pi held in double
// precision; "rounded" means to the nearest integer with ties to even.
#pragma once

#include <cmath>
#include <cstdint>

#include "Files/Code/Code_Numeric.h"

inline constexpr double kMotionPi = 3.1415927410125732;

inline double DegToRad(double degrees) {
    return degrees * kMotionPi / 180;
}
inline double RadToDeg(double radians) {
    return radians * 180 / kMotionPi;
}

// Ties to even under the default rounding mode, which the runtime never changes.
inline double RoundEven(double v) {
    return std::nearbyint(v);
}
inline int32_t RoundToInt32(double v) {
    return TruncToInt32(std::nearbyint(v));
}

// Truncation that keeps a value beyond the 32-bit range at the nearer end of it (NaN at the lower).
inline int32_t ClampToInt32(double v) {
    if (v >= 2147483647.0) return INT32_MAX;
    if (v > -2147483648.0) return static_cast<int32_t>(v);
    return INT32_MIN;
}

// A value within 0.0001 of an integer becomes that integer.
inline float Motion_Snap(float v) {
    const float rounded = std::nearbyint(v);
    return std::fabs(v - rounded) < 0.0001f ? rounded : v;
}

// The direction from one point to another: 0 right, 90 up, in [0, 360).
inline double Motion_DirectionOf(double dx, double dy) {
    if (dx == 0) return dy > 0 ? 270 : dy < 0 ? 90 : 0;
    const double d = RadToDeg(std::atan2(dy, dx));
    return d <= 0 ? -d : 360 - d;
}

// Angles are brought into range by adding or subtracting whole turns one at a time; a value so
// large that a turn no longer changes it is first reduced, so the loops always end.
inline float Motion_ReduceHugeAngle(float degrees) {
    return std::fabs(degrees) < 16777216.0f ? degrees : std::fmod(degrees, 360.0f);
}
