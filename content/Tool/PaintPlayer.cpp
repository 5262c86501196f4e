// The hero and the friends: one body drawn in every state and suit.
#include <algorithm>
#include <cmath>

#include "Tool/Paint.h"

namespace {
// Draws one figure from cairo shapes, layered back to front so that later parts cover earlier
// ones. Paint_Player turns a state name and the frame's phase into a Pose and a foot height, then
// hands both to Paint_Hero, which reads the pose without changing it. Paint_Hero measures
// everything in a unit u taken from the requested height, so the same numbers serve all sizes.
// Character and suit are indexes into the colour tables here, and suit 0 means plain clothes.
struct Look {
    uint32_t skin, shirt, hair;
};
constexpr Look kCharacters[] = {
    {0xF5C9A0, Palette::Red, Palette::DarkBrown},   // the hero
    {0xE8B48A, Palette::Purple, Palette::Gold},     // the friend
    {0xC98E62, Palette::Teal, Palette::Outline},    // the third
};
// Entry 0 is only a placeholder, since suit 0 takes the character's shirt colour. The index is
// used as given, unlike the clamped character, so a caller must pass 0 to 4.
constexpr uint32_t kSuits[] = {0, Palette::Brown, Palette::Orange, Palette::Gold, Palette::Teal};

// Strokes one path twice: the first, 4 wider, leaves a 2-wide outline on each side of the coloured
// second stroke. The round caps carry that outline round the ends as well.
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, uint32_t colour) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Style_SetColour(cr, Palette::Outline);
    cairo_set_line_width(cr, width + 4);
    cairo_stroke_preserve(cr);
    Style_SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}
} // namespace

