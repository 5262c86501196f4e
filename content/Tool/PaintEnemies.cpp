// Enemies and bosses. Big sprites repeat each picture for a few frames (the pages keep it once).
#include <algorithm>
#include <cmath>

#include "Tool/Paint.h"

namespace {
// The state's colour shift: hurt flashes light, beaten darkens.
uint32_t StateTint(uint32_t colour, const std::string& state, int picture) {
    // A hurt sprite blinks: odd pictures are lightened and even ones keep their colour. States not
    // named here, such as "jump" or "fallen", leave the colour as it is.
    if (state == "hurt") return picture % 2 ? Style_Tint(colour, 0.5) : colour;
    if (state == "beaten") return Style_Tint(colour, -0.35);
    return colour;
}

// A picture index that changes every `hold` frames.
int Picture(const PaintFrame& f, int hold) {
    // Whole-number division keeps a picture for hold frames: with hold 5, frames 0 to 4 give 0 and
    // frames 5 to 9 give 1.
    return f.frame / hold;
}

// Gives a sine that makes one turn over the sprite's pictures and moves only when the picture
// does. With 20 frames and hold 5 there are four pictures, and the values are 0, 1, 0, -1.
double Wave(const PaintFrame& f, int hold) {
    // At least one picture is assumed, since a sprite with fewer frames than hold would otherwise
    // divide by zero. Such a sprite stays at 0.
    const int pictures = std::max(1, f.frames / hold);
    return std::sin(2 * kPi * Picture(f, hold) / pictures);
}

void Stars(cairo_t* cr, double cx, double cy, double r, double turn) {
    for (int i = 0; i < 3; ++i) {
        // The stars stand a third of a turn apart on a circle flattened to 0.4 of its height, so
        // they seem to circle a head. The turn is in radians; bosses pass their picture number,
        // which moves the stars one radian per picture.
        const double a = turn + i * 2 * kPi / 3;
        Style_Star(cr, cx + r * std::cos(a), cy + r * 0.4 * std::sin(a), r * 0.25, r * 0.11, 5);
        Style_FillFlat(cr, Palette::Gold, 1.5);
    }
}
} // namespace

