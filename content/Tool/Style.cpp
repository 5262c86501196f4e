/*
 * Draws the shared shapes, shading and lettering on a Cairo context, and supplies repeatable
 * random numbers. Shape helpers such as the rounded rectangle, ellipse and star only add to the
 * current path; a fill helper then paints that path and clears it, so a path left over from
 * earlier would be painted along with the new one. Text depends on the font last selected on the
 * context, so Style_Font comes before measuring or drawing. The font faces are the one state
 * shared between contexts.
 */
#include "Tool/Style.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

// Works on red, green and blue in turn, moving each towards 255 or towards 0 by the given share. A
// channel of 100 becomes 143 at 0.28 and 72 at -0.28.
uint32_t Style_Tint(uint32_t colour, double amount) {
    uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double c = (colour >> shift) & 0xFF;
        const double v = amount >= 0 ? c + (255 - c) * amount : c * (1 + amount);
        out |= static_cast<uint32_t>(std::clamp(std::lround(v), 0l, 255l)) << shift;
    }
    return out;
}

void Style_SetColour(cairo_t* cr, uint32_t colour, double alpha) {
    cairo_set_source_rgba(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                          (colour & 0xFF) / 255.0, alpha);
}

// A size of 44 gives 2; sizes under 33 stay at 1.5 and sizes over 110 at 5.
double Style_OutlineWidth(double size) {
    return std::clamp(size / 22.0, 1.5, 5.0);
}

// A fifth of the shorter side, capped at 14 once that side reaches 70.
double Style_Radius(double width, double height) {
    return std::min(14.0, 0.2 * std::min(width, height));
}

void Style_RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 40 by 20 box asked for a radius of 14 gets 10,
    // which makes its ends half circles.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // Each arc is joined to the one before by a straight line, which draws the sides, so the
    // corners must stay in this clockwise order.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void Style_Fill(cairo_t* cr, uint32_t colour, double top, double bottom, double outline) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
    const auto stop = [gradient](double at, uint32_t c) {
        cairo_pattern_add_color_stop_rgb(gradient, at, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                         (c & 0xFF) / 255.0);
    };
    stop(0, Style_Tint(colour, 0.28));
    stop(0.45, colour);
    stop(1, Style_Tint(colour, -0.28));
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    // Drops only this function's reference; the context holds its own for as long as the gradient
    // is its source.
    cairo_pattern_destroy(gradient);
    if (outline > 0) {
        Style_SetColour(cr, Palette::Outline);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Without an outline the preserved path is still there and would leak into the next shape.
    cairo_new_path(cr);
}

