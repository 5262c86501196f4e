// Level objects: platforms, markers, ladders, coins, pickups, checkpoints, portals, power-ups,
// bonus items, hearts and the inventory's items.
#include <algorithm>
#include <cmath>

#include "Tool/Paint.h"

namespace {
// Indexed by suit number, 1 to 4. Entry 0 only keeps the numbers in step, and a suit of 5 would
// read past the end.
constexpr uint32_t kSuitColours[] = {Palette::Cream, Palette::Brown, Palette::Orange, Palette::Gold, Palette::Teal};

uint32_t SparkleColour(const std::string& name) {
    if (name == "gold") return Palette::Gold;
    if (name == "star") return Palette::Pink;
    // The digits after "suit" give the number, so "suit3" is gold. Without digits atoi returns 0,
    // which the clamp raises to 1, and "suit9" becomes 4, so the index stays inside the table.
    if (name.rfind("suit", 0) == 0) return kSuitColours[std::clamp(std::atoi(name.c_str() + 4), 1, 4)];
    return Palette::White;
}

// A spinning disc seen edge-on by the cosine of the turn.
void SpinningCoin(cairo_t* cr, double cx, double cy, double r, double phase, uint32_t colour, bool star) {
    // Phase 0 shows the front (1), a quarter the edge (0) and a half the back (-1).
    const double turn = std::cos(phase * 2 * kPi);
    // The floor keeps a thin sliver in view when the coin is edge-on; a radius of 13 still leaves
    // about 1.8 pixels to each side.
    const double squeeze = std::max(0.14, std::fabs(turn));
    Style_Ellipse(cr, cx, cy, r * squeeze, r);
    // The back is darker than the front, which makes the turn readable.
    Style_Fill(cr, turn >= 0 ? colour : Style_Tint(colour, -0.2), cy - r, cy + r, Style_OutlineWidth(2 * r));
    // The emblem is left out while the coin is too narrow to show it.
    if (squeeze > 0.4) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The squeeze applies only while the emblem's path is built and is undone before the fill.
        // It must match the width of the ellipse above, or the emblem would spill over the rim.
        cairo_scale(cr, squeeze, 1);
        if (star)
            Style_Star(cr, 0, 0, r * 0.6, r * 0.28, 5);
        else
            Style_RoundedRect(cr, -r * 0.14, -r * 0.5, r * 0.28, r, r * 0.1);
        cairo_restore(cr);
        Style_SetColour(cr, Style_Tint(colour, star ? 0.6 : -0.3));
        cairo_fill(cr);
    }
    Style_Ellipse(cr, cx - r * 0.3 * squeeze, cy - r * 0.4, r * 0.18 * squeeze, r * 0.14);
    Style_SetColour(cr, Palette::White, 0.7);
    cairo_fill(cr);
}

// A suit's emblem: a monkey, a tiger, a bee or a turtle, drawn as a round face.
void SuitEmblem(cairo_t* cr, int suit, double cx, double cy, double r) {
    // The suit must be 1 to 4, since it is not checked here. Sizes all follow from r, so the same
    // face serves the small power-up and the large label.
    const uint32_t colour = kSuitColours[suit];
    // Ears and wings come before the face, which hides their inner parts. Suit 1 has its ears at
    // the sides, suit 2 near the top.
    if (suit == 1 || suit == 2) {
        for (const double side : {-1.0, 1.0}) {
            Style_Ellipse(cr, cx + side * r * 0.8, cy - r * (suit == 1 ? 0.1 : 0.7), r * 0.32, r * 0.32);
            Style_Fill(cr, colour, cy - r, cy, Style_OutlineWidth(2 * r));
        }
    }
    if (suit == 3)
        for (const double side : {-1.0, 1.0}) {
            Style_Ellipse(cr, cx + side * r * 0.7, cy - r * 0.8, r * 0.5, r * 0.3);
            Style_FillFlat(cr, Palette::White, Style_OutlineWidth(2 * r), 0.8);
        }
    Style_Ellipse(cr, cx, cy, r, r * 0.92);
    Style_Fill(cr, colour, cy - r, cy + r, Style_OutlineWidth(2 * r));
    if (suit == 2 || suit == 3) {
        // Three stripes on the forehead lean slightly inwards on their way down, from 0.35 r to
        // 0.25 r off the middle.
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, cx + i * r * 0.35, cy - r * 0.9);
            cairo_line_to(cr, cx + i * r * 0.25, cy - r * 0.55);
        }
        Style_SetColour(cr, Palette::Outline);
        cairo_set_line_width(cr, Style_OutlineWidth(2 * r));
        cairo_stroke(cr);
    }
    if (suit == 4) {
        Style_Star(cr, cx, cy - r * 0.1, r * 0.6, r * 0.45, 6);
        Style_FillFlat(cr, Style_Tint(colour, -0.25), Style_OutlineWidth(2 * r) * 0.7);
    }
    if (suit == 1) {
        Style_Ellipse(cr, cx, cy + r * 0.25, r * 0.6, r * 0.45);
        Style_FillFlat(cr, Palette::Sand, 0);
    }
    // The eyes go on last, so that no muzzle, stripe or shell pattern covers them.
    Style_Eyes(cr, cx, cy - r * 0.05, r * 0.6, 0, 0);
}
} // namespace

