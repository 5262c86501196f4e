// Terrain tile sets: autotile blocks of 16 cells, one for each way a cell's four neighbours can be
// of the same terrain (cell m of a block: bit 1 north, 2 east, 4 south, 8 west), then, for the
// level sets, a row of platform cells (left end, middle, right end, single). Open sides carry the
// outline, an open top the terrain's lip (grass, sand, snow, stone), two open sides meeting round
// the corner off.
#include <cmath>

#include "Tool/Paint.h"

namespace {
struct Look {
    uint32_t body, lip, speck;
};

Look LookOf(const std::string& kind) {
    if (kind == "sand") return {Style_Tint(Palette::Sand, -0.18), Style_Tint(Palette::Sand, 0.1), Palette::Brown};
    if (kind == "snow") return {Palette::Stone, Palette::White, Palette::DarkStone};
    if (kind == "castle") return {Palette::DarkStone, Palette::Stone, Palette::Outline};
    if (kind == "candy") return {Palette::Soda, Palette::Pink, Palette::Cream};
    if (kind == "rock") return {Palette::Stone, Style_Tint(Palette::Stone, 0.25), Palette::DarkStone};
    if (kind == "darkgrass") return {Palette::DarkBrown, Palette::DarkGrass, Palette::Brown};
    if (kind == "island") return {Palette::Sand, Palette::Grass, Palette::Brown};
    if (kind == "shallow") return {Style_Tint(Palette::Water, 0.35), Palette::White, Palette::White};
    return {Palette::Brown, Palette::Grass, Palette::DarkBrown}; // grass
}

void Cell(cairo_t* cr, double x, double y, double s, int mask, const Look& look, Random& random) {
    const bool n = mask & 1, e = mask & 2, so = mask & 4, w = mask & 8;
    const double r = s * 0.28;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, s, s);
    cairo_clip(cr);
    // The cell's shape: square where a neighbour continues it, rounded where two open sides meet.
    cairo_new_path(cr);
    const double rtl = !n && !w ? r : 0, rtr = !n && !e ? r : 0, rbr = !so && !e ? r : 0, rbl = !so && !w ? r : 0;
    cairo_move_to(cr, x + rtl, y);
    cairo_line_to(cr, x + s - rtr, y);
    if (rtr) cairo_arc(cr, x + s - rtr, y + rtr, rtr, -kPi / 2, 0);
    cairo_line_to(cr, x + s, y + s - rbr);
    if (rbr) cairo_arc(cr, x + s - rbr, y + s - rbr, rbr, 0, kPi / 2);
    cairo_line_to(cr, x + rbl, y + s);
    if (rbl) cairo_arc(cr, x + rbl, y + s - rbl, rbl, kPi / 2, kPi);
    cairo_line_to(cr, x, y + rtl);
    if (rtl) cairo_arc(cr, x + rtl, y + rtl, rtl, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
    cairo_path_t* shape = cairo_copy_path(cr);
    Style_SetColour(cr, look.body);
    cairo_fill(cr);
    // Specks of the body's texture.
    cairo_append_path(cr, shape);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {
        Style_Ellipse(cr, x + random.Real(0.15, 0.85) * s, y + random.Real(0.3, 0.9) * s, s * 0.06, s * 0.04);
        Style_SetColour(cr, look.speck, 0.35);
        cairo_fill(cr);
    }
    // The lip over an open top, wavy underneath.
    if (!n) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + s, y);
        const double depth = s * 0.3;
        for (int k = 8; k >= 0; --k) {
            const double px = x + s * k / 8.0;
            cairo_line_to(cr, px, y + depth + std::sin((px / s) * 2 * kPi * 2) * s * 0.06);
        }
        cairo_close_path(cr);
        Style_SetColour(cr, look.lip);
        cairo_fill(cr);
        cairo_rectangle(cr, x, y + s * 0.03, s, s * 0.06);
        Style_SetColour(cr, Palette::White, 0.35);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The outline along the open sides only: the shape's edge stroked inside bands on those sides.
    if (mask == 15) {
        cairo_path_destroy(shape);
        return;
    }
    const double line = std::max(2.0, s / 16);
    // A band stops short of a closed side, whose edge runs on into the next cell unstroked.
    const double band = r + line, l = w ? line : 0, rr = e ? line : 0, t = n ? line : 0, b = so ? line : 0;
    const double bands[4][5] = {{!n ? 1.0 : 0.0, x + l, y, s - l - rr, band},
                                {!so ? 1.0 : 0.0, x + l, y + s - band, s - l - rr, band},
                                {!w ? 1.0 : 0.0, x, y + t, band, s - t - b},
                                {!e ? 1.0 : 0.0, x + s - band, y + t, band, s - t - b}};
    for (const auto& k : bands) {
        if (!k[0]) continue;
        cairo_save(cr);
        cairo_rectangle(cr, k[1], k[2], k[3], k[4]);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, shape);
        cairo_set_line_width(cr, line * 2);
        Style_SetColour(cr, Palette::Outline);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_path_destroy(shape);
}

// A platform cell: a slab over the cell's top third, ends rounded.
void Slab(cairo_t* cr, double x, double y, double s, bool left, bool right, const Look& look) {
    const double h = s * 0.45, r = h * 0.45;
    const double x0 = x + (left ? s * 0.05 : 0), x1 = x + s - (right ? s * 0.05 : 0);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, s, s);
    cairo_clip(cr);
    cairo_new_path(cr);
    Style_RoundedRect(cr, x0 - (left ? 0 : r * 2), y, (x1 - x0) + (left ? 0 : r * 2) + (right ? 0 : r * 2), h, r);
    Style_Fill(cr, look.body, y, y + h, std::max(2.0, s / 16));
    cairo_rectangle(cr, x0, y + 2, x1 - x0, h * 0.3);
    Style_SetColour(cr, look.lip);
    cairo_fill(cr);
    cairo_restore(cr);
}
} // namespace

void Paint_TerrainTiles(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const int cell = f.IntArg("cell", 32);
    const std::vector<std::string> kinds = f.args.List("kinds");
    const int perRow = std::max(1, f.width / cell / 4);
    Random random = f.Rand();
    for (size_t b = 0; b < kinds.size(); ++b) {
        const Look look = LookOf(kinds[b]);
        const int bx = static_cast<int>(b) % perRow * 4, by = static_cast<int>(b) / perRow * 4;
        for (int m = 0; m < 16; ++m) Cell(cr, (bx + m % 4) * cell, (by + m / 4) * cell, cell, m, look, random);
    }
    if (f.IntArg("platforms", 0)) {
        const Look look = LookOf(kinds.empty() ? "grass" : kinds[0]);
        const int row = (static_cast<int>(kinds.size()) + perRow - 1) / perRow * 4;
        const bool ends[4][2] = {{true, false}, {false, false}, {false, true}, {true, true}};
        for (int k = 0; k < 4; ++k) Slab(cr, k * cell, row * cell, cell, ends[k][0], ends[k][1], look);
    }
}
