// The composite shapes: arrows, bevelled buttons and health bars.
#include "Files/Graphics/Graphics_ShapeBatch.h"

using namespace shapes;

namespace {
constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0x808080, kBlack = 0;
} // namespace

void Draw_Arrow(float x1, float y1, float x2, float y2, float size) {
    const double len = std::sqrt(double{x2 - x1} * (x2 - x1) + double{y2 - y1} * (y2 - y1));
    if (len == 0) return;
    // Keeps the base of the head from passing the start of the line.
    size = static_cast<float>(std::min(double{size}, len));
    Draw_Line(x1, y1, x2, y2);
    // (lx, ly) reaches back from the tip by the head's size, and the base spreads a third of it to
    // each side. From (0,0) to (10,0) with size 6 the base points are (4,2) and (4,-2), before the
    // offset.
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

// Two triangles split the box along the diagonal from bottom-left to top-right, one shade for the
// top and left edges and one for the bottom and right. The inner rectangle, in the drawing colour,
// then covers all but a border of 2.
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
    // A NaN fails this comparison too and stops here. The background is already drawn, so an empty
    // bar still shows it.
    if (!(amount > 0)) return;
    const float t = amount / 100;
    // One edge stays and the opposite one moves. For x from 10 to 110 at 25, the default ends at
    // 35 and direction 1 starts at 85.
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
    // Each half of the range has its own blend: 75 lies halfway from midColour to maxColour, 25
    // halfway from minColour to midColour.
    const uint32_t colour = amount > 50 ? Colour_Merge(midColour, maxColour, (amount - 50) / 50)
                                        : Colour_Merge(minColour, midColour, amount / 50);
    box(x1, y1, x2, y2, colour, false);
    if (showBorder) box(x1, y1, x2, y2, kBlack, true);
}
