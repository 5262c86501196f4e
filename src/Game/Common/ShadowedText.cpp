/*
 * Draws text twice, shadow first so that the white text covers it, in whatever font and alignment
 * were set beforehand.
 */
#include "Game/Common/ShadowedText.h"

namespace game {

void SetFloatingTextFont() {
    fn::draw_set_font(fnt::fItens);
    fn::draw_set_valign(fa_middle);
    fn::draw_set_halign(fa_center);
}

void DrawShadowedText(const Value& x, const Value& y, const Value& text, const Value& alpha) {
    constexpr int kShadowOffset = 3;
    constexpr double kShadowOpacity = 0.3;
    // At alpha 0.5 the shadow gets 0.15.
    fn::draw_set_alpha(alpha * kShadowOpacity);
    fn::draw_set_colour(c_black);
    fn::draw_text(x + kShadowOffset, y + kShadowOffset, text);
    fn::draw_set_alpha(alpha);
    fn::draw_set_colour(c_white);
    fn::draw_text(x, y, text);
}

} // namespace game
