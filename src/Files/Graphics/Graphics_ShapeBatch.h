// What the shape files share: the two vertex layouts, batch requests on the white texture at the
// drawing depth, the one-pixel offset and the drawing colour.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Shapes.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureQuad.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"

namespace shapes {
inline constexpr int kPointList = 1, kLineList = 2, kLineStrip = 3, kTriangleList = 4, kTriangleFan = 6;
inline constexpr int kColourFormat = 16, kTexturedFormat = 24;

struct ColourVertex {
    float x, y, z;
    uint32_t colour;
};
static_assert(sizeof(ColourVertex) == 16);
static_assert(sizeof(QuadVertex) == 24);

inline TextureObject* White() {
    return GR_Texture_Get(GR_D3D_State().whiteTexture);
}
inline float Depth() {
    return GR_Transform_State().drawDepth;
}
inline ColourVertex* AllocColoured(int type, int count) {
    return static_cast<ColourVertex*>(GR_Batch_AllocVerts(type, White(), kColourFormat, count));
}
inline QuadVertex* AllocTextured(int type, int count) {
    return static_cast<QuadVertex*>(GR_Batch_AllocVerts(type, White(), kTexturedFormat, count));
}
// The coordinate plus the offset, summed in double precision.
inline float Off(float v) {
    return static_cast<float>(double{v} + kShapeOffset);
}
inline uint32_t WithAlpha(uint32_t colour) {
    return Colour_ToARGB(colour, Draw_State().alpha);
}
inline uint32_t DrawColour() {
    return Draw_State().colour;
}
// Textured-layout vertices whose u and v stay unwritten: the white texture samples white anywhere.
inline void Put(QuadVertex& v, float x, float y, float z, uint32_t colour) {
    v.x = x;
    v.y = y;
    v.z = z;
    v.colour = colour;
}
inline void SortCorners(float& x1, float& y1, float& x2, float& y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
}
inline float NudgeWhole(float v) {
    return std::floor(v) == v ? static_cast<float>(double{v} + 0.01) : v;
}
} // namespace shapes