void Paint_Ground(cairo_t* cr, double y, double width, double height, uint32_t colour) {
    cairo_rectangle(cr, 0, y, width, height - y);
    Style_Fill(cr, colour, y, height, 0);
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, width, y);
    Style_SetColour(cr, Style_Tint(colour, -0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// cx is the middle of the body and feet the ground line; y grows downwards, so parts higher up
// subtract from it. Most offsets are in units of u, but pose.bob is added unscaled.
void Paint_Hero(cairo_t* cr, double cx, double feet, double h, int character, int suit, const Pose& pose) {
    const Look& look = kCharacters[std::clamp(character, 0, 2)];
    const uint32_t body = suit ? kSuits[suit] : look.shirt;
    const double u = h / 64.0; // the body is 64 units tall
    const double crouch = pose.crouch ? 0.72 : 1.0;
    // The hip hangs off the feet and the head off the hip, so crouching lowers both: the hip drops
    // from 16u to 11.52u above the feet. A negative bob lifts the body while the shoes stay on the
    // ground.
    const double hip = feet - 16 * u * crouch + pose.bob;
    const double headY = hip - 30 * u * crouch;
    // Lean shifts the trunk and arms sideways, and the head by half as much again; the legs stay
    // put.
    const double lean = pose.lean * 4 * u;
    // Legs.
    if (!pose.swim) {
        // The feet move in opposite directions, so legSwing 1 puts one 7u forward and the other 7u
        // back, and -1 swaps them.
        const double swing = pose.legSwing * 7 * u;
        Limb(cr, cx - 4 * u, hip, cx - 4 * u + swing, feet - 2 * u, 6 * u, suit ? body : Palette::DeepSky);
        Limb(cr, cx + 4 * u, hip, cx + 4 * u - swing, feet - 2 * u, 6 * u, suit ? body : Palette::DeepSky);
        for (const double fx : {cx - 4 * u + swing, cx + 4 * u - swing}) {
            Style_Ellipse(cr, fx + 2 * u, feet - 2 * u, 5 * u, 3 * u);
            Style_FillFlat(cr, Palette::DarkBrown, 1.5);
        }
    }
    // Tails and ears of the suits sit behind the body.
    if (suit == 1 || suit == 2) {
        cairo_move_to(cr, cx - 9 * u, hip - 4 * u);
        cairo_curve_to(cr, cx - 22 * u, hip - 6 * u, cx - 20 * u, hip - 22 * u, cx - 14 * u, hip - 20 * u);
        Style_SetColour(cr, Palette::Outline);
        cairo_set_line_width(cr, 5 * u);
        cairo_stroke_preserve(cr);
        Style_SetColour(cr, body);
        cairo_set_line_width(cr, 3 * u);
        cairo_stroke(cr);
    }
    if (suit == 3)
        for (const double side : {-1.0, 1.0}) {
            Style_Ellipse(cr, cx + side * 11 * u + lean, hip - 20 * u, 8 * u, 5 * u);
            Style_FillFlat(cr, Palette::White, 1.5, 0.85);
        }
    // The shell reaches from 17u left of the middle to 11u right, while the body drawn over it
    // spans 10u each way, so it shows mainly at the back.
    if (suit == 4) {
        Style_Ellipse(cr, cx - 3 * u + lean, hip - 10 * u, 14 * u, 13 * u);
        Style_Fill(cr, Palette::DarkGrass, hip - 23 * u, hip + 3 * u, 2);
    }
    // Body.
    Style_RoundedRect(cr, cx - 10 * u + lean, hip - 20 * u, 20 * u, 22 * u, 8 * u);
    Style_Fill(cr, body, hip - 20 * u, hip + 2 * u, std::max(2.0, 2 * u));
    // The marks of suits 2 and 3 are only added to the path here; the single stroke after both
    // blocks draws them.
    if (suit == 2)
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, cx - 6 * u + i * 6 * u + lean, hip - 18 * u);
            cairo_line_to(cr, cx - 4 * u + i * 6 * u + lean, hip - 12 * u);
        }
    if (suit == 3)
        for (int i = 0; i < 2; ++i) {
            cairo_move_to(cr, cx - 9 * u + lean, hip - 14 * u + i * 7 * u);
            cairo_line_to(cr, cx + 9 * u + lean, hip - 14 * u + i * 7 * u);
        }
    Style_SetColour(cr, Palette::Outline);
    cairo_set_line_width(cr, 2.2 * u);
    cairo_stroke(cr);
    // Arms.
    const double shoulder = hip - 16 * u;
    // The condition groups as (cheer or climb). Raised hands end 3u above the shoulder instead of
    // 11u below it.
    const double armUp = pose.cheer || pose.climb ? -14 * u : 0;
    // A positive swing spreads both hands outwards and a negative one draws them in: armSwing 1
    // takes the reach from 9u to 15u.
    const double swing = pose.armSwing * 6 * u;
    const double reach = pose.swim ? 14 * u : 9 * u;
    Limb(cr, cx - 9 * u + lean, shoulder, cx - reach + lean - swing, shoulder + 11 * u + armUp, 5 * u, look.skin);
    Limb(cr, cx + 9 * u + lean, shoulder, cx + reach + lean + swing, shoulder + 11 * u + armUp, 5 * u, look.skin);
    if (pose.swim) { // legs kick behind
        // Swimming legs hang from the hip, not from the foot line, and kick with the arm swing, as
        // legSwing is not read in this pose.
        Limb(cr, cx - 3 * u, hip, cx - 5 * u + swing, hip + 14 * u, 6 * u, suit ? body : Palette::DeepSky);
        Limb(cr, cx + 3 * u, hip, cx + 5 * u - swing, hip + 14 * u, 6 * u, suit ? body : Palette::DeepSky);
    }
    // Head: the suit's hood, or hair.
    const double hx = cx + lean * 1.5;
    if (suit == 1 || suit == 2)
        for (const double side : {-1.0, 1.0}) {
            Style_Ellipse(cr, hx + side * 11 * u, headY - (suit == 2 ? 10 : 2) * u, 5 * u, 5 * u);
            Style_Fill(cr, body, headY - 14 * u, headY + 4 * u, 2);
        }
    Style_Ellipse(cr, hx, headY, 13 * u, 12 * u);
    Style_Fill(cr, look.skin, headY - 12 * u, headY + 12 * u, std::max(2.0, 2 * u));
    if (suit) {
        // Cairo's angles grow clockwise on screen, so this arc runs over the top of the head, and
        // closing it cuts the hood off with a straight chord.
        cairo_arc(cr, hx, headY, 13.5 * u, kPi * 1.05, kPi * 1.95);
        cairo_close_path(cr);
        Style_Fill(cr, body, headY - 14 * u, headY, 2);
        if (suit == 3)
            for (const double side : {-1.0, 1.0}) {
                cairo_move_to(cr, hx + side * 4 * u, headY - 12 * u);
                cairo_line_to(cr, hx + side * 8 * u, headY - 20 * u);
                Style_SetColour(cr, Palette::Outline);
                cairo_set_line_width(cr, 1.8 * u);
                cairo_stroke(cr);
            }
    } else {
        cairo_arc(cr, hx, headY - 2 * u, 13 * u, kPi, 2 * kPi);
        // The curve returns to the point where the arc began, so fringe and crown form one closed
        // shape.
        cairo_curve_to(cr, hx + 8 * u, headY - 8 * u, hx - 6 * u, headY - 4 * u, hx - 13 * u, headY - 2 * u);
        Style_Fill(cr, look.hair, headY - 15 * u, headY, 2);
    }
    Style_Eyes(cr, hx + pose.lookX * 3 * u, headY + 1 * u, 9 * u, pose.lookX, 0, pose.sad && pose.lean < -0.5);
    // Mouth.
    if (pose.sad)
        cairo_arc(cr, hx + pose.lookX * 3 * u, headY + 9 * u, 3 * u, 1.15 * kPi, 1.85 * kPi);
    else
        cairo_arc(cr, hx + pose.lookX * 3 * u, headY + 5 * u, 3.5 * u, 0.15 * kPi, 0.85 * kPi);
    // Both mouths share this stroke: the sad arc passes over the top of its circle, the other
    // under the bottom.
    Style_SetColour(cr, Palette::Outline);
    cairo_set_line_width(cr, 1.6 * u);
    cairo_stroke(cr);
}

