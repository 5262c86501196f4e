// Circle tables, ellipses, circles and rounded rectangles.
#include "Files/Graphics/Graphics_ShapeBatch.h"

using namespace shapes;

namespace {
// 64 segments need 65 entries, 0 to 64, because the end of the circle is stored as well as its
// start.
struct CircleTable {
    int segments = 0;
    float cos[66] = {}, sin[66] = {};
};
// Entry `segments` holds the full turn and so repeats entry 0 but for rounding, which lets callers
// read i + 1 without wrapping round.
void BuildCircle(CircleTable& table, int precision) {
    // The integer division rounds down: 30 gives 28, 3 gives 4 and 100 gives 64. Rounded
    // rectangles rely on the multiple of 4 to cut the table into equal quarters.
    table.segments = std::clamp(precision, 4, 64) / 4 * 4;
    constexpr double kPi = 3.141592653589793;
    for (int i = 0; i <= table.segments; ++i) {
        const float angle = static_cast<float>(i * 2 * kPi / table.segments);
        table.cos[i] = static_cast<float>(std::cos(angle));
        table.sin[i] = static_cast<float>(std::sin(angle));
    }
}
// Built with 24 segments before first use; the engine start builds it again.
CircleTable& Circle() {
    // One table is shared by all callers and rebuilt in place, so a new precision applies to the
    // shapes drawn after it.
    static CircleTable table = [] {
        CircleTable built;
        BuildCircle(built, 24);
        return built;
    }();
    return table;
}

void RoundRectSorted(float x1, float y1, float x2, float y2, float w, float h, uint32_t centre, uint32_t edge,
                     bool outline) {
    // Sorting must precede the nudge, so that the nudge falls on the right and bottom edges.
    SortCorners(x1, y1, x2, y2);
    Draw_RoundRectGeneral(x1, y1, NudgeWhole(x2), NudgeWhole(y2), w, h, centre, edge, outline);
}
} // namespace

void Draw_SetCirclePrecision(int precision) {
    BuildCircle(Circle(), precision);
}

void Draw_InitCircleTable() {
    Draw_SetCirclePrecision(24);
}

int Draw_CirclePrecision() {
    return Circle().segments;
}

// Scales the unit circle of the table by half the box size and moves it to the box centre. A box
// of 10 by 4 gives rx = 5 and ry = 2; the absolute values let the corners come in either order.
void Draw_EllipseGeneral(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge,
                         bool outline) {
    const CircleTable& table = Circle();
    const int n = table.segments;
    const float X1 = Off(x1), Y1 = Off(y1), X2 = Off(x2), Y2 = Off(y2);
    const float cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
    const float rx = std::fabs(X1 - X2) / 2, ry = std::fabs(Y1 - Y2) / 2;
    const float z = Depth();
    auto rim = [&](int i) { return ColourVertex{table.cos[i] * rx + cx, table.sin[i] * ry + cy, z, edge}; };
    if (outline) {
        // The extra vertex is the table's closing entry, which joins the strip's end to its start.
        if (ColourVertex* v = AllocColoured(kLineStrip, n + 1))
            for (int i = 0; i <= n; ++i)
                v[i] = rim(i);
        return;
    }
    // Each segment is a triangle of its own from the centre to two neighbouring rim points, so 24
    // segments take 72 vertices.
    ColourVertex* v = AllocColoured(kTriangleList, 3 * n);
    if (!v) return;
    for (int i = 0; i < n; ++i, v += 3) {
        v[0] = {cx, cy, z, centre};
        v[1] = rim(i);
        v[2] = rim(i + 1);
    }
}

void Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline) {
    Draw_EllipseGeneral(x1, y1, x2, y2, DrawColour(), DrawColour(), outline);
}

void Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge,
                        bool outline) {
    Draw_EllipseGeneral(x1, y1, x2, y2, WithAlpha(centre), WithAlpha(edge), outline);
}

// A negative radius only swaps the corners of the box, so it draws the same circle as the positive
// one.
void Draw_Circle(float x, float y, float radius, bool outline) {
    Draw_Ellipse(x - radius, y - radius, x + radius, y + radius, outline);
}

void Draw_CircleColour(float x, float y, float radius, uint32_t centre, uint32_t edge, bool outline) {
    Draw_EllipseColour(x - radius, y - radius, x + radius, y + radius, centre, edge, outline);
}

void Draw_RoundRectGeneral(float x1, float y1, float x2, float y2, float w, float h, uint32_t centre,
                           uint32_t edge, bool outline) {
    const CircleTable& table = Circle();
    const int n = table.segments;
    const float X1 = Off(x1), Y1 = Off(y1), X2 = Off(x2), Y2 = Off(y2);
    const float wid = std::fabs(X2 - X1), hei = std::fabs(Y2 - Y1);
    // w and h are the full width and height of the corner ellipses. At the size of the box hx and
    // hy become 0, the four arcs share one centre and the shape is a plain ellipse.
    w = std::min(w, wid);
    h = std::min(h, hei);
    const float cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
    const float hx = wid / 2 - w / 2, hy = hei / 2 - h / 2;
    // One centre vertex, four arcs of n / 4 + 1 points and one closing vertex: for n = 24 that is
    // 1 + 28 + 1 = 30.
    QuadVertex* v = AllocTextured(outline ? kLineStrip : kTriangleFan, n + 6);
    if (!v) return;
    const float z = Depth();
    v[0] = {cx, cy, z, centre, 0, 0};
    // The arc centres follow the table's quarters: right-bottom, left-bottom, left-top, right-top.
    // Another order would make the outline cross itself.
    const float arcX[4] = {cx + hx, cx - hx, cx - hx, cx + hx};
    const float arcY[4] = {cy + hy, cy + hy, cy - hy, cy - hy};
    int at = 1;
    // Neighbouring arcs both use the entry where they meet. With n = 24 the first takes 0 to 6 and
    // the second 6 to 12, and the two copies of entry 6 around different centres form the straight
    // side.
    for (int k = 0; k < 4; ++k)
        for (int i = k * n / 4; i <= (k + 1) * n / 4; ++i)
            v[at++] = {table.cos[i] * w * 0.5f + arcX[k], table.sin[i] * h * 0.5f + arcY[k], z, edge, 0, 0};
    v[at] = v[1];
    // An outline has no centre, so the first slot repeats the first rim point and adds only a
    // segment of no length.
    if (outline) v[0] = v[1];
}

void Draw_RoundRect(float x1, float y1, float x2, float y2, float w, float h, bool outline) {
    RoundRectSorted(x1, y1, x2, y2, w, h, DrawColour(), DrawColour(), outline);
}

void Draw_RoundRectColour(float x1, float y1, float x2, float y2, float w, float h, uint32_t centre,
                          uint32_t edge, bool outline) {
    RoundRectSorted(x1, y1, x2, y2, w, h, WithAlpha(centre), WithAlpha(edge), outline);
}