void Paint_Platform(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const std::string kind = f.Arg("kind");
    if (kind == "shown") {
        // The platform as the player sees it: a stone slab with grass on top, its top at y 56 - 8.
        Style_RoundedRect(cr, 2, 30, 60, 30, 8);
        Style_Fill(cr, Palette::Stone, 30, 60, 3);
        // The grass overlaps the slab's top edge and is a little wider, so the stone's upper
        // corners stay hidden.
        Style_RoundedRect(cr, 1, 26, 62, 12, 6);
        Style_Fill(cr, Palette::Grass, 26, 38, 3);
        return;
    }
    // Kinds other than "shown" and "moving", an empty one included, give the plain stone slab.
    const bool moving = kind == "moving";
    Style_RoundedRect(cr, 2, 2, 60, 28, 8);
    Style_Fill(cr, moving ? Palette::Brown : Palette::Stone, 2, 30, 3);
    if (moving)
        for (const double x : {14.0, 50.0}) {
            Style_Ellipse(cr, x, 16, 4, 4);
            Style_FillFlat(cr, Palette::DarkStone, 2);
        }
    Style_Shine(cr, 2, 2, 60, 28);
}

void Paint_Marker(const PaintFrame& f) {
    // Invisible helpers (walls, water, lava) seen only in editors: a tinted square.
    const std::string colour = f.Arg("colour");
    // An unknown colour falls back to dark stone.
    const uint32_t c = colour == "water" ? Palette::Water : colour == "lava" ? Palette::Lava : Palette::DarkStone;
    Style_RoundedRect(f.cr, 1, 1, f.width - 2, f.height - 2, 6);
    Style_FillFlat(f.cr, c, 2, 0.6);
}

void Paint_Ladder(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    for (const double x : {14.0, 50.0}) {
        // The rails run the whole height without end caps, so ladders placed above one another
        // join.
        cairo_rectangle(cr, x - 4, 0, 8, f.height);
        Style_FillFlat(cr, Palette::Brown, 2);
    }
    // The rungs stand 16 apart, from y 6 to 54. In a 64-pixel cell the next ladder's first rung
    // falls at 70, which keeps the step. The count is fixed and does not follow the height.
    for (int i = 0; i < 4; ++i) {
        Style_RoundedRect(cr, 10, 6 + i * 16, 44, 6, 2);
        Style_Fill(cr, Palette::Sand, 6 + i * 16, 12 + i * 16, 2);
    }
}

void Paint_Coin(const PaintFrame& f) {
    SpinningCoin(f.cr, 16, 16, 13, f.Phase(), Palette::Gold, false);
}