// The outline is centred on the path and shares the alpha, so below 1 the fill shows through its
// inner half.
void Style_FillFlat(cairo_t* cr, uint32_t colour, double outline, double alpha) {
    Style_SetColour(cr, colour, alpha);
    cairo_fill_preserve(cr);
    if (outline > 0) {
        Style_SetColour(cr, Palette::Outline, alpha);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

void Style_Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the context into an error state. No path is added here, so a fill
    // that follows acts on whatever path was already present.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Restoring resets the scale but keeps the path, so a later stroke has an even width all
    // round.
    cairo_restore(cr);
}

void Style_Shine(cairo_t* cr, double x, double y, double w, double h) {
    Style_Ellipse(cr, x + w * 0.32, y + h * 0.26, w * 0.2, h * 0.12);
    Style_SetColour(cr, Palette::White, 0.45);
    cairo_fill(cr);
}

// The eye centres are 0.55 of the size apart and each white is 0.64 wide, so the whites overlap
// and the right one, drawn second, lies on top. Closed eyes are a single downward-bending curve
// each, and leave the round line cap set on the context.
void Style_Eyes(cairo_t* cr, double cx, double cy, double size, double lookX, double lookY, bool closed) {
    const double gap = size * 0.55, rx = size * 0.32, ry = size * 0.42;
    for (const double side : {-1.0, 1.0}) {
        const double ex = cx + side * gap / 2;
        if (closed) {
            cairo_move_to(cr, ex - rx, cy);
            cairo_curve_to(cr, ex - rx / 2, cy + ry / 2, ex + rx / 2, cy + ry / 2, ex + rx, cy);
            Style_SetColour(cr, Palette::Outline);
            cairo_set_line_width(cr, std::max(1.5, size * 0.12));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            continue;
        }
        Style_Ellipse(cr, ex, cy, rx, ry);
        Style_FillFlat(cr, Palette::White, std::max(1.0, size * 0.08));
        // Looking fully sideways shifts the pupil by 0.4 of the white's radius; with its own 0.5
        // it reaches 0.9 and stays inside the white.
        Style_Ellipse(cr, ex + lookX * rx * 0.4, cy + lookY * ry * 0.4, rx * 0.5, ry * 0.55);
        Style_SetColour(cr, Palette::Outline);
        cairo_fill(cr);
        Style_Ellipse(cr, ex + lookX * rx * 0.4 - rx * 0.18, cy + lookY * ry * 0.4 - ry * 0.22, rx * 0.16,
                      ry * 0.16);
        Style_SetColour(cr, Palette::White);
        cairo_fill(cr);
    }
}

void Style_Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        // Starts straight up when turn is 0 and alternates outer and inner corners; five points
        // make ten corners, 36 degrees apart.
        const double angle = turn - kPi / 2 + i * kPi / points;
        const double r = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

namespace {
// The faces, opened once by their Debian paths. Cairo locks a FreeType face around each use, so
// every painting thread may share them; they live until the process ends (Cairo's caches hold
// them to the last).
struct FaceSet {
    FT_Library library = nullptr;
    FT_Face faces[2] = {nullptr, nullptr};
    cairo_font_face_t* cairoFaces[2] = {nullptr, nullptr};
    FaceSet() {
        if (FT_Init_FreeType(&library)) throw std::runtime_error("FreeType cannot start");
        // The order matters: Style_Font takes index 0 for text and 1 for titles.
        const char* paths[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"};
        for (int i = 0; i < 2; ++i) {
            if (FT_New_Face(library, paths[i], 0, &faces[i]))
                throw std::runtime_error(std::string("cannot open the face ") + paths[i]);
            cairoFaces[i] = cairo_ft_font_face_create_for_ft_face(faces[i], FT_LOAD_NO_HINTING);
        }
    }
};

// The set is built on the first call, and other threads calling meanwhile wait for it. If a face
// fails to open, the exception leaves it unbuilt and the next call tries again.
FaceSet& Faces() {
    static FaceSet faces;
    return faces;
}
} // namespace

void Style_Font(cairo_t* cr, Face face, double size) {
    cairo_set_font_face(cr, Faces().cairoFaces[face == Face::Title ? 1 : 0]);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Unrounded advances let text widths scale evenly with the font size.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Measures the advance, not the inked area, so trailing spaces count and the result matches the
// centring in Style_Text.
double Style_TextWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

void Style_TextAt(cairo_t* cr, const std::string& text, double x, double y, uint32_t fill, uint32_t outline,
                  double outlineWidth) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        Style_SetColour(cr, outline);
        // Half of the stroke falls inside the letters and is covered by the fill, so a width of 3
        // is stroked at 6 to show 3 outside.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    Style_SetColour(cr, fill);
    cairo_fill(cr);
}

void Style_Text(cairo_t* cr, const std::string& text, double cx, double cy, uint32_t fill, uint32_t outline,
                double outlineWidth) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    const double x = cx - extents.x_advance / 2;
    // Centres the font's full height, not this text's ink, so lines with different letters share a
    // baseline. With ascent 20, descent 6 and cy 100 the baseline is 107, and the line spans 87 to
    // 113.
    const double y = cy + (font.ascent - font.descent) / 2;
    Style_TextAt(cr, text, x, y, fill, outline, outlineWidth);
}

// Hashes the seed's bytes in the manner of FNV-1a, with the salt mixed into the start value so one
// name can give several sequences. A zero state is replaced because the generator could never
// leave it.
Random::Random(const std::string& seed, uint64_t salt) : state_(14695981039346656037ull ^ salt) {
    for (const char c : seed)
        state_ = (state_ ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    if (!state_) state_ = 1;
}

// Every draw advances the state, so adding or removing one changes all later draws from the same
// object.
uint64_t Random::Next() {
    // xorshift64*
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 2685821657736338717ull;
}

double Random::Real(double low, double high) {
    // The top 53 bits over 2 to the power 53 give a fraction from 0 to just under 1, as fine as a
    // double holds evenly.
    return low + (high - low) * static_cast<double>(Next() >> 11) / 9007199254740992.0;
}

int Random::Int(int low, int high) {
    // For 1 to 6 the remainder is 0 to 5, added to 1. High must not be below low: one below would
    // divide by zero.
    return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1));
}