void Paint_Player(const PaintFrame& f) {
    const std::string state = f.Arg("state"), suitName = f.Arg("suit");
    // The order must match kSuits and the suit numbers tested in Paint_Hero. A name not listed
    // leaves suit at 0, the same as "none".
    const char* suits[] = {"none", "Macaco", "Tigre", "Abelha", "Tartaruga"};
    int suit = 0;
    for (int i = 0; i < 5; ++i)
        if (suitName == suits[i]) suit = i;
    const double wave = std::sin(f.Phase() * 2 * kPi);
    Pose pose;
    pose.lookX = 0.5;
    double feet = 95.5;
    if (state == "Parado") {
        pose.bob = wave > 0 ? -1 : 0;
    } else if (state == "Andando") {
        // The negated absolute value lifts the body at both ends of the stride, so it rises twice
        // per cycle, by up to 2.
        pose.legSwing = wave, pose.armSwing = -wave, pose.bob = -std::fabs(wave) * 2, pose.lean = 0.3;
    } else if (state == "Abaixado") {
        pose.crouch = true;
    } else if (state == "Escada") {
        pose.climb = true, pose.legSwing = wave * 0.5, pose.armSwing = wave, pose.lookX = 0;
    } else if (state == "Nadando") {
        pose.swim = true, pose.armSwing = wave, pose.bob = wave * 2, pose.lean = 0.6;
    } else if (state == "Pulando") {
        pose.legSwing = 0.6, pose.armSwing = -0.8, pose.cheer = true, feet -= 4;
    } else if (state == "Caindo") {
        pose.legSwing = -0.4, pose.armSwing = 0.8, pose.lookX = 0.2;
    } else if (state == "PuloDuplo") {
        // The lift runs from 2 to 10 with the wave. The legs use the cosine, so they are widest
        // apart when the wave crosses zero.
        pose.legSwing = std::cos(f.Phase() * 2 * kPi), pose.cheer = true, feet -= 6 + 4 * wave;
    } else if (state == "Ganhou") {
        pose.cheer = true, pose.bob = -std::fabs(wave) * 6, pose.lookX = 0;
    } else if (state == "Perdeu") {
        pose.sad = true, pose.lean = -0.2 - 0.3 * std::fabs(wave), pose.lookX = 0;
    }
    if (pose.swim) {
        // Swimming: the body lies along the water, head forward, kicking behind.
        cairo_save(f.cr);
        // Turns the figure 72 degrees clockwise about (48, 72), a point between head and hip, so
        // the head swings to the right. The three calls must keep this order for that point to
        // stay fixed.
        cairo_translate(f.cr, 48, 72);
        cairo_rotate(f.cr, kPi / 2 * 0.8);
        cairo_translate(f.cr, -48, -72);
        Paint_Hero(f.cr, 48, 100, 60, f.IntArg("character", 0), suit, pose);
        cairo_restore(f.cr);
        return;
    }
    Paint_Hero(f.cr, 48, feet, 62, f.IntArg("character", 0), suit, pose);
}
