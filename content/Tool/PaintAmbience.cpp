// Weather, liquids, splashes, light, clouds, dust and lamp posts.
#include <algorithm>
#include <cmath>

#include "Tool/Paint.h"

namespace {
uint32_t LiquidColour(const std::string& kind) {
    return kind == "lava" ? Palette::Lava : kind == "soda" ? Palette::Soda : Palette::Water;
}
} // namespace

void Paint_Glow(const PaintFrame& f) {
    // From the lamp (the origin) out to the largest circle the sprite holds, so that the glow fades
    // to nothing at every edge (a circle about the lamp would be cut off 120 pixels above it, a hard
    // line across the night). Opaque around the lamp, so that the night layer is wholly cut away there.
    cairo_pattern_t* g = cairo_pattern_create_radial(175, 120, 0, 175, 175, 175);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.75, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.1, 1, 0.95, 0.75, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.6, 0);
    cairo_set_source(f.cr, g);
    cairo_paint(f.cr);
    cairo_pattern_destroy(g);
}

void Paint_Snow(const PaintFrame& f) {
    // A flake at the bottom-left of its cell (the origin), turning between its two frames.
    const double s = f.width;
    cairo_t* cr = f.cr;
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, f.frame * kPi / 6);
    for (int arm = 0; arm < 6; ++arm) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -s * 0.4);
        cairo_move_to(cr, 0, -s * 0.25);
        cairo_line_to(cr, s * 0.1, -s * 0.33);
        cairo_move_to(cr, 0, -s * 0.25);
        cairo_line_to(cr, -s * 0.1, -s * 0.33);
        cairo_rotate(cr, kPi / 3);
    }
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Style_SetColour(cr, Palette::DeepSky, 0.6);
    cairo_set_line_width(cr, s / 10);
    cairo_stroke_preserve(cr);
    Style_SetColour(cr, Palette::White);
    cairo_set_line_width(cr, s / 20);
    cairo_stroke(cr);
}

void Paint_Rain(const PaintFrame& f) {
    const double w = f.width, h = f.height;
    const double stretch = 0.7 + 0.15 * f.frame;
    cairo_t* cr = f.cr;
    cairo_move_to(cr, w / 2, h * (1 - stretch));
    cairo_curve_to(cr, w * 0.85, h * 0.7, w * 0.8, h - 2, w / 2, h - 2);
    cairo_curve_to(cr, w * 0.2, h - 2, w * 0.15, h * 0.7, w / 2, h * (1 - stretch));
    Style_FillFlat(cr, Palette::Sky, 1.5, 0.8);
}

void Paint_Liquid(const PaintFrame& f) {
    // A 64-pixel cell of water, lava or soda: the surface rolls one wavelength over the loop and
    // the body carries drifting bubbles; both tile sideways.
    cairo_t* cr = f.cr;
    const std::string kind = f.Arg("kind");
    const bool top = f.Arg("part") == "top";
    const uint32_t colour = LiquidColour(kind);
    const double shift = f.Phase() * 64;
    const double surface = top ? 16 : 0;
    if (top) {
        cairo_move_to(cr, 0, 64);
        cairo_line_to(cr, 0, surface);
        for (int k = 0; k < 64; ++k) {
            const double x = k + 1;
            cairo_line_to(cr, x, surface + 4 * std::sin((x + shift) * 2 * kPi / 64));
        }
        cairo_line_to(cr, 64, 64);
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, 0, 0, 64, 64);
    }
    Style_SetColour(cr, colour, kind == "water" ? 0.75 : 0.95);
    cairo_fill(cr);
    if (top) {
        for (int k = 0; k <= 64; ++k) {
            const double y = surface + 4 * std::sin((k + shift) * 2 * kPi / 64);
            k == 0 ? cairo_move_to(cr, k, y) : cairo_line_to(cr, k, y);
        }
        Style_SetColour(cr, Style_Tint(colour, 0.55));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    for (int b = 0; b < 3; ++b) {
        const double x = std::fmod(12 + b * 21 + shift, 64.0);
        const double y = 60 - std::fmod(b * 17 + f.Phase() * 40, 40.0) - (top ? 0 : 6);
        Style_Ellipse(cr, x, y, 3, 3);
        Style_SetColour(cr, Style_Tint(colour, 0.5), 0.8);
        cairo_fill(cr);
    }
}

