// Points, lines, wide lines, triangles and rectangles.
#include "Files/Graphics/Graphics_ShapeBatch.h"

using namespace shapes;

namespace {
// The colour goes into the vertex unchanged, so it must already carry its alpha. When the batch
// gives no room, the point is dropped.
void PointArgb(float x, float y, uint32_t colour) {
    if (ColourVertex* v = AllocColoured(kPointList, 1)) *v = {Off(x), Off(y), Depth(), colour};
}

void LineArgb(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2) {
    if (ColourVertex* v = AllocColoured(kLineList, 2)) {
        const float z = Depth();
        v[0] = {Off(x1), Off(y1), z, c1};
        v[1] = {Off(x2), Off(y2), z, c2};
    }
}

// Builds the line as a four-cornered fan by moving both ends half the width to each side, at right
// angles to the line. From (0,0) to (10,0) with width 4, len is 10, dx is 2 and dy is 0, so the
// corners lie 2 above and 2 below the offset ends.
void LineWidthArgb(float x1, float y1, float x2, float y2, float width, uint32_t c1, uint32_t c2) {
    // The differences are widened to double before squaring, because the square of a long float
    // distance could overflow a float.
    const double len = std::sqrt(double{x2 - x1} * (x2 - x1) + double{y2 - y1} * (y2 - y1));
    // A line without length has no direction, and len is a divisor below.
    if (len == 0) return;
    const float X1 = Off(x1), Y1 = Off(y1), X2 = Off(x2), Y2 = Off(y2);
    // (dx, dy) is the line's direction scaled to half the width.
    const float dx = static_cast<float>(double{X2 - X1} * width / 2 / len);
    const float dy = static_cast<float>(double{Y2 - Y1} * width / 2 / len);
    ColourVertex* v = AllocColoured(kTriangleFan, 4);
    if (!v) return;
    const float z = Depth();
    // (-dy, dx) is (dx, dy) turned by a right angle. The corners run start, end, end, start, so
    // the fan goes round the quad instead of crossing itself.
    v[0] = {X1 - dy, Y1 + dx, z, c1};
    v[1] = {X2 - dy, Y2 + dx, z, c2};
    v[2] = {X2 + dy, Y2 - dx, z, c2};
    v[3] = {X1 + dy, Y1 - dx, z, c1};
}

void TriangleArgb(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1, uint32_t c2,
                  uint32_t c3, bool outline) {
    // A line strip does not close by itself, so the outline takes a fourth vertex that repeats the
    // first corner.
    QuadVertex* v = AllocTextured(outline ? kLineStrip : kTriangleList, outline ? 4 : 3);
    if (!v) return;
    const float z = Depth();
    Put(v[0], Off(x1), Off(y1), z, c1);
    Put(v[1], Off(x2), Off(y2), z, c2);
    Put(v[2], Off(x3), Off(y3), z, c3);
    if (outline) Put(v[3], Off(x1), Off(y1), z, c1);
}

// The four corners (L,T) (R,T) (R,B) (L,B) in that order into v.
void PutBox(QuadVertex* v, float l, float t, float r, float b, float z, const uint32_t colours[4]) {
    Put(v[0], l, t, z, colours[0]);
    Put(v[1], r, t, z, colours[1]);
    Put(v[2], r, b, z, colours[2]);
    Put(v[3], l, b, z, colours[3]);
}

// Expects sorted corners that already carry the offset; RectangleArgb does both before calling.
void RectangleOutline(float l, float t, float r, float b, uint32_t colour) {
    const uint32_t colours[4] = {colour, colour, colour, colour};
    const float z = Depth();
    if (QuadVertex* v = AllocTextured(kLineStrip, 5)) {
        PutBox(v, l, t, r, b, z, colours);
        v[4] = v[0];
    }
    // The corner points are a batch request of their own, so they can still be drawn when the
    // strip got no room, and the other way round.
    if (QuadVertex* v = AllocTextured(kPointList, 4)) PutBox(v, l, t, r, b, z, colours);
}

void RectangleArgb(float x1, float y1, float x2, float y2, uint32_t colour, bool outline) {
    // Sorting comes first because only the far edge is pushed out below. With x1 = 10 and x2 = 4
    // left unsorted, the offset would narrow the box instead of widening it.
    SortCorners(x1, y1, x2, y2);
    if (outline) {
        RectangleOutline(Off(x1), Off(y1), Off(x2), Off(y2), colour);
        return;
    }
    QuadVertex* v = AllocTextured(kTriangleList, 6);
    if (!v) return;
    // Only the far edges take the offset: x from 2 to 5 fills the span 2 to 6, which is the four
    // pixels 2, 3, 4 and 5.
    const float r = Off(x2), b = Off(y2), z = Depth();
    Put(v[0], x1, y1, z, colour);
    Put(v[1], r, y1, z, colour);
    Put(v[2], r, b, z, colour);
    // The two triangles share the diagonal from top-left to bottom-right, so those two corners are
    // copied instead of computed again.
    v[3] = v[2];
    Put(v[4], x1, b, z, colour);
    v[5] = v[0];
}

// The colours belong to the sorted box, not to the corners as passed: colours[0] lands on the
// top-left even when the caller gives the right edge first.
void RectangleColourArgb(float x1, float y1, float x2, float y2, const uint32_t colours[4], bool outline) {
    float r = Off(x2), b = Off(y2);
    SortCorners(x1, y1, r, b);
    r = NudgeWhole(r);
    b = NudgeWhole(b);
    // Five vertices serve both forms. In the strip the last one closes the loop; in the fan it
    // adds a triangle with two equal corners, which covers nothing.
    QuadVertex* v = AllocTextured(outline ? kLineStrip : kTriangleFan, 5);
    if (!v) return;
    PutBox(v, x1, y1, r, b, Depth(), colours);
    v[4] = v[0];
}
} // namespace

