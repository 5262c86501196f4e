// The vector benchmark's scene, shared by the runner's program and its LOVE anchor's numbers: 40
// shapes of 150 triangles each (fans of discs 12 pixels across), every other one a linear gradient,
// on a grid of 8 x 5 at 30 pixels, and 200 placements of the whole frame moving over 960 x 540.
#pragma once

#include <cmath>

inline constexpr int kVectorWidth = 960, kVectorHeight = 540;
inline constexpr int kVectorShapes = 40, kVectorSegments = 150, kVectorPlacements = 200;
inline constexpr float kVectorRadius = 12.0f, kVectorSpacing = 30.0f;

// Where placement i lies in frame f, and its angle in degrees.
inline void VectorPlacement(int i, int frame, float& x, float& y, float& angle) {
    x = std::fmod(static_cast<float>(i * 97 + frame * 3), static_cast<float>(kVectorWidth));
    y = std::fmod(static_cast<float>(i * 61 + frame * 2), static_cast<float>(kVectorHeight));
    angle = static_cast<float>((i * 13 + frame) % 360);
}
