// Menus, dialogs, the title and the intro.
#include <algorithm>
#include <cmath>

#include "Tool/Paint.h"

namespace {
// The menu plate: light, semi-transparent, rounded.
void Plate(cairo_t* cr, double x, double y, double w, double h) {
    // The fill keeps the path so that the border can follow the same outline; the sheen over the
    // upper part is then a path of its own.
    Style_RoundedRect(cr, x, y, w, h, Style_Radius(w, h));
    Style_SetColour(cr, Palette::Cream, 0.78);
    cairo_fill_preserve(cr);
    Style_SetColour(cr, Palette::White, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Style_RoundedRect(cr, x + 6, y + 4, w - 12, h * 0.36, Style_Radius(w, h) * 0.6);
    Style_SetColour(cr, Palette::White, 0.35);
    cairo_fill(cr);
}

// Text shrunk until it fits the width.
void FittedText(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth,
                uint32_t fill, uint32_t outline, Face face = Face::Text) {
    Style_Font(cr, face, size);
    const double width = Style_TextWidth(cr, text);
    // Text width is taken as proportional to the font size, so one correction is enough: size 27
    // with a width of 300 and room for 150 becomes 13.5. Short text is never enlarged, and the
    // outline below still follows the size asked for.
    if (width > maxWidth) Style_Font(cr, face, size * maxWidth / width);
    Style_Text(cr, text, cx, cy, fill, outline, std::max(1.5, size / 12));
}

void Disc(cairo_t* cr, double cx, double cy, double r, uint32_t colour) {
    Style_Ellipse(cr, cx, cy, r, r);
    // The outline width follows the diameter, so small and large discs keep suitable borders.
    Style_Fill(cr, colour, cy - r, cy + r, Style_OutlineWidth(2 * r));
}

// White pictograms for the icon buttons, centred on (cx, cy) with size s.
void Pictogram(cairo_t* cr, const std::string& glyph, double cx, double cy, double s) {
    // White is set once for all the glyphs, so a branch that needs grey switches to it only for
    // its last part. The round caps and joins remain set on the context after the call. An unknown
    // glyph draws nothing.
    Style_SetColour(cr, Palette::White);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (glyph == "person") {
        Style_Ellipse(cr, cx, cy - s * 0.2, s * 0.17, s * 0.17);
        cairo_fill(cr);
        cairo_move_to(cr, cx - s * 0.32, cy + s * 0.36);
        cairo_curve_to(cr, cx - s * 0.3, cy, cx + s * 0.3, cy, cx + s * 0.32, cy + s * 0.36);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (glyph == "question") {
        Style_Font(cr, Face::Text, s * 0.8);
        Style_Text(cr, "?", cx, cy, Palette::White, Palette::White, 0);
    } else if (glyph == "crown") {
        cairo_move_to(cr, cx - s * 0.34, cy + s * 0.24);
        cairo_line_to(cr, cx - s * 0.38, cy - s * 0.22);
        cairo_line_to(cr, cx - s * 0.16, cy);
        cairo_line_to(cr, cx, cy - s * 0.32);
        cairo_line_to(cr, cx + s * 0.16, cy);
        cairo_line_to(cr, cx + s * 0.38, cy - s * 0.22);
        cairo_line_to(cr, cx + s * 0.34, cy + s * 0.24);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (glyph == "rosette") {
        // The ribbons are drawn before the star so that it covers their upper ends. They need no
        // closing line, since cairo closes an open path when it fills.
        cairo_move_to(cr, cx - s * 0.14, cy + s * 0.05);
        cairo_line_to(cr, cx - s * 0.24, cy + s * 0.42);
        cairo_line_to(cr, cx - s * 0.06, cy + s * 0.3);
        cairo_line_to(cr, cx, cy + s * 0.05);
        cairo_line_to(cr, cx + s * 0.06, cy + s * 0.3);
        cairo_line_to(cr, cx + s * 0.24, cy + s * 0.42);
        cairo_line_to(cr, cx + s * 0.14, cy + s * 0.05);
        cairo_fill(cr);
        Style_Star(cr, cx, cy - s * 0.08, s * 0.3, s * 0.22, 12);
        cairo_fill(cr);
        Style_Ellipse(cr, cx, cy - s * 0.08, s * 0.13, s * 0.13);
        Style_SetColour(cr, Palette::Grey);
        cairo_fill(cr);
    } else if (glyph == "bird") {
        // A plain songbird: round body, wing, beak and tail.
        Style_Ellipse(cr, cx, cy + s * 0.02, s * 0.26, s * 0.2);
        cairo_fill(cr);
        Style_Ellipse(cr, cx + s * 0.16, cy - s * 0.14, s * 0.12, s * 0.12);
        cairo_fill(cr);
        cairo_move_to(cr, cx + s * 0.26, cy - s * 0.17);
        cairo_line_to(cr, cx + s * 0.38, cy - s * 0.12);
        cairo_line_to(cr, cx + s * 0.26, cy - s * 0.08);
        cairo_fill(cr);
        cairo_move_to(cr, cx - s * 0.2, cy);
        cairo_line_to(cr, cx - s * 0.4, cy - s * 0.2);
        cairo_line_to(cr, cx - s * 0.34, cy + s * 0.08);
        cairo_fill(cr);
        // From here on the colour is grey, so the wing's line stands out against the white body;
        // white parts must come before this.
        Style_SetColour(cr, Palette::Grey);
        cairo_move_to(cr, cx - s * 0.12, cy);
        cairo_curve_to(cr, cx - s * 0.02, cy + s * 0.12, cx + s * 0.12, cy + s * 0.08, cx + s * 0.14, cy - s * 0.02);
        cairo_set_line_width(cr, s * 0.05);
        cairo_stroke(cr);
    } else if (glyph == "close") {
        cairo_set_line_width(cr, s * 0.13);
        cairo_move_to(cr, cx - s * 0.22, cy - s * 0.22);
        cairo_line_to(cr, cx + s * 0.22, cy + s * 0.22);
        cairo_move_to(cr, cx + s * 0.22, cy - s * 0.22);
        cairo_line_to(cr, cx - s * 0.22, cy + s * 0.22);
        cairo_stroke(cr);
    } else if (glyph == "confirm") {
        cairo_set_line_width(cr, s * 0.13);
        cairo_move_to(cr, cx - s * 0.26, cy);
        cairo_line_to(cr, cx - s * 0.06, cy + s * 0.2);
        cairo_line_to(cr, cx + s * 0.28, cy - s * 0.2);
        cairo_stroke(cr);
    } else if (glyph == "pause") {
        // The bars run from -0.22 to -0.07 and from 0.07 to 0.22 of s, mirrored about the centre,
        // and one fill paints both.
        Style_RoundedRect(cr, cx - s * 0.22, cy - s * 0.25, s * 0.15, s * 0.5, s * 0.04);
        Style_RoundedRect(cr, cx + s * 0.07, cy - s * 0.25, s * 0.15, s * 0.5, s * 0.04);
        cairo_fill(cr);
    } else if (glyph == "left" || glyph == "right" || glyph == "up" || glyph == "down") {
        // One arrow pointing right serves all four directions. Positive angles turn clockwise on
        // screen because y points down, so "down" is +pi / 2 and "up" is -pi / 2.
        const double turn = glyph == "right" ? 0 : glyph == "down" ? kPi / 2 : glyph == "left" ? kPi : -kPi / 2;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, turn);
        cairo_move_to(cr, s * 0.3, 0);
        cairo_line_to(cr, -s * 0.18, -s * 0.3);
        cairo_line_to(cr, -s * 0.18, s * 0.3);
        cairo_close_path(cr);
        cairo_restore(cr);
        cairo_fill(cr);
    } else if (glyph == "jump") {
        cairo_set_line_width(cr, s * 0.12);
        cairo_move_to(cr, cx - s * 0.26, cy + s * 0.1);
        cairo_line_to(cr, cx, cy - s * 0.18);
        cairo_line_to(cr, cx + s * 0.26, cy + s * 0.1);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - s * 0.26, cy + s * 0.32);
        cairo_line_to(cr, cx + s * 0.26, cy + s * 0.32);
        cairo_stroke(cr);
    } else if (glyph == "toggle") {
        for (int i = 0; i < 4; ++i) {
            // i % 2 picks the column and i / 2 the row, so i = 2 is the lower left dot of the
            // square.
            Style_Ellipse(cr, cx + (i % 2 ? 0.18 : -0.18) * s, cy + (i / 2 ? 0.18 : -0.18) * s, s * 0.12, s * 0.12);
            cairo_fill(cr);
        }
    }
}

void Flag(cairo_t* cr, const std::string& picture, double x, double y, double w, double h) {
    Style_RoundedRect(cr, x, y, w, h, 8);
    cairo_save(cr);
    // The painting below covers everything it is allowed to reach, so this clip is what keeps the
    // background and the figure inside the rounded plate.
    cairo_clip_preserve(cr);
    if (picture == "english") {
        // A generic English-language badge: a speech bubble with "EN" (no national flag).
        Style_SetColour(cr, Palette::DeepSky);
        cairo_paint(cr);
        Style_SetColour(cr, Palette::White, 0.25);
        for (int i = 0; i < 5; ++i) cairo_rectangle(cr, x, y + i * h / 5, w, h / 10);
        cairo_fill(cr);
        Style_Font(cr, Face::Title, h * 0.5);
        Style_Text(cr, "EN", x + w / 2, y + h / 2, Palette::White, Palette::Outline, 2.5);
    } else if (picture == "portuguese") {
        Style_SetColour(cr, Palette::Grass);
        cairo_paint(cr);
        Style_Ellipse(cr, x + w / 2, y + h / 2, w * 0.32, h * 0.32);
        Style_SetColour(cr, Palette::Gold);
        cairo_fill(cr);
        Style_Font(cr, Face::Title, h * 0.42);
        Style_Text(cr, "PT", x + w / 2, y + h / 2, Palette::White, Palette::Outline, 2.5);
    } else if (picture == "normal" || picture == "hard") {
        const bool hard = picture == "hard";
        Style_SetColour(cr, hard ? Palette::Red : Palette::Teal);
        cairo_paint(cr);
        const int stars = hard ? 3 : 1;
        for (int i = 0; i < stars; ++i) {
            // The offset centres the row for either count: three stars stand at -0.3 w, 0 and 0.3
            // w, and a single one at 0.
            Style_Star(cr, x + w / 2 + (i - (stars - 1) / 2.0) * w * 0.3, y + h / 2, h * 0.22, h * 0.1, 5);
            Style_Fill(cr, Palette::Gold, y + h * 0.3, y + h * 0.7, 2);
        }
    } else {
        // The hero or the friend on a sky plate.
        Style_SetColour(cr, Palette::Sky);
        cairo_paint(cr);
        Paint_Ground(cr, y + h * 0.85, x + w, h, Palette::Grass);
        Pose pose;
        // Every picture name not handled above shows a character: "friend" selects number 1,
        // anything else number 0, in the default pose.
        Paint_Hero(cr, x + w / 2, y + h * 0.92, h * 0.78, picture == "friend" ? 1 : 0, 0, pose);
    }
    cairo_restore(cr);
    // The border is drawn after the clip is gone, on a fresh path; inside the clip the outer half
    // of its 3-pixel line would be cut off.
    Style_RoundedRect(cr, x, y, w, h, 8);
    Style_SetColour(cr, Palette::Outline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}
} // namespace

void Paint_Button(const PaintFrame& f) {
    // The margin of 2 leaves room for the half of the plate's border that lies outside its path.
    Plate(f.cr, 2, 2, f.width - 4, f.height - 4);
    const std::string label = f.Label();
    // A button without a label is just the plate. Otherwise the text keeps 12 pixels free on each
    // side and shrinks when it is longer.
    if (!label.empty())
        FittedText(f.cr, label, f.width / 2.0, f.height / 2.0, 27, f.width - 24, Palette::LightGrey, Palette::Ink);
}

void Paint_Highlight(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const std::string shape = f.Arg("shape");
    if (shape == "ring") {
        // The radius stops 2 pixels short of the edge, half of the 4-pixel line, so the ring just
        // touches the picture's border.
        const double r = f.width / 2.0 - 2;
        Style_Ellipse(cr, f.width / 2.0, f.height / 2.0, r, r);
        Style_SetColour(cr, Palette::Outline, 0.55);
        cairo_fill_preserve(cr);
        Style_SetColour(cr, Palette::White);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        return;
    }
    // A frame has a 6-pixel line, so its inset is 3, again half the line; the card's corner radius
    // of 12 is the one the memory cards use.
    const double inset = shape == "frame" ? 3 : 2;
    const double radius = shape == "card" ? 12 : Style_Radius(f.width, f.height);
    Style_RoundedRect(cr, inset, inset, f.width - 2 * inset, f.height - 2 * inset, radius);
    Style_SetColour(cr, Palette::Outline, shape == "frame" ? 0.25 : 0.5);
    cairo_fill_preserve(cr);
    Style_SetColour(cr, shape == "card" ? Palette::Gold : Palette::White);
    cairo_set_line_width(cr, shape == "frame" || shape == "card" ? 6 : 4);
    cairo_stroke(cr);
}

void Paint_Icon(const PaintFrame& f) {
    // The width gives the centre for both axes, so the picture is expected to be square. At width
    // 64 the radius is 29 and the glyph's size 43.5.
    const double c = f.width / 2.0, r = f.width / 2.0 - 3;
    Disc(f.cr, c, c, r, Palette::Grey);
    Style_Shine(f.cr, c - r, c - r, 2 * r, 2 * r);
    // Only frame 0 carries the glyph; the other frames are the bare disc.
    if (f.frame == 0) Pictogram(f.cr, f.Arg("glyph"), c, c + 1, r * 1.5);
}

void Paint_TouchKey(const PaintFrame& f) {
    // Frame 1 is the pressed key, with a darker and denser fill; every other frame shows the pale
    // one. Border and glyph are the same in both, so nothing shifts on a press.
    const bool pressed = f.frame == 1;
    const double c = f.width / 2.0, r = f.width / 2.0 - 4;
    Style_Ellipse(f.cr, c, c, r, r);
    Style_SetColour(f.cr, pressed ? Palette::Outline : Palette::White, pressed ? 0.55 : 0.3);
    cairo_fill_preserve(f.cr);
    Style_SetColour(f.cr, Palette::White, 0.8);
    cairo_set_line_width(f.cr, 4);
    cairo_stroke(f.cr);
    Pictogram(f.cr, f.Arg("glyph"), c, c, r * 1.2);
}

void Paint_Choice(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    Plate(cr, 2, 2, f.width - 4, f.height - 4);
    // The picture's height comes from the width, not from the height: at width 200 it is 172 by
    // 160 and ends at y = 174. The label sits 24 pixels above the bottom edge, so the whole must
    // be tall enough to keep them apart.
    Flag(cr, f.Arg("picture"), 14, 14, f.width - 28, f.width - 40);
    const std::string label = f.Label();
    // The label belongs to frame 0 alone; other frames show the plate and picture without text.
    if (f.frame == 0 && !label.empty())
        FittedText(cr, label, f.width / 2.0, f.height - 24, 22, f.width - 16, Palette::LightGrey, Palette::Ink);
}

void Paint_Window(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const double w = f.width, h = f.height;
    Style_RoundedRect(cr, 6, 6, w - 12, h - 12, 28);
    Style_Fill(cr, Palette::Cream, 6, h - 6, 5);
    // The title bar is the overlap of two shapes: this strip becomes the clip, and the window's
    // full outline is filled through it, so the bar follows the window's rounded top corners.
    Style_RoundedRect(cr, 6, 6, w - 12, 64, 28);
    cairo_save(cr);
    cairo_clip(cr);
    Style_RoundedRect(cr, 6, 6, w - 12, h - 12, 28);
    Style_Fill(cr, Palette::Olive, 6, 70, 0);
    // The clip must end here, or the dividing line and the content panel would be cut to the title
    // strip.
    cairo_restore(cr);
    cairo_move_to(cr, 8, 70);
    cairo_line_to(cr, w - 8, 70);
    Style_SetColour(cr, Palette::Outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The panel ends at h - 24, which gives it the same margin at the bottom as at the sides.
    Style_RoundedRect(cr, 24, 86, w - 48, h - 110, 18);
    Style_SetColour(cr, Palette::White, 0.55);
    cairo_fill(cr);
}

void Paint_Title(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const double w = f.width, h = f.height;
    // A wooden sign with the name in the title face.
    Style_RoundedRect(cr, 40, 40, w - 80, h - 90, 40);
    Style_Fill(cr, Palette::Brown, 40, h - 50, 6);
    for (int i = 1; i < 4; ++i) {
        // Three grooves split the board into four equal planks. With h = 410 the board is 320 high
        // and the grooves lie at 120, 200 and 280.
        cairo_move_to(cr, 60, 40 + i * (h - 90) / 4);
        cairo_line_to(cr, w - 60, 40 + i * (h - 90) / 4);
    }
    Style_SetColour(cr, Palette::DarkBrown, 0.4);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The literals must be doubles like w - 70: a braced list in a range-for needs one common
    // type, and a plain 70 would not compile.
    for (const double x : {70.0, w - 70})
        for (const double y : {70.0, h - 80}) {
            Style_Ellipse(cr, x, y, 8, 8);
            Style_Fill(cr, Palette::Stone, y - 8, y + 8, 2);
        }
    Style_Font(cr, Face::Title, 150);
    Style_Text(cr, "Pulo", w / 2, h / 2 - 30, Palette::Gold, Palette::Outline, 9);
    Style_Font(cr, Face::Title, 150);
    cairo_text_extents_t e;
    // Cairo measures with the font now selected, so face, size and text must match the drawn name.
    // The result places the star near the end of the name below.
    cairo_text_extents(cr, "Pulo", &e);
    // Leaves on the sign's corners.
    for (const double side : {-1.0, 1.0}) {
        // For side -1 and 1 this gives centres at 60 and w - 60, so the leaves keep their distance
        // from the edges at any width.
        Style_Ellipse(cr, w / 2 + side * (w / 2 - 60), 44, 46, 22);
        Style_Fill(cr, Palette::Grass, 22, 66, 4);
    }
    // Half the advance is the distance from the name's centre to its end; the star stands 30
    // pixels beyond it and moves along if the name or font changes.
    Style_Star(cr, w / 2 + e.x_advance / 2 + 30, h / 2 - 90, 26, 11, 5, 0.2);
    Style_Fill(cr, Palette::Gold, h / 2 - 116, h / 2 - 64, 3);
}

void Paint_Intro(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    // Only variant 2 gives the darker scene; a missing or different number gives the sky colours.
    const bool second = f.IntArg("variant", 1) == 2;
    const double w = f.width, h = f.height;
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 40, w / 2, h / 2, w * 0.7);
    const uint32_t inner = second ? Palette::Teal : Palette::Sky, outer = second ? Palette::Night : Palette::DeepSky;
    // The colour is packed as red, green and blue bytes from high to low, and cairo wants each
    // from 0 to 1: 0x3366CC becomes 0.2, 0.4 and 0.8.
    cairo_pattern_add_color_stop_rgb(g, 0, ((inner >> 16) & 255) / 255.0, ((inner >> 8) & 255) / 255.0, (inner & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, ((outer >> 16) & 255) / 255.0, ((outer >> 8) & 255) / 255.0, (outer & 255) / 255.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the pattern while it is the source, so this only
    // gives up ours.
    cairo_pattern_destroy(g);
    Random random = f.Rand();
    for (int i = 0; i < 24; ++i) {
        const double angle = i * 2 * kPi / 24;
        cairo_move_to(cr, w / 2, h / 2);
        // Each ray is 7.5 degrees wide and they start 15 degrees apart, so rays and gaps are
        // equal. All 24 form one path and are filled together.
        cairo_arc(cr, w / 2, h / 2, w, angle, angle + kPi / 24);
        cairo_close_path(cr);
    }
    Style_SetColour(cr, Palette::White, 0.07);
    cairo_fill(cr);
    for (int i = 0; i < 40; ++i) {
        // The numbers are drawn in the order x, y, r and then the opacity below. An extra or moved
        // draw would shift the values of every later star.
        const double x = random.Real(0, w), y = random.Real(0, h), r = random.Real(2, 6);
        Style_Star(cr, x, y, r * 2, r * 0.8, 4);
        Style_SetColour(cr, Palette::White, random.Real(0.2, 0.6));
        cairo_fill(cr);
    }
}

// A spinning coin-star emblem in a ring; 20 pictures over the 60 frames.
void Paint_Logo(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const double c = f.width / 2.0, cy = 152 - 30;
    // Whole-number division holds each picture for three frames, so 60 frames give pictures 0 to
    // 19 and the cosine makes one full turn.
    const int picture = f.frame / 3;
    const double turn = std::cos(picture * 2 * kPi / 20);
    Style_Ellipse(cr, c, cy, 100, 100);
    Style_Fill(cr, Palette::Purple, cy - 100, cy + 100, 6);
    // The coin's width follows the cosine, but never falls below 12%: edge-on, at picture 5, it is
    // still a sliver about 9 pixels to each side.
    Style_Ellipse(cr, c, cy, 78 * std::max(0.12, std::fabs(turn)), 78);
    // A negative cosine means the back is showing, so the coin turns orange, as at picture 10.
    Style_Fill(cr, turn >= 0 ? Palette::Gold : Palette::Orange, cy - 78, cy + 78, 5);
    // The star is left out when the coin is nearly edge-on, at pictures 5 and 15. This also keeps
    // the scale below away from zero, which cairo rejects as an invalid matrix.
    if (std::fabs(turn) > 0.3) {
        cairo_save(cr);
        cairo_translate(cr, c, cy);
        cairo_scale(cr, std::fabs(turn), 1);
        Style_Star(cr, 0, 0, 50, 22, 5);
        // The scale shapes only the star's path; restoring before the fill keeps its outline from
        // being squeezed along with it.
        cairo_restore(cr);
        Style_FillFlat(cr, Palette::White, 3, 0.9);
    }
    Style_Shine(cr, c - 100, cy - 100, 200, 200);
}

void Paint_NameLine(const PaintFrame& f) {
    // The name line under the logo writes itself in over the frames.
    cairo_t* cr = f.cr;
    // Adding 1 makes frame 0 show a first sliver. Frame 23 shows half the width, frame 47 all of
    // it, and the limit holds it there for later frames.
    const double reveal = std::min(1.0, (f.frame + 1) / 48.0);
    cairo_rectangle(cr, 0, 0, f.width * reveal, f.height);
    // The clip affects only what is drawn after it, so it must come before both texts; they are
    // then uncovered from left to right at the same pace.
    cairo_clip(cr);
    Style_Font(cr, Face::Title, 34);
    Style_Text(cr, "Tarn", f.width / 2.0, 24, Palette::White, Palette::Outline, 3);
    Style_Font(cr, Face::Text, 14);
    Style_Text(cr, "GAMES", f.width / 2.0, 56, Palette::Gold, Palette::Outline, 2);
}

void Paint_Logo2(const PaintFrame& f) {
    // A bouncing leaf badge: 15 pictures over the 30 frames.
    cairo_t* cr = f.cr;
    // Each picture lasts two frames, and the sine below completes one period over the 15 pictures,
    // so the bounce loops.
    const int picture = f.frame / 2;
    const double squash = 1 + 0.08 * std::sin(picture * 2 * kPi / 15);
    const double c = f.width / 2.0, cy = 170 - 50;
    cairo_save(cr);
    cairo_translate(cr, c, cy);
    // Height shrinks as width grows, which keeps the badge's area the same: at 1.08 wide it is
    // about 0.93 high. Only the badge is squashed; the leaf is drawn after the restore at a fixed
    // size.
    cairo_scale(cr, squash, 1 / squash);
    Style_RoundedRect(cr, -95, -95, 190, 190, 40);
    cairo_restore(cr);
    Style_Fill(cr, Palette::Teal, cy - 95, cy + 95, 6);
    cairo_move_to(cr, c - 50, cy + 50);
    // The two curves run from the stem end at the lower left to the tip at the upper right and
    // back, so the outline closes on its starting point.
    cairo_curve_to(cr, c - 60, cy - 40, c + 20, cy - 70, c + 60, cy - 60);
    cairo_curve_to(cr, c + 60, cy + 10, c + 10, cy + 60, c - 50, cy + 50);
    Style_Fill(cr, Palette::Grass, cy - 70, cy + 60, 4);
    // The vein starts at the same stem point and stops 10 pixels short of the tip on both axes. It
    // comes after the leaf's fill, which would otherwise cover it.
    cairo_move_to(cr, c - 50, cy + 50);
    cairo_curve_to(cr, c - 10, cy + 10, c + 20, cy - 20, c + 50, cy - 50);
    Style_SetColour(cr, Palette::DarkGrass);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Style_Shine(cr, c - 95, cy - 95, 190, 190);
}
