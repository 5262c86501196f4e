// Point-in-shape tests that the geometry builtins and the vector shapes share.
#pragma once

// Barycentric, every intermediate single precision; the edge from the second corner to the third
// is outside, and a degenerate triangle contains nothing.
bool PointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3);