void Paint_SpecialCoin(const PaintFrame& f) {
    if (f.IntArg("hud", 0)) {
        // The HUD's slot: frame 0 empty (not taken), frame 1 the coin.
        if (f.frame == 0) {
            Style_Ellipse(f.cr, 32, 32, 24, 24);
            Style_FillFlat(f.cr, Palette::Outline, 3, 0.35);
        } else {
            // Phase 0 holds the coin with its front to the viewer, so the slot does not spin.
            SpinningCoin(f.cr, 32, 32, 24, 0, Palette::Pink, true);
        }
        return;
    }
    SpinningCoin(f.cr, 32, 32, 26, f.Phase(), Palette::Pink, true);
}

void Paint_Sparkle(const PaintFrame& f) {
    // A burst of stars that grows and fades over the frames.
    cairo_t* cr = f.cr;
    const double t = f.Phase(), c = f.width / 2.0, reach = f.width * 0.45;
    const uint32_t colour = SparkleColour(f.Arg("colour"));
    for (int i = 0; i < 6; ++i) {
        // Adding t to the angle makes the burst swirl by up to one radian as it spreads.
        const double a = i * kPi / 3 + t;
        // The stars shrink as they fly out, and the extra 1 keeps them from vanishing. In a
        // 64-pixel sprite they start at about 8.7 pixels and head for a distance of 28.8.
        const double d = reach * t, s = f.width * 0.12 * (1 - t) + 1;
        Style_Star(cr, c + d * std::cos(a), c + d * std::sin(a), s, s * 0.45, 4, a);
        Style_FillFlat(cr, colour, 1.5, 1 - t * 0.8);
    }
    // A white flash in the middle shrinks and fades while the stars leave it.
    Style_Ellipse(cr, c, c, reach * 0.5 * (1 - t), reach * 0.5 * (1 - t));
    Style_FillFlat(cr, Palette::White, 0, 0.6 * (1 - t));
}

void Paint_Checkpoint(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    // Only frame 1 is the reached state, with a green flag and a star; any other frame shows the
    // red flag.
    const bool lit = f.frame == 1;
    cairo_rectangle(cr, 18, 6, 5, 54);
    Style_FillFlat(cr, Palette::Stone, 2);
    cairo_move_to(cr, 23, 8);
    cairo_line_to(cr, 56, 18);
    cairo_line_to(cr, 23, 30);
    cairo_close_path(cr);
    Style_Fill(cr, lit ? Palette::Grass : Palette::Red, 8, 30, 2.5);
    Style_RoundedRect(cr, 10, 56, 22, 6, 3);
    Style_FillFlat(cr, Palette::DarkStone, 2);
    if (lit) {
        Style_Star(cr, 38, 18, 6, 3, 5);
        Style_FillFlat(cr, Palette::Gold, 1.5);
    }
}

void Paint_Portal(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const double t = f.Phase();
    Style_Ellipse(cr, 32, 32, 28, 30);
    Style_Fill(cr, Palette::Purple, 2, 62, 3);
    for (int ring = 0; ring < 4; ++ring) {
        // The rings run a quarter of a loop apart. Each starts at the rim, fully clear, then
        // shrinks and grows stronger towards the middle. It restarts when it is a mere point, so
        // the jump is not seen.
        const double r = std::fmod(ring / 4.0 + t, 1.0);
        Style_Ellipse(cr, 32, 32, 26 * (1 - r), 28 * (1 - r));
        Style_SetColour(cr, Palette::Pink, r);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 3; ++i) {
        // The stars make exactly one turn per loop, so the last frame leads back into the first.
        const double a = t * 2 * kPi + i * 2 * kPi / 3;
        Style_Star(cr, 32 + 16 * std::cos(a), 32 + 16 * std::sin(a), 4, 2, 4);
        Style_FillFlat(cr, Palette::White, 0);
    }
}

void Paint_PowerUp(const PaintFrame& f) {
    // The clamp keeps the number within what SuitEmblem can look up, whatever the argument holds.
    const int suit = std::clamp(f.IntArg("suit", 1), 1, 4);
    const double bob = 2 * std::sin(f.Phase() * 2 * kPi);
    Style_Ellipse(f.cr, 24, 24 + bob, 22, 22);
    Style_FillFlat(f.cr, Palette::White, 0, 0.35);
    SuitEmblem(f.cr, suit, 24, 25 + bob, 15);
}