void Draw_Point(float x, float y) {
    PointArgb(x, y, DrawColour());
}

// PointArgb takes a finished vertex colour, so a caller's colour passes through WithAlpha first,
// as in the other colour forms below.
void Draw_PointColour(float x, float y, uint32_t colour) {
    PointArgb(x, y, WithAlpha(colour));
}

void Draw_Line(float x1, float y1, float x2, float y2) {
    LineArgb(x1, y1, x2, y2, DrawColour(), DrawColour());
}

void Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2) {
    LineArgb(x1, y1, x2, y2, WithAlpha(colour1), WithAlpha(colour2));
}

void Draw_LineWidth(float x1, float y1, float x2, float y2, float width) {
    LineWidthArgb(x1, y1, x2, y2, width, DrawColour(), DrawColour());
}

void Draw_LineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t colour1,
                          uint32_t colour2) {
    LineWidthArgb(x1, y1, x2, y2, width, WithAlpha(colour1), WithAlpha(colour2));
}

void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline) {
    const uint32_t c = DrawColour();
    TriangleArgb(x1, y1, x2, y2, x3, y3, c, c, c, outline);
}

void Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour1,
                         uint32_t colour2, uint32_t colour3, bool outline) {
    TriangleArgb(x1, y1, x2, y2, x3, y3, WithAlpha(colour1), WithAlpha(colour2), WithAlpha(colour3), outline);
}

void Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline) {
    RectangleArgb(x1, y1, x2, y2, DrawColour(), outline);
}

void Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2,
                          uint32_t colour3, uint32_t colour4, bool outline) {
    // The order must match the one in which PutBox writes the corners.
    const uint32_t colours[4] = {WithAlpha(colour1), WithAlpha(colour2), WithAlpha(colour3),
                                 WithAlpha(colour4)};
    RectangleColourArgb(x1, y1, x2, y2, colours, outline);
}
