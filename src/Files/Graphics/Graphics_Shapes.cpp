#include "Files/Graphics/Graphics_Shapes.h"

#include <algorithm>
#include <cmath>

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureQuad.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"

namespace {
constexpr int kPointList = 1, kLineList = 2, kLineStrip = 3, kTriangleList = 4, kTriangleFan = 6;
constexpr int kColourFormat = 16, kTexturedFormat = 24;
constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0x808080, kBlack = 0;

struct ColourVertex {
    float x, y, z;
    uint32_t colour;
};
static_assert(sizeof(ColourVertex) == 16);
static_assert(sizeof(QuadVertex) == 24);

struct CircleTable {
    int segments = 0;
    float cos[66] = {}, sin[66] = {};
};
void BuildCircle(CircleTable& table, int precision) {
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
    static CircleTable table = [] {
        CircleTable built;
        BuildCircle(built, 24);
        return built;
    }();
    return table;
}

TextureObject* White() {
    return GR_Texture_Get(GR_D3D_State().whiteTexture);
}
float Depth() {
    return GR_Transform_State().drawDepth;
}
ColourVertex* AllocColoured(int type, int count) {
    return static_cast<ColourVertex*>(GR_Batch_AllocVerts(type, White(), kColourFormat, count));
}
QuadVertex* AllocTextured(int type, int count) {
    return static_cast<QuadVertex*>(GR_Batch_AllocVerts(type, White(), kTexturedFormat, count));
}
// The coordinate plus the offset, summed in double precision.
float Off(float v) {
    return static_cast<float>(double{v} + kShapeOffset);
}
uint32_t WithAlpha(uint32_t colour) {
    return Colour_ToARGB(colour, Draw_State().alpha);
}
uint32_t DrawColour() {
    return Draw_State().colour;
}
// Textured-layout vertices whose u and v stay unwritten: the white texture samples white anywhere.
void Put(QuadVertex& v, float x, float y, float z, uint32_t colour) {
    v.x = x;
    v.y = y;
    v.z = z;
    v.colour = colour;
}
void SortCorners(float& x1, float& y1, float& x2, float& y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
}
float NudgeWhole(float v) {
    return std::floor(v) == v ? static_cast<float>(double{v} + 0.01) : v;
}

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

void LineWidthArgb(float x1, float y1, float x2, float y2, float width, uint32_t c1, uint32_t c2) {
    const double len = std::sqrt(double{x2 - x1} * (x2 - x1) + double{y2 - y1} * (y2 - y1));
    if (len == 0) return;
    const float X1 = Off(x1), Y1 = Off(y1), X2 = Off(x2), Y2 = Off(y2);
    const float dx = static_cast<float>(double{X2 - X1} * width / 2 / len);
    const float dy = static_cast<float>(double{Y2 - Y1} * width / 2 / len);
    ColourVertex* v = AllocColoured(kTriangleFan, 4);
    if (!v) return;
    const float z = Depth();
    v[0] = {X1 - dy, Y1 + dx, z, c1};
    v[1] = {X2 - dy, Y2 + dx, z, c2};
    v[2] = {X2 + dy, Y2 - dx, z, c2};
    v[3] = {X1 + dy, Y1 - dx, z, c1};
}

void TriangleArgb(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1, uint32_t c2,
                  uint32_t c3, bool outline) {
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

void RectangleOutline(float l, float t, float r, float b, uint32_t colour) {
    const uint32_t colours[4] = {colour, colour, colour, colour};
    const float z = Depth();
    if (QuadVertex* v = AllocTextured(kLineStrip, 5)) {
        PutBox(v, l, t, r, b, z, colours);
        v[4] = v[0];
    }
    if (QuadVertex* v = AllocTextured(kPointList, 4)) PutBox(v, l, t, r, b, z, colours);
}

void RectangleArgb(float x1, float y1, float x2, float y2, uint32_t colour, bool outline) {
    SortCorners(x1, y1, x2, y2);
    if (outline) {
        RectangleOutline(Off(x1), Off(y1), Off(x2), Off(y2), colour);
        return;
    }
    QuadVertex* v = AllocTextured(kTriangleList, 6);
    if (!v) return;
    const float r = Off(x2), b = Off(y2), z = Depth();
    Put(v[0], x1, y1, z, colour);
    Put(v[1], r, y1, z, colour);
    Put(v[2], r, b, z, colour);
    v[3] = v[2];
    Put(v[4], x1, b, z, colour);
    v[5] = v[0];
}

void RectangleColourArgb(float x1, float y1, float x2, float y2, const uint32_t colours[4], bool outline) {
    float r = Off(x2), b = Off(y2);
    SortCorners(x1, y1, r, b);
    r = NudgeWhole(r);
    b = NudgeWhole(b);
    QuadVertex* v = AllocTextured(outline ? kLineStrip : kTriangleFan, 5);
    if (!v) return;
    PutBox(v, x1, y1, r, b, Depth(), colours);
    v[4] = v[0];
}
} // namespace

void Draw_Point(float x, float y) {
    PointArgb(x, y, DrawColour());
}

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
    const uint32_t colours[4] = {WithAlpha(colour1), WithAlpha(colour2), WithAlpha(colour3),
                                 WithAlpha(colour4)};
    RectangleColourArgb(x1, y1, x2, y2, colours, outline);
}

