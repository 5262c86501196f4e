#include "Files/Graphics/Graphics_Shapes.h"

#include <cmath>
#include <cstdint>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transform.h"

namespace {
constexpr int kLineList = 2, kTriangleList = 4, kColourFormat = 16;
constexpr int kEllipseSegments = 24;

struct ColourVertex {
    float x, y, z;
    uint32_t colour;
};

ColourVertex* Alloc(int type, int count) {
    return static_cast<ColourVertex*>(GR_Batch_AllocVerts(type, nullptr, kColourFormat, count));
}

ColourVertex At(float x, float y) {
    return {x, y, GR_Transform_State().drawDepth, Draw_State().colour};
}
} // namespace

void Draw_Line(float x1, float y1, float x2, float y2) {
    if (ColourVertex* v = Alloc(kLineList, 2)) {
        v[0] = At(x1, y1);
        v[1] = At(x2, y2);
    }
}

void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3) {
    if (ColourVertex* v = Alloc(kTriangleList, 3)) {
        v[0] = At(x1, y1);
        v[1] = At(x2, y2);
        v[2] = At(x3, y3);
    }
}

void Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline) {
    const float cx = (x1 + x2) * 0.5f;
    const float cy = (y1 + y2) * 0.5f;
    const float rx = std::fabs(x2 - x1) * 0.5f;
    const float ry = std::fabs(y2 - y1) * 0.5f;
    const int perSegment = outline ? 2 : 3;
    ColourVertex* v = Alloc(outline ? kLineList : kTriangleList, kEllipseSegments * perSegment);
    if (!v) return;
    const float step = 2.0f * 3.14159265f / kEllipseSegments;
    for (int i = 0; i < kEllipseSegments; ++i, v += perSegment) {
        const ColourVertex a = At(cx + rx * std::cos(i * step), cy + ry * std::sin(i * step));
        const ColourVertex b = At(cx + rx * std::cos((i + 1) * step), cy + ry * std::sin((i + 1) * step));
        if (outline) {
            v[0] = a;
            v[1] = b;
        } else {
            v[0] = At(cx, cy);
            v[1] = a;
            v[2] = b;
        }
    }
}
