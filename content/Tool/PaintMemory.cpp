// The memory game's cards.
#include <cmath>

#include "Tool/Paint.h"

namespace {
// Paints the backs and faces of the memory cards: both sides start from the same Card plate, so
// they agree in outline and frame, and then add stars or one coloured shape. Polygon only lays a
// path, which Paint_CardFace fills at the end together with its other shapes.
void Card(cairo_t* cr, double w, double h, uint32_t colour) {
    Style_RoundedRect(cr, 3, 3, w - 6, h - 6, 12);
    Style_Fill(cr, colour, 3, h - 3, 4);
    Style_RoundedRect(cr, 12, 12, w - 24, h - 24, 8);
    Style_SetColour(cr, Palette::White, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void Polygon(cairo_t* cr, double cx, double cy, double r, int sides, double turn) {
    // Without a new sub-path the first corner would be joined by a line to any point left from
    // earlier drawing.
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        // The turn is the angle of the first corner. With -pi / 2 that corner points straight up;
        // the hexagon's 0 puts corners at the left and right instead.
        const double a = turn + i * 2 * kPi / sides;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}
} // namespace

void Paint_CardBack(const PaintFrame& f) {
    Card(f.cr, f.width, f.height, Palette::Purple);
    for (int i = 0; i < 3; ++i) {
        // The star rows are fixed at y = 40, 90 and 140, so they are centred on a card 180 pixels
        // high.
        Style_Star(f.cr, f.width / 2.0, 40 + i * 50, 14, 6, 5);
        Style_FillFlat(f.cr, Palette::Gold, 2);
    }
}

void Paint_CardFace(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    Card(cr, f.width, f.height, Palette::Cream);
    const std::string shape = f.Arg("shape");
    const double cx = f.width / 2.0, cy = f.height / 2.0;
    uint32_t colour = Palette::Red;
    if (shape == "square") {
        Style_RoundedRect(cr, cx - 32, cy - 32, 64, 64, 6);
    } else if (shape == "circle") {
        Style_Ellipse(cr, cx, cy, 34, 34);
        colour = Palette::Sky;
    } else if (shape == "triangle") {
        // The centre is lowered because a triangle reaches further up than down: with radius 40 it
        // spans cy - 34 to cy + 26.
        Polygon(cr, cx, cy + 6, 40, 3, -kPi / 2);
        colour = Palette::Grass;
    } else if (shape == "hexagon") {
        Polygon(cr, cx, cy, 36, 6, 0);
        colour = Palette::Gold;
    } else if (shape == "pentagon") {
        Polygon(cr, cx, cy + 3, 38, 5, -kPi / 2);
        colour = Palette::Purple;
    } else {
        // Any other shape name gives an orange rectangle.
        Style_RoundedRect(cr, cx - 40, cy - 24, 80, 48, 6);
        colour = Palette::Orange;
    }
    Style_Fill(cr, colour, cy - 40, cy + 40, 4);
}
