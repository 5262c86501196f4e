// The world map: level nodes, the cursor, the sea, the scenery, the water and the torches.
#include <cmath>

#include "Tool/Paint.h"

namespace {
// Draws the world map's pictures with cairo, one frame per call, from the named arguments, frame
// number and phase in a PaintFrame. Paint_MapNode picks a helper by shape and passes the node's
// state down, so the stones, castles and card nodes show locked, cleared and open in a matching
// way. The other painters each draw one picture of their own. Motion comes from sines or shifts
// meant to end a cycle where they began. The pictures are built back to front, so the order of the
// fills decides what covers what.
uint32_t StateColour(const std::string& state) {
    return state == "locked" ? Palette::Stone : state == "cleared" ? Palette::Grass : Palette::Gold;
}

// A round level stone with a mark (a padlock, a star or a dot).
void LevelStone(cairo_t* cr, double x, double y, double s, const std::string& state) {
    // The darker, slightly wider ellipse goes down first and sits a tenth of s lower, so the
    // lighter one drawn over it leaves a rim that reads as the stone's thickness.
    Style_Ellipse(cr, x + s / 2, y + s * 0.62, s * 0.44, s * 0.3);
    Style_Fill(cr, Style_Tint(StateColour(state), -0.25), y + s * 0.32, y + s * 0.92, 3);
    Style_Ellipse(cr, x + s / 2, y + s * 0.52, s * 0.42, s * 0.3);
    Style_Fill(cr, StateColour(state), y + s * 0.22, y + s * 0.82, 3);
    // A state other than "locked" or "cleared" takes the last branch and gets a gold stone with a
    // white dot, matching the fallback in StateColour.
    if (state == "locked") {
        Style_RoundedRect(cr, x + s * 0.38, y + s * 0.48, s * 0.24, s * 0.18, 3);
        Style_FillFlat(cr, Palette::DarkStone, 2);
        // Cairo's y axis points down, so the arc from pi to 2 pi is the upper half circle: the
        // padlock's shackle, standing on the body's top edge at 0.48 s.
        cairo_arc(cr, x + s / 2, y + s * 0.48, s * 0.08, kPi, 2 * kPi);
        Style_SetColour(cr, Palette::Outline);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    } else if (state == "cleared") {
        Style_Star(cr, x + s / 2, y + s * 0.52, s * 0.2, s * 0.09, 5);
        Style_FillFlat(cr, Palette::Gold, 2);
    } else {
        Style_Ellipse(cr, x + s / 2, y + s * 0.52, s * 0.1, s * 0.07);
        Style_FillFlat(cr, Palette::White, 2);
    }
}

// A castle whose flag waves over the frames.
void Castle(cairo_t* cr, double x, double y, double w, double h, const std::string& state, double phase, bool big) {
    const uint32_t wall = state == "locked" ? Palette::Stone : state == "cleared" ? Palette::Sand : Palette::Cream;
    // The final castle has slimmer towers. With w = 100 they are 20 wide and start at 6 and 74; on
    // a normal castle they are 28 wide and start at 6 and 66. Both towers keep the same 6% margin.
    const double towerW = w * (big ? 0.2 : 0.28);
    for (const double tx : {x + w * 0.06, x + w - w * 0.06 - towerW}) {
        Style_RoundedRect(cr, tx, y + h * 0.3, towerW, h * 0.64, 3);
        Style_Fill(cr, wall, y + h * 0.3, y + h * 0.94, 2.5);
        cairo_move_to(cr, tx - 2, y + h * 0.32);
        cairo_line_to(cr, tx + towerW / 2, y + h * 0.1);
        cairo_line_to(cr, tx + towerW + 2, y + h * 0.32);
        cairo_close_path(cr);
        Style_Fill(cr, state == "locked" ? Palette::DarkStone : Palette::Red, y + h * 0.1, y + h * 0.32, 2.5);
    }
    Style_RoundedRect(cr, x + w * 0.22, y + h * 0.42, w * 0.56, h * 0.52, 3);
    Style_Fill(cr, wall, y + h * 0.42, y + h * 0.94, 2.5);
    for (int i = 0; i < (big ? 5 : 3); ++i) {
        // The wall top is split into 9 or 5 equal parts and every second one is filled, starting
        // and ending with a merlon. So 5 merlons need 9 parts and 3 need 5; change the loop count
        // and this divisor together.
        const double bw = w * 0.56 / (big ? 9 : 5);
        cairo_rectangle(cr, x + w * 0.22 + (2 * i) * bw, y + h * 0.36, bw, h * 0.08);
    }
    Style_FillFlat(cr, wall, 2);
    // The door's arc runs from left to right over the top, the two lines go down to the wall's
    // foot at 0.94 h, and closing the path draws the left side.
    cairo_arc(cr, x + w / 2, y + h * 0.78, w * 0.08, kPi, 2 * kPi);
    cairo_line_to(cr, x + w / 2 + w * 0.08, y + h * 0.94);
    cairo_line_to(cr, x + w / 2 - w * 0.08, y + h * 0.94);
    cairo_close_path(cr);
    Style_FillFlat(cr, Palette::DarkBrown, 2);
    // The flag on the middle pole.
    const double px = x + w / 2, top = y + h * 0.04;
    cairo_move_to(cr, px, y + h * 0.42);
    cairo_line_to(cr, px, top);
    Style_SetColour(cr, Palette::Outline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // One full sine per unit of phase, so the flag has the same form at phase 0 and 1. The two
    // edges add and subtract the wave at their control points, while the pole end stays fixed.
    const double wave = std::sin(phase * 2 * kPi) * h * 0.03;
    cairo_move_to(cr, px, top);
    cairo_curve_to(cr, px + w * 0.08, top - wave, px + w * 0.12, top + wave + h * 0.04, px + w * 0.2, top + h * 0.04);
    cairo_line_to(cr, px + w * 0.2, top + h * 0.14);
    cairo_curve_to(cr, px + w * 0.12, top + h * 0.14 + wave, px + w * 0.08, top + h * 0.1 - wave, px, top + h * 0.12);
    cairo_close_path(cr);
    Style_FillFlat(cr, state == "locked" ? Palette::Grey : state == "cleared" ? Palette::Grass : Palette::Gold, 2);
}

// A bonus stage: a card tent whose picture K shows which bonus it is.
void MemoryNode(cairo_t* cr, double w, double h, int frame, const std::string& state) {
    // The stone takes the bottom 64 pixels of the picture, and the card uses the space above it.
    const double top = h - 64;
    // A cleared stage is passed on as "open", so its stone stays gold with a dot and never shows
    // the star.
    LevelStone(cr, 0, top, 64, state == "locked" ? "locked" : "open");
    // Only an open node moves, and only from frame 1 on; frame 0 is the card at rest. The bob
    // repeats every 20 frames: frame 5 gives +6, which is down, and frame 15 gives -6, which is
    // up.
    const double lift = state == "open" && frame > 0 ? 6 * std::sin(frame * 2 * kPi / 20) : 0;
    const double cx = w / 2, cardY = top - 34 + lift;
    cairo_save(cr);
    // The origin moves into the card so that it tilts about a point near its middle. The rectangle
    // from -24 to 22 then covers cardY to cardY + 46, the same range the fill below uses.
    cairo_translate(cr, cx, cardY + 24);
    cairo_rotate(cr, state == "open" && frame > 0 ? 0.15 * std::sin(frame * 2 * kPi / 20) : 0);
    Style_RoundedRect(cr, -16, -24, 32, 46, 5);
    // Cairo stores path points already transformed, so the card stays tilted after the restore,
    // while the fill works in plain picture coordinates where cardY is valid.
    cairo_restore(cr);
    Style_Fill(cr, state == "locked" ? Palette::Stone : Palette::Purple, cardY, cardY + 46, 2.5);
    Style_Font(cr, Face::Text, 18);
    // For a locked node the frame is not a moment in time but the number to print: frame 3 shows
    // "3", and frame 0 shows "?".
    const std::string mark = state == "locked" && frame > 0 ? std::to_string(frame) : "?";
    Style_Text(cr, mark, cx, cardY + 23, Palette::White, Palette::Outline, 2);
}
} // namespace

// Chooses the drawing by the shape argument; a shape not listed here draws nothing. Stones are
// sized by the width alone, while the items laid on them are placed by the height, so those
// pictures line up when they are square.
void Paint_MapNode(const PaintFrame& f) {
    const std::string shape = f.Arg("shape"), state = f.Arg("state");
    const double w = f.width, h = f.height;
    if (shape == "level") {
        LevelStone(f.cr, 0, 0, w, state);
    } else if (shape == "castle" || shape == "final") {
        Castle(f.cr, 0, 0, w, h, state, f.Phase(), shape == "final");
    } else if (shape == "memory") {
        // The raw frame goes in instead of the phase, because MemoryNode also uses it as the
        // number on a locked card.
        MemoryNode(f.cr, w, h, f.frame, state);
    } else if (shape == "memoryok") {
        // The state argument is ignored here and for the inventory node: the first always lies on
        // a cleared stone, the second on an open one.
        LevelStone(f.cr, 0, 0, w, "cleared");
        Style_RoundedRect(f.cr, w / 2 - 10, h * 0.16, 20, 28, 4);
        Style_Fill(f.cr, Palette::Purple, h * 0.16, h * 0.16 + 28, 2);
    } else if (shape == "inventory") {
        LevelStone(f.cr, 0, 0, w, "open");
        Style_RoundedRect(f.cr, w * 0.3, h * 0.22, w * 0.4, h * 0.32, 6);
        Style_Fill(f.cr, Palette::Brown, h * 0.22, h * 0.54, 2.5);
        cairo_rectangle(f.cr, w * 0.3, h * 0.34, w * 0.4, h * 0.05);
        Style_FillFlat(f.cr, Palette::Gold, 1.5);
    }
}

void Paint_MapCursor(const PaintFrame& f) {
    // A bobbing arrow over the node, in the character's colour.
    const double bob = 3 * std::sin(f.frame * 2 * kPi / f.frames);
    const uint32_t colour = f.IntArg("character", 0) ? Palette::Pink : Palette::Red;
    cairo_t* cr = f.cr;
    Style_RoundedRect(cr, 7, 4, 50, 57, 12);
    Style_SetColour(cr, Palette::White, 0.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 52 + bob);
    cairo_line_to(cr, 14, 26 + bob);
    cairo_line_to(cr, 24, 26 + bob);
    cairo_line_to(cr, 24, 8 + bob);
    cairo_line_to(cr, 40, 8 + bob);
    cairo_line_to(cr, 40, 26 + bob);
    cairo_line_to(cr, 50, 26 + bob);
    cairo_close_path(cr);
    // The fill's range moves with the bob, so the shading stays fixed to the arrow instead of
    // sliding over it.
    Style_Fill(cr, colour, 8 + bob, 52 + bob, 3);
    Style_Shine(cr, 20, 8 + bob, 24, 24);
}

void Paint_MapSea(const PaintFrame& f) {
    // The sea under the map: a calm blue with wavelets drifting across, tiling on all sides.
    cairo_t* cr = f.cr;
    Style_SetColour(cr, Palette::DeepSky);
    cairo_paint(cr);
    // One cycle moves the waves by exactly 64 pixels, the distance between neighbours, so the end
    // of the cycle matches its start.
    const double shift = f.Phase() * 64;
    for (int row = 0; row < 2; ++row)
        for (int k = -1; k < 2; ++k) {
            // Copies on both sides fill the edges. At phase 0.75 row 0 has waves at 0, 64 and 128:
            // the left edge shows the right half of one and the right edge of a 64-pixel tile
            // shows the left half of the next.
            const double x = 16 + row * 32 + shift + k * 64, y = 16 + row * 32;
            cairo_move_to(cr, x - 10, y);
            cairo_curve_to(cr, x - 5, y - 5, x + 5, y - 5, x + 10, y);
        }
    Style_SetColour(cr, Palette::White, 0.5);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Paint_MapScenery(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const std::string kind = f.Arg("kind");
    const double w = f.width, h = f.height, phase = f.Phase();
    // Shared by all the kinds except the windmill; it runs between -1 and 1 and is 0 at the start
    // and the end of a cycle.
    const double sway = std::sin(phase * 2 * kPi);
    if (kind == "flowers") {
        for (int i = 0; i < 3; ++i) {
            const double x = 12 + i * 20, y = 40 + (i % 2) * 10;
            cairo_move_to(cr, x, h - 4);
            // Only the top of the stem moves, by up to 3 pixels, and the blossom uses the same
            // offset so that it stays attached.
            cairo_line_to(cr, x + sway * 3, y);
            Style_SetColour(cr, Palette::DarkGrass);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            Style_Star(cr, x + sway * 3, y, 9, 5, 5, phase + i);
            Style_FillFlat(cr, i == 1 ? Palette::Pink : Palette::Gold, 2);
        }
    } else if (kind == "windmill") {
        Paint_Ground(cr, h - 16, w, h, Palette::Grass);
        cairo_move_to(cr, 70, h - 14);
        cairo_line_to(cr, 78, 34);
        cairo_line_to(cr, 94, 34);
        cairo_line_to(cr, 102, h - 14);
        cairo_close_path(cr);
        Style_Fill(cr, Palette::Cream, 34, h - 14, 2.5);
        for (int b = 0; b < 4; ++b) {
            // The sails make only a quarter turn per cycle. The four are alike and 90 degrees
            // apart, so each ends where the next one began and the loop shows no jump.
            const double a = phase * kPi / 2 + b * kPi / 2;
            cairo_save(cr);
            // The hub at (86, 34) is the middle of the tower's top edge, which runs from 78 to 94;
            // move both together.
            cairo_translate(cr, 86, 34);
            cairo_rotate(cr, a);
            cairo_rectangle(cr, 0, -5, 30, 10);
            cairo_restore(cr);
            Style_FillFlat(cr, Palette::Red, 2);
        }
    } else if (kind == "trees") {
        for (int i = 0; i < 3; ++i) {
            const double x = 30 + i * 50, top = 20 + (i % 2) * 14;
            cairo_rectangle(cr, x - 4, h - 40, 8, 30);
            Style_FillFlat(cr, Palette::Brown, 2);
            // The crown sways while the trunk stands still. Its centre at top + 22 and half height
            // of 26 give the range top - 4 to top + 48 that the fill uses.
            Style_Ellipse(cr, x + sway * 2, top + 22, 22, 26);
            Style_Fill(cr, Palette::Grass, top - 4, top + 48, 2.5);
        }
    } else if (kind == "dunes") {
        for (int i = 0; i < 2; ++i) {
            cairo_move_to(cr, 0, h - 6);
            cairo_curve_to(cr, 40 + i * 30, h - 50 + i * 14, 90 + i * 20, h - 50 + i * 14, w, h - 6);
            cairo_close_path(cr);
            // The first dune is the darker one behind; the second has its control points further
            // right and 14 pixels lower, so the back ridge shows above it.
            Style_Fill(cr, i ? Palette::Sand : Style_Tint(Palette::Sand, -0.15), h - 50, h - 6, 2.5);
        }
        Style_Ellipse(cr, 120, 24, 12, 12);
        // The absolute value makes the sun pulse twice per cycle, between 0.6 and 1.0.
        Style_FillFlat(cr, Palette::Gold, 2, 0.6 + 0.4 * std::fabs(sway));
    } else {
        // Any other kind, including an empty one, ends up here as a volcano.
        cairo_move_to(cr, 20, h - 6);
        cairo_line_to(cr, 66, 30);
        cairo_line_to(cr, 94, 30);
        cairo_line_to(cr, 140, h - 6);
        cairo_close_path(cr);
        Style_Fill(cr, Palette::DarkStone, 30, h - 6, 2.5);
        cairo_move_to(cr, 66, 30);
        cairo_line_to(cr, 80, 50);
        cairo_line_to(cr, 94, 30);
        Style_FillFlat(cr, Palette::Lava, 2);
        for (int i = 0; i < 3; ++i) {
            // The three puffs are a third of a cycle apart. At phase 0.5 t is 0.5, 0.83 and 0.17,
            // so there is always smoke at different heights.
            const double t = std::fmod(phase + i / 3.0, 1.0);
            // A puff rises 24 pixels and doubles its radius as t grows. The factor i - 1 makes the
            // outer puffs sway in opposite directions and keeps the middle one straight.
            Style_Ellipse(cr, 80 + sway * 6 * (i - 1), 26 - t * 24, 6 + t * 6, 6 + t * 6);
            // The strength falls to 0 as t nears 1, which hides the jump when the puff starts
            // again at the crater.
            Style_FillFlat(cr, Palette::LightGrey, 0, 0.8 * (1 - t));
        }
    }
}

void Paint_MapWater(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const std::string part = f.Arg("part");
    const double shift = f.Phase() * 64;
    // The surface tile leaves its first 20 pixels free of water, so the foam has room to rise
    // above the edge; the other parts fill the whole 64 pixels.
    const double top = part == "top" ? 20 : 0;
    cairo_rectangle(cr, 0, top, 64, 64 - top);
    Style_SetColour(cr, part == "bottom" ? Style_Tint(Palette::Water, -0.2) : Palette::Water);
    cairo_fill(cr);
    if (part == "top") {
        cairo_move_to(cr, 0, top);
        for (int k = -1; k <= 2; ++k) {
            // The crests repeat every 32 pixels, so the shift can be wrapped to that length
            // unseen: at phase 0.75 the shift of 48 becomes 16.
            const double x = k * 32 + std::fmod(shift, 32.0);
            cairo_curve_to(cr, x + 8, top - 6, x + 24, top - 6, x + 32, top);
        }
        cairo_line_to(cr, 64, top + 4);
        cairo_line_to(cr, 0, top + 4);
        cairo_close_path(cr);
        Style_SetColour(cr, Palette::White, 0.8);
        cairo_fill(cr);
    }
    if (part != "plain") {
        for (int k = -1; k < 2; ++k) {
            // As in the sea, copies 64 pixels apart carry a glint over the tile's edge. With a
            // shift of 40 the one at 60 is cut at the right, and the one at -4 shows the rest at
            // the left.
            const double x = 20 + shift + k * 64;
            cairo_move_to(cr, x - 8, 44);
            cairo_line_to(cr, x + 8, 44);
        }
        Style_SetColour(cr, Palette::White, 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void Paint_Torch(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    cairo_rectangle(cr, 28, 34, 8, 28);
    Style_Fill(cr, Palette::Brown, 34, 62, 2);
    Style_RoundedRect(cr, 22, 28, 20, 8, 3);
    Style_Fill(cr, Palette::DarkStone, 28, 36, 2);
    // Three whole flickers per cycle; a whole number is needed for the loop to close. Only the
    // flame's tip moves, between y = 1 and 7, while its base stays on the holder at 28.
    const double flicker = std::sin(f.Phase() * 2 * kPi * 3) * 3;
    cairo_move_to(cr, 32, 4 + flicker);
    cairo_curve_to(cr, 44, 16, 42, 28, 32, 28);
    cairo_curve_to(cr, 22, 28, 20, 16, 32, 4 + flicker);
    Style_Fill(cr, Palette::Orange, 4, 28, 2);
    Style_Ellipse(cr, 32, 21, 4, 6);
    Style_FillFlat(cr, Palette::Gold, 0);
}

void Paint_MapTiles(const PaintFrame& f) {
    // The map's decorations on a 64-pixel grid: bushes, rocks, trees and flowers in turn.
    cairo_t* cr = f.cr;
    // Only whole cells count: a width of 200 gives 3 columns and leaves the last 8 pixels empty.
    const int columns = f.width / 64, rows = f.height / 64;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const double x = c * 64, y = r * 64;
            // Cells are numbered in reading order, so the kind in a cell depends on the column
            // count. With 5 columns the second row starts at 5 % 4 = 1, a rock; with 4 every row
            // starts with a bush.
            switch ((r * columns + c) % 4) {
            case 0:
                Style_Ellipse(cr, x + 32, y + 40, 22, 18);
                Style_Fill(cr, Palette::Grass, y + 22, y + 58, 2.5);
                break;
            case 1:
                Style_Ellipse(cr, x + 32, y + 44, 20, 14);
                Style_Fill(cr, Palette::Stone, y + 30, y + 58, 2.5);
                break;
            case 2:
                cairo_rectangle(cr, x + 28, y + 30, 8, 26);
                Style_FillFlat(cr, Palette::Brown, 2);
                Style_Ellipse(cr, x + 32, y + 24, 18, 18);
                Style_Fill(cr, Palette::DarkGrass, y + 6, y + 42, 2.5);
                break;
            default:
                Style_Star(cr, x + 32, y + 36, 10, 5, 5);
                Style_FillFlat(cr, Palette::Pink, 2);
            }
        }
}
