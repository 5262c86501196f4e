// Story pictures, the transition square, the credits, the help pages and the level-won banner.
#include <algorithm>
#include <cmath>

#include "Tool/Paint.h"

namespace {
// Paints whole pictures by stacking layers from back to front: sky, then ground or sea, then
// figures and decorations. Paint_Story chooses the layers by scene name and borrows Paint_Hero,
// and through Freed the boss painters, for its figures. It and Paint_Banner divide the frame
// number so that one drawing is held for several frames, whereas Paint_Transition changes on each
// frame. Paint_Credits and Paint_Help use the frame number to pick a page of text, then move a y
// position down as they set each line. The sizes and positions are mostly fixed numbers or
// fractions of the frame.
void Sky(cairo_t* cr, double w, double h, uint32_t top, uint32_t bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    const auto stop = [g](double at, uint32_t c) {
        // Splits 0xRRGGBB into cairo's 0 to 1 channels: 0xF5C9A0 gives 245, 201 and 160, each
        // divided by 255.
        cairo_pattern_add_color_stop_rgb(g, at, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0);
    };
    stop(0, top);
    stop(1, bottom);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    // cairo_set_source keeps its own reference, so this gives up only the one from creation;
    // without it each sky would leak a pattern.
    cairo_pattern_destroy(g);
}

// The four ellipses sit at -0.75, -0.25, 0.25 and 0.75 of s from x, close enough to overlap, with
// every second one raised.
void Cloud(cairo_t* cr, double x, double y, double s, uint32_t colour) {
    for (int i = 0; i < 4; ++i) Style_Ellipse(cr, x + (i - 1.5) * s * 0.5, y - (i % 2) * s * 0.25, s * 0.45, s * 0.35);
    Style_FillFlat(cr, colour, 0, 0.95);
}

// y is the waterline and all lengths scale with w. The hill's curve peaks 0.1875w above y, higher
// than the trunk's foot at 0.16w, so the palm does not float.
void Island(cairo_t* cr, double cx, double y, double w) {
    cairo_move_to(cr, cx - w / 2, y);
    cairo_curve_to(cr, cx - w / 3, y - w * 0.25, cx + w / 3, y - w * 0.25, cx + w / 2, y);
    cairo_close_path(cr);
    Style_Fill(cr, Palette::Grass, y - w * 0.2, y, 4);
    cairo_rectangle(cr, cx + w * 0.1, y - w * 0.36, w * 0.04, w * 0.2);
    Style_FillFlat(cr, Palette::Brown, 3);
    Style_Ellipse(cr, cx + w * 0.12, y - w * 0.38, w * 0.12, w * 0.06);
    Style_Fill(cr, Palette::DarkGrass, y - w * 0.44, y - w * 0.32, 3);
}

void Sea(cairo_t* cr, double w, double h, double y, double phase) {
    cairo_rectangle(cr, 0, y, w, h - y);
    Style_Fill(cr, Palette::Water, y, h, 0);
    for (int i = 0; i < 12; ++i) {
        // Waves leaving on the right come back on the left. The 40 extra and the shift of 20 put
        // the jump outside the picture, since a wave reaches only 14 to each side. The remainder
        // by 3 spreads them over rows 14, 36 and 58 below y.
        const double x = std::fmod(i * 67 + phase * 60, w + 40) - 20, wy = y + 14 + (i % 3) * 22;
        cairo_move_to(cr, x - 14, wy);
        cairo_curve_to(cr, x - 6, wy - 6, x + 6, wy - 6, x + 14, wy);
    }
    Style_SetColour(cr, Palette::White, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A boss freed and friendly again: it stands beside the cheering hero, drawn by its own painter
// (at rest, scaled into the scene).
void Freed(const PaintFrame& f, int boss, int picture) {
    cairo_t* cr = f.cr;
    const double w = f.width, h = f.height;
    Sky(cr, w, h, Palette::Sky, Palette::Cream);
    Paint_Ground(cr, h * 0.78, w, h, Palette::Grass);
    Pose hero;
    hero.cheer = picture % 2 == 0;
    Paint_Hero(cr, w * 0.3, h * 0.84, 150, 0, 0, hero);
    struct Boss {
        Painter paint;
        int width, height;
        double scale, footX, footY; // the boss's own feet in its picture
    };
    const Boss bosses[] = {{Paint_Frog, 172, 172, 1.2, 86, 143},
                           {Paint_Eagle, 280, 280, 0.9, 140, 230},
                           {Paint_Octopus, 464, 559, 0.5, 232, 530},
                           {Paint_Bear, 256, 256, 1.0, 128, 224}};
    // Bosses count from 1 in the order of the table. Numbers outside 1 to 4 take the nearest end,
    // so 0 gives the first and 9 the last.
    const Boss& b = bosses[std::clamp(boss, 1, 4) - 1];
    // A fresh record that is given only a state, so the scene's own arguments do not reach the
    // boss painter.
    ManifestRecord rest(f.args.File(), f.args.Line(), f.name);
    rest.Add("state", "idle", true);
    cairo_save(cr);
    // Puts the boss's feet at 0.66w, 0.86h. The foot point is multiplied by the scale because the
    // move comes before the scaling: for the third boss 232 and 530 become 116 and 265.
    cairo_translate(cr, w * 0.66 - b.footX * b.scale, h * 0.86 - b.footY * b.scale);
    cairo_scale(cr, b.scale, b.scale);
    // The boss receives its own picture size, not the scene's, as its foot point and scale are
    // given for that size.
    b.paint(PaintFrame{f.game, cr, b.width, b.height, 0, 1, f.name, rest, nullptr});
    cairo_restore(cr);
    for (int i = 0; i < 5; ++i) {
        // Adding the picture number swaps the high and low stars at each new picture.
        Style_Star(cr, 80 + i * 130, 50 + ((i + picture) % 2) * 20, 14, 6, 5);
        Style_FillFlat(cr, Palette::Gold, 2);
    }
}
} // namespace

void Paint_Story(const PaintFrame& f) {
    cairo_t* cr = f.cr;
    const std::string scene = f.Arg("scene");
    const double w = f.width, h = f.height;
    const int picture = f.frame / 15; // four pictures in a 60-frame loop, two in 30
    const double phase = picture / 4.0;
    Style_RoundedRect(cr, 0, 0, w, h, 24);
    // Keeps the scene inside the rounded card, as the layers below fill plain rectangles out to
    // the corners.
    cairo_clip(cr);
    if (scene == "island" || scene == "departure" || scene == "sunset" || scene == "special") {
        const bool evening = scene == "sunset";
        Sky(cr, w, h, evening ? Palette::Orange : Palette::Sky, evening ? Palette::Pink : Palette::Cream);
        Style_Ellipse(cr, w * 0.8, h * 0.25, 40, 40);
        Style_FillFlat(cr, Palette::Gold, 0);
        Cloud(cr, 120 + picture * 20, 70, 90, Palette::White);
        Cloud(cr, 470 - picture * 14, 110, 70, Palette::White);
        Sea(cr, w, h, h * 0.68, phase);
        Island(cr, w * 0.4, h * 0.72, 300);
        Pose pose;
        pose.cheer = scene == "special" && picture % 2 == 0;
        // In the departure scene the legs change over with each picture while the hero moves 24 to
        // the right, which reads as steps.
        pose.legSwing = scene == "departure" ? (picture % 2 ? 0.6 : -0.6) : 0;
        Paint_Hero(cr, w * 0.36 + (scene == "departure" ? picture * 24 : 0), h * 0.64, 110, 0, 0, pose);
        if (scene == "special" || scene == "sunset") {
            // The friend copies the hero's pose, so both cheer on the same pictures.
            Pose friendPose = pose;
            Paint_Hero(cr, w * 0.5, h * 0.64, 100, 1, 0, friendPose);
        }
    } else if (scene == "storm" || scene == "captured") {
        Sky(cr, w, h, Palette::Night, Palette::DarkStone);
        Cloud(cr, 180, 80, 160, Palette::Grey);
        Cloud(cr, 470, 60, 180, Palette::Grey);
        // The bolt shows only on even pictures, which makes it flash.
        if (picture % 2 == 0) {
            cairo_move_to(cr, 330, 90);
            cairo_line_to(cr, 300, 170);
            cairo_line_to(cr, 330, 170);
            cairo_line_to(cr, 300, 250);
            Style_SetColour(cr, Palette::Gold);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        }
        Sea(cr, w, h, h * 0.72, phase);
        Island(cr, w * 0.5, h * 0.76, 260);
        Pose pose;
        pose.sad = true;
        Paint_Hero(cr, w * 0.45, h * 0.68, 100, 0, 0, pose);
        if (scene == "captured") {
            // The friend carried off in a cage under the storm.
            const double cx = w * 0.75, cy = 150 + picture * 6;
            Paint_Hero(cr, cx, cy + 40, 70, 1, 0, Pose{});
            // The bars come after the friend so that they lie in front. They stand 20 apart from
            // cx - 40 to cx + 40, and one stroke draws all five.
            for (int bar = 0; bar < 5; ++bar) {
                cairo_move_to(cr, cx - 40 + bar * 20, cy - 40);
                cairo_line_to(cr, cx - 40 + bar * 20, cy + 44);
            }
            Style_SetColour(cr, Palette::Outline);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        }
    } else if (scene.rfind("freed", 0) == 0) {
        // Skips the five letters of "freed" and reads the number: "freed3" gives boss 3. Without
        // digits atoi returns 0, which Freed clamps to the first boss.
        Freed(f, std::atoi(scene.c_str() + 5), picture);
    } else {
        // The reunion and the party: everyone together, confetti falling.
        Sky(cr, w, h, Palette::Purple, Palette::Pink);
        Paint_Ground(cr, h * 0.8, w, h, Palette::Grass);
        for (int c = 0; c < 3; ++c) {
            Pose pose;
            // Adding c makes neighbours cheer in turn, not all together.
            pose.cheer = (picture + c) % 2 == 0;
            Paint_Hero(cr, w * (0.3 + c * 0.2), h * 0.86, 130 - c * 10, c, 0, pose);
        }
        Random random = f.Rand(picture);
        const uint32_t confetti[] = {Palette::Gold, Palette::Sky, Palette::Red, Palette::Grass, Palette::White};
        for (int i = 0; i < 60; ++i) {
            cairo_save(cr);
            cairo_translate(cr, random.Real(0, w), random.Real(0, h * 0.7));
            cairo_rotate(cr, random.Real(0, kPi));
            cairo_rectangle(cr, -5, -3, 10, 6);
            // The path already holds the turned rectangle, and cairo_restore does not undo paths,
            // so each piece keeps its angle while the next starts from the plain transform.
            cairo_restore(cr);
            Style_SetColour(cr, confetti[i % 5]);
            cairo_fill(cr);
        }
    }
    // The clip has to go before the border is stroked, or it would cut into the border's outer
    // edge. This also drops any clip the caller had set.
    cairo_reset_clip(cr);
    Style_RoundedRect(cr, 2, 2, w - 4, h - 4, 24);
    Style_SetColour(cr, Palette::Outline);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void Paint_Transition(const PaintFrame& f) {
    // A square that grows from a dot to the full cell over the ten frames.
    const double s = 64.0 * (f.frame + 1) / f.frames;
    // Centred on (32, 32). With ten frames the side goes from 6.4 to 64; the added 1 lets the last
    // frame reach the full cell.
    Style_RoundedRect(f.cr, 32 - s / 2, 32 - s / 2, s, s, s * 0.15);
    Style_SetColour(f.cr, Palette::Night);
    cairo_fill(f.cr);
}

void Paint_Credits(const PaintFrame& f) {
    // The whole credits text as one picture: a title, then roles and who filled them.
    cairo_t* cr = f.cr;
    // The frame number selects the page. The page must have at least one line, because the first
    // is taken as the title.
    const std::vector<std::string>& lines = f.TextPage("credits.txt", f.frame);
    Style_Font(cr, Face::Title, 72);
    Style_Text(cr, lines[0], f.width / 2.0, 70, Palette::Gold, Palette::Outline, 5);
    double y = 170;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // A line starting with "= " is a role heading; the two marks are cut off before drawing.
        // The larger gap above it separates the groups: a heading right after the title sits at
        // 194, its first name at 238 and the next at 276.
        if (line.rfind("= ", 0) == 0) {
            y += 24;
            Style_Font(cr, Face::Text, 30);
            Style_Text(cr, line.substr(2), f.width / 2.0, y, Palette::Gold, Palette::Outline, 3);
            y += 44;
        } else {
            Style_Font(cr, Face::Text, 26);
            Style_Text(cr, line, f.width / 2.0, y, Palette::White, Palette::Outline, 3);
            y += 38;
        }
    }
}

void Paint_Help(const PaintFrame& f) {
    // A help page: a board with a title; "key | meaning" rows become a table of controls.
    cairo_t* cr = f.cr;
    const double w = f.width, h = f.height;
    const std::vector<std::string>& lines = f.TextPage("help.txt", f.frame);
    Style_RoundedRect(cr, 60, 40, w - 120, h - 80, 30);
    Style_Fill(cr, Palette::Cream, 40, h - 40, 6);
    Style_RoundedRect(cr, 60, 40, w - 120, 80, 30);
    cairo_save(cr);
    // Clipping uses up the strip's path, so the full board shape can be laid down anew and
    // coloured only in its top 80. The title bar thus follows the board's rounded corners, and the
    // restore lifts the clip for the text.
    cairo_clip(cr);
    Style_RoundedRect(cr, 60, 40, w - 120, h - 80, 30);
    Style_Fill(cr, Palette::Olive, 40, 120, 0);
    cairo_restore(cr);
    Style_Font(cr, Face::Title, 44);
    Style_Text(cr, lines[0], w / 2, 80, Palette::White, Palette::Outline, 4);
    double y = 168;
    const double right = w - 100;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const size_t bar = line.find(" | ");
        // The font has to be set before any width is measured, since both the key's box and the
        // wrapping depend on it.
        Style_Font(cr, Face::Text, 20);
        double x = 100;
        std::string body = line;
        if (bar != std::string::npos) {
            const std::string key = line.substr(0, bar);
            // The 24 extra leaves 12 on each side of the key, which is why its text starts at 112
            // in a box at 100.
            const double keyWidth = Style_TextWidth(cr, key) + 24;
            Style_RoundedRect(cr, 100, y - 26, keyWidth, 36, 10);
            Style_Fill(cr, Palette::Gold, y - 26, y + 10, 3);
            Style_TextAt(cr, key, 112, y, Palette::Ink, Palette::Gold, 0);
            // Wrapped rows reuse this x, so they line up under the meaning and not under the key:
            // a key 50 wide gives a 74 box and text from 194.
            x += keyWidth + 20;
            body = line.substr(bar + 3);
        }
        // Words wrap at the board's right edge.
        std::string row;
        size_t start = 0;
        // The test includes the end so that an empty line still makes one pass; it draws an empty
        // row and leaves a gap of 44. After the last word start is one past the size, which ends
        // the loop.
        while (start <= body.size()) {
            size_t end = body.find(' ', start);
            if (end == std::string::npos) end = body.size();
            const std::string word = body.substr(start, end - start);
            const std::string wider = row.empty() ? word : row + " " + word;
            // The check for an empty row lets a word wider than the board stand on a row of its
            // own instead of pushing out a blank row first.
            if (!row.empty() && x + Style_TextWidth(cr, wider) > right) {
                Style_TextAt(cr, row, x, y, Palette::Ink, Palette::Cream, 0);
                y += 27;
                row = word;
            } else {
                row = wider;
            }
            start = end + 1;
        }
        // The loop draws a row only when the next word does not fit, so the last row is still
        // waiting here.
        Style_TextAt(cr, row, x, y, Palette::Ink, Palette::Cream, 0);
        y += 44;
    }
    Style_Font(cr, Face::Text, 18);
    // The pages take unequal shares of the frames: 0 and 1 show page 1, 2 to 5 page 2, and 6 and 7
    // page 3.
    const int page = f.frame / 2 == 0 ? 1 : f.frame / 2 == 3 ? 3 : 2;
    Style_Text(cr, std::to_string(page) + " / 3", w - 130, 80, Palette::Cream, Palette::Olive, 0);
}

void Paint_Banner(const PaintFrame& f) {
    // The level-won banner: a ribbon whose label pulses; 12 pictures over 60 frames.
    cairo_t* cr = f.cr;
    const double w = f.width;
    const int picture = f.frame / 5;
    // The sine closes after 12 pictures, so the loop joins without a jump. The label's size swings
    // between 53.2 and 58.8.
    const double pulse = 1 + 0.05 * std::sin(picture * 2 * kPi / 12);
    // Side mirrors one ribbon tail to both ends; the point at 262, inside the corners at 284, cuts
    // the notch. The tails come first so that the ribbon lies over them.
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, w / 2 + side * 230, 50);
        cairo_line_to(cr, w / 2 + side * 284, 50);
        cairo_line_to(cr, w / 2 + side * 262, 84);
        cairo_line_to(cr, w / 2 + side * 284, 118);
        cairo_line_to(cr, w / 2 + side * 230, 118);
        cairo_close_path(cr);
        Style_Fill(cr, Style_Tint(Palette::Red, -0.25), 50, 118, 4);
    }
    Style_RoundedRect(cr, 50, 30, w - 100, 90, 20);
    Style_Fill(cr, Palette::Red, 30, 120, 5);
    Style_Font(cr, Face::Title, 56 * pulse);
    Style_Text(cr, f.Label(), w / 2, 74, Palette::Gold, Palette::Outline, 5);
    for (int i = 0; i < 3; ++i) {
        // The middle star sits 6 higher than its neighbours, at 14 against 20.
        Style_Star(cr, w / 2 + (i - 1) * 60, 16 + (i == 1 ? -2 : 4), 14, 6, 5, picture * 0.2);
        Style_FillFlat(cr, Palette::Gold, 2.5);
    }
}