void Paint_Enemy(const PaintFrame& f) {
    // Round critters: the walkers are beetles, the swimmers fish; the clever ones wear a crest and
    // the chasers have angry brows.
    cairo_t* cr = f.cr;
    const std::string kind = f.Arg("kind");
    // The sea kinds are told by their prefix, while the two other words may stand anywhere in the
    // name, so one kind can be both.
    const bool sea = kind.rfind("marinho", 0) == 0;
    const bool clever = kind.find("esperto") != std::string::npos;
    const bool chaser = kind.find("persegue") != std::string::npos;
    const bool down = f.IntArg("down", 0) != 0;
    // Chaser wins over clever for the colour. A kind with both words is red, yet still gets the
    // crest and the brows further down.
    const uint32_t colour = sea ? (chaser ? Palette::Red : clever ? Palette::Purple : Palette::Teal)
                                : (chaser ? Palette::Red : clever ? Palette::Purple : Palette::Orange);
    const double wave = std::sin(f.Phase() * 2 * kPi);
    // The beaten critter is one flattened shape for land and sea, with still stars. It returns
    // early, so crest, shine and brows are left out and only the colour tells the kinds apart.
    if (down) {
        Style_Ellipse(cr, 32, 50, 26, 10);
        Style_Fill(cr, colour, 40, 60, 3);
        Style_Eyes(cr, 32, 48, 12, 0, 0, true);
        Stars(cr, 32, 34, 18, 0.5);
        return;
    }
    if (sea) {
        // The tail fin opens and closes: its edge spans 16 pixels at wave 1 and 32 at wave -1.
        cairo_move_to(cr, 6, 32);
        cairo_line_to(cr, -2, 20 + wave * 4);
        cairo_line_to(cr, -2, 44 - wave * 4);
        cairo_close_path(cr);
        Style_Fill(cr, Style_Tint(colour, -0.2), 20, 44, 2.5);
        Style_Ellipse(cr, 34, 32 + wave * 2, 26, 20);
        Style_Fill(cr, colour, 12, 52, 3);
        // The fin's two ends carry the same wave * 2 as the body, so it stays on the back while
        // the fish bobs.
        cairo_move_to(cr, 30, 14 + wave * 2);
        cairo_curve_to(cr, 34, 4, 44, 6, 46, 16 + wave * 2);
        Style_Fill(cr, Style_Tint(colour, -0.2), 4, 16, 2.5);
    } else {
        for (int i = 0; i < 3; ++i) {
            // The middle leg moves against the outer two, which gives a walking gait with feet
            // between y 57 and 63. The legs come before the body so that it hides their upper
            // ends.
            const double x = 18 + i * 14, lift = (i % 2 ? wave : -wave) * 3;
            cairo_move_to(cr, x, 50);
            cairo_line_to(cr, x - 3, 60 + lift);
            Style_SetColour(cr, Palette::Outline);
            cairo_set_line_width(cr, 4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        Style_Ellipse(cr, 32, 38, 27, 21);
        Style_Fill(cr, colour, 17, 59, 3);
        cairo_move_to(cr, 32, 18);
        cairo_line_to(cr, 32, 58);
        Style_SetColour(cr, Palette::Outline, 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    if (clever) {
        Style_Star(cr, 32, sea ? 12 : 16, 9, 4, 3);
        Style_FillFlat(cr, Palette::Gold, 2);
    }
    Style_Shine(cr, 8, 14, 48, 40);
    // The fish's eyes sit at x 42, towards its front, and the beetle's in the middle. The brows
    // below use the same two centres and must move along with them.
    Style_Eyes(cr, sea ? 42 : 32, 34, 14, 0.6, 0.2);
    if (chaser) {
        // The inner ends lie 3 pixels lower than the outer ones, and that slant makes the look
        // angry.
        cairo_move_to(cr, (sea ? 42 : 32) - 10, 25);
        cairo_line_to(cr, (sea ? 42 : 32) - 2, 28);
        cairo_move_to(cr, (sea ? 42 : 32) + 10, 25);
        cairo_line_to(cr, (sea ? 42 : 32) + 2, 28);
        Style_SetColour(cr, Palette::Outline);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void Paint_Frog(const PaintFrame& f) {
    // Boss 1, a crowned frog; origin at its feet (86, 143).
    cairo_t* cr = f.cr;
    const std::string state = f.Arg("state");
    const int picture = Picture(f, 5);
    const double wave = Wave(f, 5);
    const bool jump = state == "jump";
    // A jump stretches between 0.7 and 1, any other state only between 0.96 and 1.04. The value
    // never reaches 0, so the division in the scale below is sound.
    const double squash = jump ? 0.85 + 0.15 * wave : 1 + 0.04 * wave;
    const uint32_t green = StateTint(Palette::Grass, state, picture);
    cairo_save(cr);
    // With the origin at the feet, the scaling leaves them on the ground and moves only what is
    // above. From here on, up is negative y.
    cairo_translate(cr, 86, 143);
    // Width grows as height shrinks, so the bulk stays the same: at 0.7 the frog is about 1.43
    // times as wide.
    cairo_scale(cr, 1 / squash, squash);
    // The feet are painted first, so the body covers their inner parts.
    for (const double side : {-1.0, 1.0}) {
        Style_Ellipse(cr, side * 56, -12, 26, 14);
        Style_Fill(cr, Style_Tint(green, -0.2), -26, 2, 4);
    }
    Style_Ellipse(cr, 0, -48, 66, 50);
    Style_Fill(cr, green, -98, 2, 5);
    Style_Ellipse(cr, 0, -32, 44, 26);
    Style_FillFlat(cr, Palette::Sand, 0);
    for (const double side : {-1.0, 1.0}) {
        Style_Ellipse(cr, side * 30, -92, 20, 20);
        Style_Fill(cr, green, -112, -72, 4);
    }
    Style_Eyes(cr, 0, -92, 56, 0, 0.3, state == "beaten");
    cairo_move_to(cr, -34, -52);
    // The mouth ends at y -52. Control points at -38 pull it down into a smile, and at -62 they
    // lift it into a frown.
    cairo_curve_to(cr, -14, state == "beaten" ? -62 : -38, 14, state == "beaten" ? -62 : -38, 34, -52);
    Style_SetColour(cr, Palette::Outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The crown's base lies at -112, level with the tops of the eye bumps. It is drawn inside the
    // scaled space and so squashes along with the head.
    cairo_move_to(cr, -22, -112);
    cairo_line_to(cr, -26, -128);
    cairo_line_to(cr, -10, -118);
    cairo_line_to(cr, 0, -132);
    cairo_line_to(cr, 10, -118);
    cairo_line_to(cr, 26, -128);
    cairo_line_to(cr, 22, -112);
    cairo_close_path(cr);
    Style_Fill(cr, Palette::Gold, -132, -112, 3);
    if (state == "beaten") Stars(cr, 0, -120, 40, picture);
    cairo_restore(cr);
}

void Paint_Eagle(const PaintFrame& f) {
    // Boss 2, an eagle; centred at (140, 140).
    cairo_t* cr = f.cr;
    const std::string state = f.Arg("state");
    const int picture = Picture(f, 5);
    // A fallen eagle holds its wings still; in the other states they beat with the pictures.
    const double flap = state == "fallen" ? -0.2 : Wave(f, 5);
    const uint32_t brown = StateTint(Palette::Brown, state, picture);
    cairo_save(cr);
    cairo_translate(cr, 140, 140);
    // With y pointing down, a positive angle turns clockwise, here by about 29 degrees.
    if (state == "dive") cairo_rotate(cr, 0.5);
    if (state == "fallen") cairo_translate(cr, 0, 40);
    // The wings come before the body, which hides their roots. Multiplying x and the angle by side
    // mirrors one wing into the other.
    for (const double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, side * 30, -10);
        // The angle runs from -0.8 to 0.2: a flap of -1 lifts both tips and a flap of 1 lowers
        // them.
        cairo_rotate(cr, side * (-0.3 + 0.5 * flap));
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, side * 50, -60, side * 110, -40, side * 120, -10);
        // The trailing edge steps inwards through x 110, 88, 66 and 44 while y switches between 10
        // and 22, which makes the feather tips.
        for (int k = 0; k < 4; ++k) cairo_line_to(cr, side * (110 - k * 22), 10 + (k % 2) * 12);
        cairo_close_path(cr);
        // The path keeps the wing's rotation once it is built. Restoring before the fill puts the
        // vertical range -70 to 30 in the bird's own space instead of the wing's.
        cairo_restore(cr);
        Style_Fill(cr, Style_Tint(brown, -0.15), -70, 30, 4);
    }
    Style_Ellipse(cr, 0, 10, 46, 56);
    Style_Fill(cr, brown, -46, 66, 5);
    Style_Ellipse(cr, 0, 30, 28, 30);
    Style_FillFlat(cr, Palette::Cream, 0);
    Style_Ellipse(cr, 0, -48, 34, 30);
    Style_Fill(cr, Palette::White, -78, -18, 4);
    cairo_move_to(cr, -10, -40);
    cairo_curve_to(cr, 0, -36, 20, -30, 6, -16);
    cairo_line_to(cr, 10, -40);
    cairo_close_path(cr);
    Style_Fill(cr, Palette::Gold, -40, -16, 3);
    Style_Eyes(cr, 0, -54, 30, 0, 0.2, state == "beaten" || state == "fallen");
    cairo_move_to(cr, -26, -66);
    cairo_line_to(cr, -6, -60);
    cairo_move_to(cr, 26, -66);
    cairo_line_to(cr, 6, -60);
    Style_SetColour(cr, Palette::Outline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (const double side : {-1.0, 1.0}) {
        // The legs start at 62, inside the body's lower edge at 66, so no gap shows.
        cairo_move_to(cr, side * 16, 62);
        cairo_line_to(cr, side * 20, 84);
        Style_SetColour(cr, Palette::Gold);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    // Both states get stars and the same eyes, but only "beaten" darkens the feathers, because
    // StateTint does not know "fallen".
    if (state == "beaten" || state == "fallen") Stars(cr, 0, -90, 44, picture);
    cairo_restore(cr);
}

void Paint_Octopus(const PaintFrame& f) {
    // Boss 3, a great octopus hanging from the top: head at the top, arms below (origin 232, 57).
    cairo_t* cr = f.cr;
    const std::string state = f.Arg("state");
    const int picture = Picture(f, 6);
    const double wave = Wave(f, 6);
    const uint32_t colour = StateTint(Palette::Purple, state, picture);
    for (int arm = 0; arm < 6; ++arm) {
        // The arms stand 49 apart, from x 110 to 355, and neighbours sway in opposite directions
        // by up to 18 pixels.
        const double x = 110 + arm * 49, sway = wave * (arm % 2 ? 18 : -18);
        // The upper end stays fixed at y 300 and only the lower points take the sway. The head is
        // painted later and laps over the inner arms' roots.
        cairo_move_to(cr, x - 20, 300);
        cairo_curve_to(cr, x - 30 + sway, 380, x + 30 - sway, 440, x + sway, 530);
        cairo_curve_to(cr, x + 20 + sway, 520, x + 40 - sway, 420, x + 22, 300);
        cairo_close_path(cr);
        Style_Fill(cr, Style_Tint(colour, -0.1), 300, 530, 5);
        for (int s = 0; s < 3; ++s) {
            // The suckers follow the bend: going down the arm they take 0.3, 0.55 and 0.8 of the
            // sway.
            Style_Ellipse(cr, x + 4 + sway * (0.3 + s * 0.25), 360 + s * 50, 6, 5);
            Style_FillFlat(cr, Palette::Pink, 2);
        }
    }
    // The head breathes by 6 pixels up and down, while its fill keeps the bounds of the resting
    // shape.
    Style_Ellipse(cr, 232, 200, 160, 150 + 6 * wave);
    Style_Fill(cr, colour, 50, 350, 6);
    for (int spot = 0; spot < 5; ++spot) {
        Style_Ellipse(cr, 150 + spot * 40, 110 + (spot % 2) * 30, 12, 10);
        Style_FillFlat(cr, Style_Tint(colour, 0.3), 0);
    }
    Style_Shine(cr, 80, 60, 300, 260);
    Style_Eyes(cr, 232, 230, 110, 0, 0.3, state == "beaten");
    cairo_move_to(cr, 200, 300);
    // This boss is drawn in sprite coordinates without a translate. The mouth bends down to a
    // smile at 316 and up to a frown at 286, from ends at 300.
    cairo_curve_to(cr, 220, state == "beaten" ? 286 : 316, 244, state == "beaten" ? 286 : 316, 264, 300);
    Style_SetColour(cr, Palette::Outline);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    if (state == "beaten") Stars(cr, 232, 90, 90, picture);
}

void Paint_Tentacle(const PaintFrame& f) {
    // A tentacle rising from the right edge; its box is the tip.
    cairo_t* cr = f.cr;
    const double wave = Wave(f, 2);
    // The base between x 110 and 150 stays fixed on the lower edge, and the wave grows towards the
    // tip.
    cairo_move_to(cr, 150, 384);
    cairo_curve_to(cr, 150, 250, 90 + 20 * wave, 160, 80 + 10 * wave, 20);
    cairo_curve_to(cr, 70 + 10 * wave, 10, 60, 140, 100, 250);
    cairo_curve_to(cr, 116, 300, 120, 340, 110, 384);
    cairo_close_path(cr);
    Style_Fill(cr, Palette::Purple, 10, 384, 5);
    for (int s = 0; s < 5; ++s) {
        // The shift fades from 6 pixels at the top sucker to 1.2 at the lowest. The 5.0 matters:
        // whole-number division would give 0 for each s and move them all equally.
        Style_Ellipse(cr, 112 + 4 * s - 6 * wave * (1 - s / 5.0), 120 + s * 55, 7, 6);
        Style_FillFlat(cr, Palette::Pink, 2);
    }
}

void Paint_Bear(const PaintFrame& f) {
    // Boss 4, a big bear; origin at its feet.
    cairo_t* cr = f.cr;
    const std::string state = f.Arg("state");
    const int picture = Picture(f, 5);
    const double wave = Wave(f, 5);
    const uint32_t colour = StateTint(Palette::Brown, state, picture);
    cairo_save(cr);
    cairo_translate(cr, 128, 224);
    for (const double side : {-1.0, 1.0}) {
        Style_Ellipse(cr, side * 40, -12, 30, 16);
        Style_Fill(cr, Style_Tint(colour, -0.2), -28, 4, 4);
    }
    // The feet are already painted and the body covers their upper parts. Its height breathes by 3
    // pixels.
    Style_Ellipse(cr, 0, -80, 78, 74 + 3 * wave);
    Style_Fill(cr, colour, -154, -6, 5);
    Style_Ellipse(cr, 0, -66, 46, 44);
    Style_FillFlat(cr, Palette::Sand, 0);
    // The ears come before the head, so the head hides their lower inner parts.
    for (const double side : {-1.0, 1.0}) {
        Style_Ellipse(cr, side * 52, -180, 22, 22);
        Style_Fill(cr, colour, -202, -158, 4);
    }
    Style_Ellipse(cr, 0, -156, 62, 50);
    Style_Fill(cr, colour, -206, -106, 5);
    Style_Ellipse(cr, 0, -138, 24, 16);
    Style_FillFlat(cr, Palette::Sand, 3);
    Style_Ellipse(cr, 0, -144, 8, 6);
    Style_FillFlat(cr, Palette::Outline, 0);
    Style_Eyes(cr, 0, -166, 40, 0, 0.3, state == "beaten");
    if (state == "beaten") Stars(cr, 0, -200, 50, picture);
    cairo_restore(cr);
}

void Paint_Paw(const PaintFrame& f) {
    // Neither frame nor state is read here, so each frame shows the same paw. The toes are painted
    // over the pad, 25 pixels apart.
    cairo_t* cr = f.cr;
    Style_Ellipse(cr, 64, 60, 56, 34);
    Style_Fill(cr, Palette::Brown, 26, 94, 4);
    for (int toe = 0; toe < 4; ++toe) {
        Style_Ellipse(cr, 26 + toe * 25, 30, 11, 12);
        Style_Fill(cr, Palette::Brown, 18, 42, 3);
    }
    Style_Ellipse(cr, 64, 66, 24, 18);
    Style_FillFlat(cr, Palette::Pink, 3);
}

void Paint_Alien(const PaintFrame& f) {
    // Boss 5, a flying saucer with its pilot.
    cairo_t* cr = f.cr;
    const std::string state = f.Arg("state");
    const int picture = Picture(f, 5);
    const double wave = Wave(f, 5);
    // The beaten saucer hangs at a fixed slant, though the translate below still bobs it by 4
    // pixels.
    const double tilt = state == "beaten" ? 0.3 : 0.05 * wave;
    cairo_save(cr);
    cairo_translate(cr, 128, 128 + 4 * wave);
    cairo_rotate(cr, tilt);
    // The order builds the depth: dome, then pilot, then hull, whose top edge at -16 covers the
    // pilot's lower end at -6. Only the pilot takes the state's tint.
    Style_Ellipse(cr, 0, -30, 54, 50);
    Style_FillFlat(cr, Palette::Sky, 4, 0.55);
    Style_Ellipse(cr, 0, -34, 26, 28);
    Style_Fill(cr, StateTint(Palette::Grass, state, picture), -62, -6, 4);
    Style_Eyes(cr, 0, -40, 30, 0, 0.2, state == "beaten");
    Style_Ellipse(cr, 0, 18, 118, 34);
    Style_Fill(cr, Palette::Stone, -16, 52, 5);
    for (int light = 0; light < 5; ++light) {
        Style_Ellipse(cr, -80 + light * 40, 24, 9, 7);
        // Neighbouring lights differ and swap with each new picture. An even number of pictures
        // keeps the swap going where the loop restarts.
        Style_FillFlat(cr, (light + picture) % 2 ? Palette::Gold : Palette::Pink, 2);
    }
    if (state == "beaten") Stars(cr, 0, -90, 50, picture);
    cairo_restore(cr);
}

void Paint_Ray(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    // The pulse stays between 0.2 and 1, so the outer beam is 8 to 40 pixels high and never goes
    // out. Both bars are centred on y 32 and run the full 64 pixels, so pieces laid end to end
    // join.
    const double pulse = 0.6 + 0.4 * std::sin(f.Phase() * 2 * kPi);
    cairo_rectangle(cr, 0, 32 - 20 * pulse, 64, 40 * pulse);
    Style_SetColour(cr, Palette::Teal, 0.7);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 32 - 8 * pulse, 64, 16 * pulse);
    Style_SetColour(cr, Palette::White, 0.9);
    cairo_fill(cr);
}

void Paint_Projectile(const PaintFrame& f) {
    // One loop turns the star by a fifth of a circle. A five-pointed star then looks as it did at
    // the start, so the loop closes.
    Style_Star(f.cr, 16, 16, 13, 6, 5, f.Phase() * 2 * kPi / 5);
    Style_Fill(f.cr, Palette::Lava, 3, 29, 2.5);
}

void Paint_Shockwave(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const double t = f.Phase();
    for (int ring = 0; ring < 2; ++ring) {
        // The second ring runs half a loop behind the first: at t = 0 the radii are 20 and 32. A
        // ring has faded to nothing at radius 44, so its jump back to 20 does not show.
        const double r = 20 + 24 * std::fmod(t + ring * 0.5, 1.0);
        // With y pointing down, this range is the upper half of the circle, an arch standing on y
        // 48. The stroke empties the path, so no line joins the two rings.
        cairo_arc(cr, 48, 48, r, kPi, 2 * kPi);
        Style_SetColour(cr, Palette::Sand, 1 - std::fmod(t + ring * 0.5, 1.0));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

void Paint_Aim(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const double r = 20 + 6 * std::sin(f.Phase() * 2 * kPi);
    Style_Ellipse(cr, 32, 32, r, r);
    Style_SetColour(cr, Palette::Red);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2;
        // The four ticks cross the ring, 8 pixels to each side, and move with it as it pulses.
        // Their stroke reuses the ring's colour and width.
        cairo_move_to(cr, 32 + (r - 8) * std::cos(a), 32 + (r - 8) * std::sin(a));
        cairo_line_to(cr, 32 + (r + 8) * std::cos(a), 32 + (r + 8) * std::sin(a));
    }
    cairo_stroke(cr);
}
