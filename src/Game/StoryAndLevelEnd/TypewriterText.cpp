// scr_text and the box it opens, `oWriteText`: Create counts the open boxes into its depth (the
// newest in front), Draw types `spd` more characters a frame and draws the band and the text.
#include "Game/StoryAndLevelEnd/TypewriterText.h"

#include "Game/StoryAndLevelEnd/Transition.h"

namespace game {
using namespace transition;

namespace {
constexpr int kAlignTop = 0; // fa_top
constexpr double kBandAlpha = 0.6;

// The line distance of a box: its font size and a half.
Value LineDistance(const Value& size) {
    return size + size / 2;
}
} // namespace

Value scr_text(const Value& page, Real speed, Real atX, Real atY) {
    GAME_SCRIPT_FRAME(scr_text);
    const Target box = Of(fn::instance_create(atX, atY, obj::oWriteText));
    box[padding] = 0;
    box[maxLength] = global[view_wview][0] - 2 * box[padding];
    box[text] = page;
    box[spd] = speed;
    box[textLength] = fn::string_length(box[text]);
    box[fontSize] = fn::font_get_size(fnt::fSmall);
    fn::draw_set_font(fnt::fSmall);
    box[boxWidth] = global[view_wview][0];
    box[boxHeight] = fn::string_height_ext(box[text], LineDistance(box[fontSize]), box[maxLength]) + 2 * box[padding];
    return 0;
}
GAME_SCRIPT_ENTRY(scr_text)

GAME_EVENT(oWriteText, Create_0) {
    self[time] = 0;
    self[print] = "";
    self[depth] = self[depth] - fn::instance_number(obj::oWriteText);
}

GAME_EVENT(oWriteText, Draw_0) {
    if (self[time] < self[textLength]) {
        self[time] += self[spd];
        self[print] = fn::string_copy(self[text], 0, self[time]);
    }
    fn::draw_set_font(fnt::fSmall);
    fn::draw_set_colour(kBlack);
    fn::draw_set_alpha(kBandAlpha);
    fn::draw_rectangle(0, self[y], self[x] + self[boxWidth], self[y] + self[boxHeight], false);
    fn::draw_set_colour(kWhite);
    fn::draw_set_alpha(1);
    fn::draw_set_halign(kAlignCenter);
    fn::draw_set_valign(kAlignTop);
    fn::draw_text_ext(self[x] + self[padding], self[y] + self[padding], self[print], LineDistance(self[fontSize]),
                      self[maxLength]);
    fn::draw_set_alpha(1);
}

} // namespace game
