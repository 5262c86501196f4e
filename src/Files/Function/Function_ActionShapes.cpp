/*
 * Draws rectangles, ellipses, arrows and health bars and offers them through one table of function
 * pointers. Most shapes end in Emit, which adds the current depth and alpha to each point and
 * writes it to the vertex batch; the arrow uses the line and triangle calls of the graphics layer
 * instead. Action_Shapes returns the shared table by reference, so an entry replaced there serves
 * all later calls through it. The functions here call each other directly, so a replaced rectangle
 * entry does not change the health bar.
 */
#include "Files/Function/Function_ActionShapes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Shapes.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transform.h"

namespace {
constexpr int kLineList = 2, kTriangleList = 4, kColourFormat = 16;
constexpr int kEllipseSegments = 24;
constexpr float kPi = 3.14159265f;

// Written straight into the batch's memory, so the order and size of the fields must agree with
// the vertex format asked for in Emit.
struct ColourVertex {
    float x, y, z;
    uint32_t colour;
};

struct Point {
    float x, y;
    uint32_t colour; // a game colour
};

// The points as a list of the kind, each with its colour and the drawing alpha.
void Emit(int kind, std::initializer_list<Point> points) {
    // The number of points must suit the kind: two for each line, three for each triangle.
    auto* v = static_cast<ColourVertex*>(
        GR_Batch_AllocVerts(kind, nullptr, kColourFormat, static_cast<int>(points.size())));
    // Without room from the batch the shape is left out.
    if (!v) return;
    const float z = GR_Transform_State().drawDepth;
    const uint8_t alpha = Draw_State().alpha;
    for (const Point& p : points)
        *v++ = {p.x, p.y, z, Colour_ToARGB(p.colour, alpha)};
}

void RectangleColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                     bool outline) {
    // Sorts the corners, so the colours belong to places on the screen and not to the points as
    // given: c1 is at the top left even if the caller starts from the bottom right.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const Point tl{x1, y1, c1}, tr{x2, y1, c2}, br{x2, y2, c3}, bl{x1, y2, c4};
    // The outline is four lines of two points each; the filled form is two triangles that share
    // the diagonal from top left to bottom right.
    if (outline)
        Emit(kLineList, {tl, tr, tr, br, br, bl, bl, tl});
    else
        Emit(kTriangleList, {tl, tr, br, br, bl, tl});
}

void Rectangle(float x1, float y1, float x2, float y2, bool outline) {
    // Keeps the three colour bytes only; Emit supplies the alpha.
    const uint32_t c = Draw_GetColour() & 0xFFFFFF;
    RectangleColour(x1, y1, x2, y2, c, c, c, c, outline);
}

void EllipseColour(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline) {
    const float cx = (x1 + x2) * 0.5f, cy = (y1 + y2) * 0.5f;
    // The absolute values let the two corners come in any order.
    const float rx = std::fabs(x2 - x1) * 0.5f, ry = std::fabs(y2 - y1) * 0.5f;
    const float step = 2 * kPi / kEllipseSegments;
    // The 24 segments span 15 degrees each, starting from the right end. Each one is a slice from
    // the centre to the edge, or only its edge line for an outline, where the centre colour goes
    // unused.
    for (int i = 0; i < kEllipseSegments; ++i) {
        const Point a{cx + rx * std::cos(i * step), cy + ry * std::sin(i * step), edge};
        const Point b{cx + rx * std::cos((i + 1) * step), cy + ry * std::sin((i + 1) * step), edge};
        if (outline)
            Emit(kLineList, {a, b});
        else
            Emit(kTriangleList, {{cx, cy, centre}, a, b});
    }
}

void Arrow(float x1, float y1, float x2, float y2, float size) {
    const float length = std::hypot(x2 - x1, y2 - y1);
    // Stops a zero length, which would be divided by below; written as a negation so that NaN
    // stops here too.
    if (!(length > 0)) return;
    // Keeps the head from being longer than the arrow itself.
    size = std::min(size, length);
    Draw_Line(x1, y1, x2, y2);
    // The head's length along the arrow, split into x and y; a third of it goes to each side. From
    // (0, 0) to (100, 0) with size 30, the triangle is (70, 10), (100, 0), (70, -10).
    const float lx = size * (x2 - x1) / length, ly = size * (y2 - y1) / length;
    Draw_Triangle(x2 - lx - ly / 3, y2 - ly + lx / 3, x2, y2, x2 - lx + ly / 3, y2 - ly - lx / 3);
}

void Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t empty, uint32_t middle,
               uint32_t full, int direction, bool showBack, bool showBorder) {
    if (showBack) {
        // Covers the whole box before the amount is looked at, so an empty bar still shows its
        // back and border.
        RectangleColour(x1, y1, x2, y2, back, back, back, back, false);
        if (showBorder) RectangleColour(x1, y1, x2, y2, 0, 0, 0, 0, true);
    }
    amount = std::clamp(amount, 0.0f, 100.0f); // NaN stays NaN and draws nothing below
    if (!(amount > 0)) return;
    const float t = amount / 100;
    // Moves one edge so that the filled part starts at the opposite one. In a box from x 0 to 200
    // with an amount of 25, the default ends at 50 and direction 1 begins at 150.
    switch (direction) {
    case 1: x1 = x2 - (x2 - x1) * t; break;
    case 2: y2 = y1 + (y2 - y1) * t; break;
    case 3: y1 = y2 - (y2 - y1) * t; break;
    default: x2 = x1 + (x2 - x1) * t; break;
    }
    // Two blends that meet at the middle colour: 25 lies halfway from empty to middle, 50 is the
    // middle itself and 75 lies halfway from middle to full.
    const uint32_t c = amount > 50 ? Colour_Merge(middle, full, (amount - 50) / 50) : Colour_Merge(empty, middle, amount / 50);
    RectangleColour(x1, y1, x2, y2, c, c, c, c, false);
    if (showBorder) RectangleColour(x1, y1, x2, y2, 0, 0, 0, 0, true);
}
} // namespace

ActionShapes& Action_Shapes() {
    // Built on the first call with the functions of this file as entries and kept for the rest of
    // the run.
    static ActionShapes shapes{Rectangle, RectangleColour, EllipseColour, Arrow, Healthbar};
    return shapes;
}
