// Backgrounds. Every shape that crosses an edge is drawn again one image over, so the pictures
// tile without a seam (across, and for the skies and menus also up and down).
#include <cmath>
#include <functional>

#include "Tool/Paint.h"

namespace {
// Draws the shape at its place and at the copies one width (and height) away.
void Wrapped(const PaintFrame& f, bool vertical, const std::function<void(double dx, double dy)>& draw) {
    // Three copies go side by side; vertical adds the rows above and below, making nine. Only
    // offsets are passed and the context is not moved, so the callback must add dx and dy itself.
    for (int i = -1; i <= 1; ++i)
        for (int j = vertical ? -1 : 0; j <= (vertical ? 1 : 0); ++j) {
            // Colour, line width and matrix set by the callback stay inside this pair. The current
            // path is not part of cairo's saved state, so a callback must use up its path before
            // it returns.
            cairo_save(f.cr);
            draw(i * f.width, j * f.height);
            cairo_restore(f.cr);
        }
}

// A ridge line through periodic heights: a sum of sines whose periods divide the width.
double Ridge(double x, double width, double seed, bool round) {
    // From x = 0 to x = width, t makes one whole turn, so the sines below run 2, 3 and 5 full
    // cycles and the height at the right edge equals that at the left. A multiplier that is not
    // whole would open a seam.
    const double t = x / width * 2 * kPi;
    const double v = std::sin(t * 2 + seed) * 0.5 + std::sin(t * 3 + seed * 2) * 0.3 + std::sin(t * 5 + seed * 3) * 0.2;
    // The weights add up to 1, so v stays within -1 to 1. The other form folds v at its zero
    // crossings, which gives sharp creases at -0.6 and heights up to 1.4.
    return round ? v : std::fabs(v) * 2 - 0.6;
}
} // namespace

void Paint_Sky(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const std::string kind = f.Arg("kind");
    // An unknown or empty kind ends at the last case, the tinted sky.
    const uint32_t colour = kind == "night" ? Palette::Night : kind == "dusk" ? Palette::Orange
                            : kind == "snow" ? Palette::LightGrey : kind == "sea" ? Palette::DeepSky
                            : kind == "clear" ? Palette::Sky : Style_Tint(Palette::Sky, 0.15);
    Style_SetColour(cr, colour);
    cairo_paint(cr);
    Random random = f.Rand();
    const bool stars = kind == "night";
    for (int i = 0; i < (stars ? 60 : 7); ++i) {
        // The place and size are drawn once, outside the callback. Drawn inside it, the nine
        // copies would differ and the shapes cut by an edge would no longer meet.
        const double x = random.Real(0, f.width), y = random.Real(0, f.height);
        const double s = stars ? random.Real(1.5, 4) : random.Real(50, 90);
        Wrapped(f, true, [&](double dx, double dy) {
            if (stars) {
                Style_Star(cr, x + dx, y + dy, s * 1.6, s * 0.6, 4);
                Style_SetColour(cr, Palette::White, 0.8);
                cairo_fill(cr);
            } else {
                // The middle puff is raised by 0.2 s. The outer ones reach 0.95 s from the centre,
                // at most 85.5 pixels for s = 90, so one copy on each side is enough for any image
                // wider than that.
                for (int p = 0; p < 3; ++p)
                    Style_Ellipse(cr, x + dx + (p - 1) * s * 0.5, y + dy - (p % 2) * s * 0.2, s * 0.45, s * 0.28);
                Style_SetColour(cr, Palette::White, kind == "snow" ? 0.5 : 0.35);
                cairo_fill(cr);
            }
        });
    }
}

void Paint_CastleWall(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    Style_SetColour(cr, Palette::DarkStone);
    cairo_paint(cr);
    const int rows = 8, columns = 4;
    const double bh = f.height / static_cast<double>(rows), bw = f.width / static_cast<double>(columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            // Odd rows start half a brick to the left. With a width of 256 a brick is 64 wide and
            // an odd row begins at -32; its copy one width over lands at 224, so the two halves
            // join across the seam.
            const double x = c * bw - (r % 2) * bw / 2;
            Wrapped(f, false, [&](double dx, double) {
                // The inset of 2 on each side leaves a 4-pixel joint in which the dark ground
                // shows through as mortar.
                Style_RoundedRect(cr, x + dx + 2, r * bh + 2, bw - 4, bh - 4, 4);
                Style_Fill(cr, Palette::Stone, r * bh, (r + 1) * bh, 0);
            });
        }
}

void Paint_Hills(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const bool round = f.IntArg("round", 1) != 0;
    const uint32_t colour = f.Arg("kind") == "yellow" ? Palette::Sand : Palette::Grass;
    for (int layer = 0; layer < 2; ++layer) {
        // Layer 0 is the far ridge and is drawn first, so the nearer one, which starts lower,
        // covers its foot.
        const double base = f.height * (layer ? 0.45 : 0.25), amplitude = f.height * (round ? 0.16 : 0.22);
        cairo_move_to(cr, 0, f.height);
        // A higher Ridge value gives a smaller y, thus a higher hill. When the width is a multiple
        // of 4, the last point falls exactly on the right edge.
        for (int x = 0; x <= f.width; x += 4)
            cairo_line_to(cr, x, base + amplitude * (1 - Ridge(x, f.width, layer * 1.7, round)));
        cairo_line_to(cr, f.width, f.height);
        cairo_close_path(cr);
        Style_Fill(cr, Style_Tint(colour, layer ? 0 : -0.2), base, f.height, 0);
    }
    if (!round) {
        // Snow caps on the mountains' peaks.
        for (int x = 0; x < f.width; x += 4) {
            // This repeats the far layer's formula with seed 0, base 0.25 and amplitude 0.22. If
            // those numbers change above, they must change here too, or the snow leaves the ridge.
            const double y = f.height * 0.25 + f.height * 0.22 * (1 - Ridge(x, f.width, 0, false));
            // Only ground above 0.3 of the height gets snow, which means a Ridge value over about
            // 0.77.
            if (y < f.height * 0.3) {
                cairo_rectangle(cr, x, y, 4, 10);
            }
        }
        Style_SetColour(cr, Palette::White, 0.8);
        cairo_fill(cr);
    }
}