void Paint_Splash(const PaintFrame& f) {
    // Drops thrown up from the origin at the bottom middle, falling back over the loop.
    cairo_t* cr = f.cr;
    const double t = f.Phase();
    const uint32_t colour = LiquidColour(f.Arg("kind"));
    for (int i = 0; i < 9; ++i) {
        const double vx = (i - 4) * 12, vy = 150 - std::abs(i - 4) * 18;
        const double x = 64 + vx * t, y = 64 - (vy * t - 160 * t * t);
        if (y > 63) continue;
        Style_Ellipse(cr, x, y, 5 * (1 - t) + 1, 6 * (1 - t) + 1);
        Style_FillFlat(cr, colour, 1.5, 1 - t * 0.6);
    }
}

void Paint_SunRays(const PaintFrame& f) {
    // Soft rays falling from the upper left.
    cairo_t* cr = f.cr;
    const bool water = f.Arg("kind") == "water";
    Random random = f.Rand();
    for (int ray = 0; ray < 9; ++ray) {
        const double x = 40 + ray * f.width / 9.0 + random.Real(-30, 30), spread = random.Real(30, 70);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 40, 0);
        cairo_line_to(cr, x + 260 + spread, f.height);
        cairo_line_to(cr, x + 180, f.height);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, f.height);
        const double r = water ? 0.7 : 1, gg = water ? 0.95 : 0.97, b = water ? 1 : 0.8;
        cairo_pattern_add_color_stop_rgba(g, 0, r, gg, b, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, r, gg, b, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void Paint_Cloud(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const double w = f.width, h = f.height, puff = f.frame ? 1.04 : 1.0;
    const double base = h * 0.72;
    cairo_new_path(cr);
    Style_Ellipse(cr, w * 0.3, base - h * 0.12, w * 0.2 * puff, h * 0.26 * puff);
    Style_Ellipse(cr, w * 0.55, base - h * 0.3, w * 0.24 * puff, h * 0.34 * puff);
    Style_Ellipse(cr, w * 0.75, base - h * 0.12, w * 0.18 * puff, h * 0.24 * puff);
    Style_RoundedRect(cr, w * 0.12, base - h * 0.2, w * 0.76, h * 0.22, h * 0.11);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_path_t* path = cairo_copy_path(cr);
    Style_SetColour(cr, Palette::Outline, 0.35);
    cairo_set_line_width(cr, Style_OutlineWidth(w) * 1.5);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    Style_SetColour(cr, Palette::White);
    cairo_fill(cr);
    cairo_path_destroy(path);
}

void Paint_Dust(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const double t = f.Phase();
    for (const double side : {-1.0, 1.0})
        for (int i = 0; i < 3; ++i) {
            const double x = 48 + side * (10 + i * 10 + t * 24), y = 26 - i * 3 - t * 8;
            Style_Ellipse(cr, x, y, 6 * (1 - t) + 2, 5 * (1 - t) + 2);
            Style_FillFlat(cr, Palette::Sand, 0, 0.85 * (1 - t));
        }
}

void Paint_LampPost(const PaintFrame& f) {
    // A lamp post; the animated one flickers its flame.
    cairo_t* cr = f.cr;
    cairo_rectangle(cr, 13, 28, 6, 96);
    Style_Fill(cr, Palette::DarkStone, 28, 124, 2);
    Style_RoundedRect(cr, 8, 118, 16, 8, 3);
    Style_FillFlat(cr, Palette::DarkStone, 2);
    Style_RoundedRect(cr, 6, 4, 20, 24, 5);
    Style_Fill(cr, Palette::Gold, 4, 28, 2.5);
    const double glow = f.frames > 1 ? 0.6 + 0.4 * std::sin(f.Phase() * 2 * kPi * 3) : 1;
    Style_Ellipse(cr, 16, 16, 5, 7);
    Style_FillFlat(cr, Palette::White, 0, glow);
}