void Draw_SetCirclePrecision(int precision) {
    BuildCircle(Circle(), precision);
}

void Draw_InitCircleTable() {
    Draw_SetCirclePrecision(24);
}

int Draw_CirclePrecision() {
    return Circle().segments;
}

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
        if (ColourVertex* v = AllocColoured(kLineStrip, n + 1))
            for (int i = 0; i <= n; ++i)
                v[i] = rim(i);
        return;
    }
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
    w = std::min(w, wid);
    h = std::min(h, hei);
    const float cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
    const float hx = wid / 2 - w / 2, hy = hei / 2 - h / 2;
    QuadVertex* v = AllocTextured(outline ? kLineStrip : kTriangleFan, n + 6);
    if (!v) return;
    const float z = Depth();
    v[0] = {cx, cy, z, centre, 0, 0};
    const float arcX[4] = {cx + hx, cx - hx, cx - hx, cx + hx};
    const float arcY[4] = {cy + hy, cy + hy, cy - hy, cy - hy};
    int at = 1;
    for (int k = 0; k < 4; ++k)
        for (int i = k * n / 4; i <= (k + 1) * n / 4; ++i)
            v[at++] = {table.cos[i] * w * 0.5f + arcX[k], table.sin[i] * h * 0.5f + arcY[k], z, edge, 0, 0};
    v[at] = v[1];
    if (outline) v[0] = v[1];
}

namespace {
void RoundRectSorted(float x1, float y1, float x2, float y2, float w, float h, uint32_t centre, uint32_t edge,
                     bool outline) {
    SortCorners(x1, y1, x2, y2);
    Draw_RoundRectGeneral(x1, y1, NudgeWhole(x2), NudgeWhole(y2), w, h, centre, edge, outline);
}
} // namespace

void Draw_RoundRect(float x1, float y1, float x2, float y2, float w, float h, bool outline) {
    RoundRectSorted(x1, y1, x2, y2, w, h, DrawColour(), DrawColour(), outline);
}

void Draw_RoundRectColour(float x1, float y1, float x2, float y2, float w, float h, uint32_t centre,
                          uint32_t edge, bool outline) {
    RoundRectSorted(x1, y1, x2, y2, w, h, WithAlpha(centre), WithAlpha(edge), outline);
}

void Draw_Arrow(float x1, float y1, float x2, float y2, float size) {
    const double len = std::sqrt(double{x2 - x1} * (x2 - x1) + double{y2 - y1} * (y2 - y1));
    if (len == 0) return;
    size = static_cast<float>(std::min(double{size}, len));
    Draw_Line(x1, y1, x2, y2);
    const double lx = size * double{x2 - x1} / len, ly = size * double{y2 - y1} / len;
    QuadVertex* v = AllocTextured(kTriangleList, 3);
    if (!v) return;
    const uint32_t c = DrawColour();
    const float z = Depth();
    auto at = [](double value) { return static_cast<float>(value + kShapeOffset); };
    Put(v[0], at(x2 - lx - ly / 3), at(y2 - ly + lx / 3), z, c);
    Put(v[1], at(x2), at(y2), z, c);
    Put(v[2], at(x2 - lx + ly / 3), at(y2 - ly - lx / 3), z, c);
}

void Draw_Button(float x1, float y1, float x2, float y2, bool up) {
    const uint32_t a = up ? kWhite : kGrey, b = up ? kGrey : kWhite;
    Draw_TriangleColour(x1, y1, x2, y1, x1, y2, a, a, a, false);
    Draw_TriangleColour(x1, y2, x2, y1, x2, y2, b, b, b, false);
    Draw_Rectangle(x1 + 2, y1 + 2, x2 - 2, y2 - 2, false);
}

void Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t minColour,
                    uint32_t midColour, uint32_t maxColour, int direction, bool showBack, bool showBorder) {
    auto box = [](float l, float t, float r, float b, uint32_t colour, bool outline) {
        Draw_RectangleColour(l, t, r, b, colour, colour, colour, colour, outline);
    };
    if (showBack) {
        box(x1, y1, x2, y2, back, false);
        if (showBorder) box(x1, y1, x2, y2, kBlack, true);
    }
    amount = std::clamp(amount, 0.0f, 100.0f);
    if (!(amount > 0)) return;
    const float t = amount / 100;
    switch (direction) {
    case 1:
        x1 = x2 - (x2 - x1) * t;
        break;
    case 2:
        y2 = y1 + (y2 - y1) * t;
        break;
    case 3:
        y1 = y2 - (y2 - y1) * t;
        break;
    default:
        x2 = x1 + (x2 - x1) * t;
        break;
    }
    const uint32_t colour = amount > 50 ? Colour_Merge(midColour, maxColour, (amount - 50) / 50)
                                        : Colour_Merge(minColour, midColour, amount / 50);
    box(x1, y1, x2, y2, colour, false);
    if (showBorder) box(x1, y1, x2, y2, kBlack, true);
}