void Paint_Bushes(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const bool flowers = f.Arg("kind") == "flowers";
    Random random = f.Rand();
    const int count = 12;
    for (int i = 0; i < count; ++i) {
        // The bushes stand at even steps and only their radius varies, so no wide gap can open
        // between them.
        const double x = (i + 0.5) * f.width / count, r = random.Real(34, 52);
        // The three copies of one bush are painted before the next bush starts, so the stacking is
        // the same at both edges: bush 11 lies over bush 0 on either side of the seam.
        Wrapped(f, false, [&](double dx, double) {
            Style_Ellipse(cr, x + dx, f.height - r * 0.6, r, r * 0.8);
            Style_Fill(cr, i % 2 ? Palette::Grass : Palette::DarkGrass, f.height - r * 1.4, f.height, 3);
        });
    }
    // This strip closes the gaps between the bushes along the bottom edge.
    cairo_rectangle(cr, 0, f.height - 20, f.width, 20);
    Style_SetColour(cr, Palette::DarkGrass);
    cairo_fill(cr);
    if (flowers)
        for (int i = 0; i < 24; ++i) {
            // Flowers stay above the strip. The height must exceed about 44, or the lower bound
            // passes the upper one.
            const double x = random.Real(0, f.width), y = random.Real(f.height * 0.45, f.height - 24);
            Wrapped(f, false, [&](double dx, double) {
                Style_Star(cr, x + dx, y, 7, 3.5, 5);
                Style_FillFlat(cr, i % 2 ? Palette::Pink : Palette::Gold, 1.5);
            });
        }
}

void Paint_Columns(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const bool front = f.IntArg("front", 0) != 0;
    const double w = f.width, h = f.height;
    for (int c = 0; c < 2; ++c) {
        // The centres stand at one and three quarters of the width, so the spacing stays even
        // across the seam. At width 512 the shafts start at 98 and 354.
        const double x = c * w / 2 + w / 4 - 30;
        cairo_rectangle(cr, x, 40, 60, h - 40);
        Style_Fill(cr, front ? Palette::Stone : Style_Tint(Palette::Stone, -0.3), 40, h, 4);
        Style_RoundedRect(cr, x - 12, 20, 84, 28, 6);
        Style_Fill(cr, front ? Palette::LightGrey : Palette::Stone, 20, 48, 4);
        // The three grooves start at 50, just below the capital, which ends at 48.
        for (int s = 1; s < 4; ++s) {
            cairo_move_to(cr, x + s * 15, 50);
            cairo_line_to(cr, x + s * 15, h);
        }
        Style_SetColour(cr, Palette::Outline, 0.3);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void Paint_Pattern(const PaintFrame& f) {
    // Menu backgrounds: a soft diagonal weave of the menu's own motif.
    cairo_t* cr = f.cr;
    const std::string kind = f.Arg("kind");
    const uint32_t colour = kind == "language" ? Palette::Teal : kind == "difficulty" ? Palette::Purple
                            : kind == "help" ? Palette::Olive : Palette::DeepSky;
    Style_SetColour(cr, colour);
    cairo_paint(cr);
    // The bands are 64 wide, repeat every 128 and shift by 256 over the height of 256, which is
    // two whole repeats, so top and bottom match. Band -2 is needed because it enters the picture
    // at the lower left corner. The numbers assume a 256-pixel square.
    for (int i = -2; i < 4; ++i) {
        cairo_move_to(cr, i * 128.0, 0);
        cairo_line_to(cr, i * 128.0 + 64, 0);
        cairo_line_to(cr, i * 128.0 + 64 + 256, 256);
        cairo_line_to(cr, i * 128.0 + 256, 256);
        cairo_close_path(cr);
    }
    Style_SetColour(cr, Style_Tint(colour, 0.12));
    cairo_fill(cr);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            // The centres fall at 64 and 192 both ways. No motif reaches more than 22 pixels from
            // its centre, so none crosses an edge and no wrapping is needed.
            const double x = 64 + c * 128 + r * 64 - (r ? 64 : 0), y = 64 + r * 128;
            if (kind == "memory") {
                Style_RoundedRect(cr, x - 16, y - 22, 32, 44, 6);
            } else if (kind == "help") {
                Style_Ellipse(cr, x, y, 18, 18);
            } else {
                Style_Star(cr, x, y, 20, 9, kind == "difficulty" ? 5 : 4);
            }
            Style_SetColour(cr, Palette::White, 0.16);
            cairo_fill(cr);
        }
}

void Paint_Sparkles(const PaintFrame& f) {
    // The memory game's overlay: small scattered sparkles on clear ground.
    cairo_t* cr = f.cr;
    Random random = f.Rand();
    for (int i = 0; i < 14; ++i) {
        // As with the stars of the sky, the numbers are drawn before wrapping so that the copies
        // agree.
        const double x = random.Real(0, f.width), y = random.Real(0, f.height), s = random.Real(3, 8);
        Wrapped(f, true, [&](double dx, double dy) {
            Style_Star(cr, x + dx, y + dy, s * 2, s * 0.6, 4);
            Style_SetColour(cr, Palette::White, 0.35);
            cairo_fill(cr);
        });
    }
}