void Paint_PowerLabel(const PaintFrame& f) {
    // A ribbon with the power-up's name, its emblem above.
    cairo_t* cr = f.cr;
    // Frames count from 0 and suits from 1, so frame 0 shows suit 1. A fifth frame would read past
    // the colour table.
    SuitEmblem(cr, f.frame + 1, f.width / 2.0, 52, 34);
    Style_RoundedRect(cr, 6, 100, f.width - 12, 44, 14);
    Style_Fill(cr, kSuitColours[f.frame + 1], 100, 144, 3);
    Style_Font(cr, Face::Text, 24);
    const std::string label = f.Label();
    // The font must be set before this call, as the width depends on it.
    const double width = Style_TextWidth(cr, label);
    // A label that is too long shrinks in proportion. In a 200-pixel sprite there is room for 170,
    // so a text 340 wide at size 24 is set at 12.
    if (width > f.width - 30) Style_Font(cr, Face::Text, 24 * (f.width - 30) / width);
    Style_Text(cr, label, f.width / 2.0, 122, Palette::White, Palette::Outline, 2.5);
}

void Paint_BonusItem(const PaintFrame& f) {
    // A bonus floating in a glowing bubble: a heart, swimming goggles, wings, or a friend.
    cairo_t* cr = f.cr;
    const std::string picture = f.Arg("picture");
    // The middle of the sprite is at 81, and everything in the bubble shifts by the same bob, up
    // to 5 pixels.
    const double t = f.Phase(), c = 81, bob = 5 * std::sin(t * 2 * kPi);
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c + bob, 10, c, c + bob, 78);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    if (picture == "heart") {
        cairo_move_to(cr, c, c + 40 + bob);
        cairo_curve_to(cr, c - 70, c - 10 + bob, c - 30, c - 60 + bob, c, c - 24 + bob);
        cairo_curve_to(cr, c + 30, c - 60 + bob, c + 70, c - 10 + bob, c, c + 40 + bob);
        Style_Fill(cr, Palette::Red, c - 50 + bob, c + 40 + bob, 5);
        Style_Shine(cr, c - 50, c - 50 + bob, 60, 60);
    } else if (picture == "swim") {
        for (const double side : {-1.0, 1.0}) {
            Style_Ellipse(cr, c + side * 26, c + bob, 22, 18);
            Style_Fill(cr, Palette::Water, c - 18 + bob, c + 18 + bob, 5);
            Style_Ellipse(cr, c + side * 26, c + bob, 13, 10);
            Style_FillFlat(cr, Palette::Sky, 2);
        }
        // The bridge closes the 8-pixel gap between the lenses and laps over both rims.
        cairo_rectangle(cr, c - 6, c - 3 + bob, 12, 6);
        Style_FillFlat(cr, Palette::DarkStone, 2);
    } else if (picture == "doublejump") {
        // The wings beat twice per loop, their angle running between 0.1 and 0.7. Being a whole
        // number of beats, the motion closes.
        const double flap = 0.3 * std::sin(t * 4 * kPi);
        for (const double side : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_translate(cr, c + side * 8, c + bob);
            cairo_rotate(cr, side * (0.4 + flap));
            Style_Ellipse(cr, side * 30, -10, 34, 18);
            // The path stays rotated after the restore, while the fill's bounds below are those of
            // the upright sprite.
            cairo_restore(cr);
            Style_Fill(cr, Palette::White, c - 40 + bob, c + 20 + bob, 4);
        }
        Style_Font(cr, Face::Title, 40);
        Style_Text(cr, "x2", c, c + 40 + bob, Palette::Gold, Palette::Outline, 4);
    } else {
        // Any other picture name lands here and shows the friend. The pose switches every 10
        // frames, so the loop is even when the frame count is a multiple of 20.
        Pose pose;
        pose.cheer = f.frame % 20 < 10;
        Paint_Hero(cr, c, c + 60 + bob, 110, 1, 0, pose);
    }
    // The bubble's rim is drawn over its contents.
    Style_Ellipse(cr, c, c + bob, 74, 74);
    Style_SetColour(cr, Palette::White, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A heart's outline in a square of 48 × s pixels whose middle is at x = c (then shifted by dy).
void HeartPath(cairo_t* cr, double c, double s, double dy = 0) {
    // The path starts and ends at the lower tip, with the notch at 14 s. The control points pull
    // beyond the outline: for s = 1 the heart really spans about y 9 to 42 and 17.6 to each side.
    // It is left unpainted, for the caller to fill.
    cairo_move_to(cr, c, 42 * s + dy);
    cairo_curve_to(cr, c - 30 * s, 22 * s + dy, c - 16 * s, -2 * s + dy, c, 14 * s + dy);
    cairo_curve_to(cr, c + 16 * s, -2 * s + dy, c + 30 * s, 22 * s + dy, c, 42 * s + dy);
}

void Paint_Life(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    // The scale follows the sprite's width alone: 48 pixels give 1 and 96 give 2.
    const double c = f.width / 2.0, s = f.width / 48.0;
    HeartPath(cr, c, s);
    // Frame 0 is the full heart, any other frame a faint empty one.
    if (f.frame == 0) {
        Style_Fill(cr, Palette::Red, 4 * s, 42 * s, 3);
        Style_Shine(cr, 6 * s, 6 * s, 24 * s, 24 * s);
    } else {
        Style_FillFlat(cr, Palette::Outline, 3, 0.35);
    }
}

void Paint_Items(const PaintFrame& f) {
    // The inventory's items, frame k for item k: 0 the mark of an unknown item, 1 to 4 the suits,
    // 5 a heart, 6 a big heart, then gems.
    cairo_t* cr = f.cr;
    const int item = f.frame;
    if (item == 0) {
        Style_Ellipse(cr, 32, 33, 22, 22);
        Style_Fill(cr, Palette::LightGrey, 11, 55, 3);
        Style_Font(cr, Face::Title, 34);
        Style_Text(cr, "?", 32, 33, Palette::White, Palette::Outline, 4);
        return;
    }
    if (item <= 4) {
        SuitEmblem(cr, item, 32, 34, 20);
        return;
    }
    if (item <= 6) {
        const double s = item == 5 ? 1.0 : 1.25;
        // The shift puts the heart's own height 28 at y 32 for either size: 4 down for s = 1, 3 up
        // for s = 1.25.
        HeartPath(cr, 32, s, 32 - 28 * s);
        Style_Fill(cr, item == 5 ? Palette::Red : Palette::Pink, 8, 58, 3);
        Style_Shine(cr, 14, 12, 18, 18);
        return;
    }
    const uint32_t colours[] = {Palette::Red, Palette::Gold, Palette::Teal, Palette::Purple, Palette::Pink,
                                Palette::Orange, Palette::Water, Palette::Grass, Palette::Sand};
    // Gems begin at item 7, which gives index 3, purple, and shape 0, a star. Item 8 is a pink cut
    // stone and item 9 an orange ball. As 9 is a multiple of 3, a colour keeps its shape, and the
    // set repeats after nine items: item 16 looks like item 7.
    const uint32_t colour = colours[(item - 4) % 9];
    // The cases only lay down a path; the shared fill and shine after the switch paint it.
    switch ((item - 4) % 3) {
    case 0: Style_Star(cr, 32, 33, 22, 10, 5); break;
    case 1:
        cairo_move_to(cr, 32, 8);
        cairo_line_to(cr, 54, 28);
        cairo_line_to(cr, 32, 58);
        cairo_line_to(cr, 10, 28);
        cairo_close_path(cr);
        break;
    default: Style_Ellipse(cr, 32, 33, 20, 20);
    }
    Style_Fill(cr, colour, 10, 56, 3);
    Style_Shine(cr, 10, 10, 44, 44);
}

void Paint_Slot(const PaintFrame& f) {
    Style_RoundedRect(f.cr, 3, 3, f.width - 6, f.height - 6, 12);
    // Any frame but 0 gives the gold slot, frame 0 the cream one.
    Style_FillFlat(f.cr, f.frame ? Palette::Gold : Palette::Cream, 3, 0.8);
}
