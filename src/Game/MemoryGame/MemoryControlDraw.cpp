// oMemoryGameControl's Draw, above the cards: the attempts left near the bottom, the title bar with
// the stage's name, and the highlight over the chosen card while the player may choose. A language
// other than the two draws the bar alone.
#include "Game/Common/Language.h"
#include "Game/Face/Face.h"

namespace game {

namespace {
constexpr int kShadow = 3, kAttemptsFromBottom = 50, kBarHeight = 70, kTitleY = 15;
constexpr double kShadowAlpha = 0.3, kBarAlpha = 0.6;

void TextStyle() {
    fn::draw_set_font(fnt::fSmall);
    fn::draw_set_valign(fa_top);
    fn::draw_set_halign(fa_center);
}

// The text twice: a faint black shadow, then the colour at full alpha.
void ShadowedText(const Value& shadowX, const Value& shadowY, const Value& x, const Value& y, const Value& text,
                  int colour) {
    fn::draw_set_alpha(kShadowAlpha);
    fn::draw_set_colour(c_black);
    fn::draw_text(shadowX, shadowY, text);
    fn::draw_set_alpha(1);
    fn::draw_set_colour(colour);
    fn::draw_text(x, y, text);
}

} // namespace

GAME_EVENT(oMemoryGameControl, Draw_0) {
    const Value wview = global[view_wview][0], hview = global[view_hview][0];
    const Value xview = global[view_xview][0], yview = global[view_yview][0];
    TextStyle();
    if (const char* label = InLanguage("Flip Attempts: ", "Tentativas: ")) {
        const Value text = Value(label) + fn::string(global[flipAttempts]);
        const Value atX = wview / 2 + kShadow, atY = hview - kAttemptsFromBottom;
        ShadowedText(atX, atY + kShadow, atX, atY, text, c_yellow);
    }
    fn::draw_set_alpha(kBarAlpha);
    fn::draw_set_colour(c_black);
    fn::draw_rectangle(xview, yview, wview, yview + kBarHeight, false);
    fn::draw_set_alpha(1);
    TextStyle();
    if (const char* title = InLanguage("Memory Game", "Jogo da Memória"))
        ShadowedText(wview / 2 + kShadow, yview + kTitleY + kShadow, wview / 2, yview + kTitleY, title, c_white);
    fn::draw_set_alpha(1);
    if (global[can_select]) {
        const int32_t chosen = Trunc(self[mpos]);
        fn::draw_sprite(spr::sSelecionaCartaMemoria, 0, self[posicaoX][chosen], self[posicaoY][chosen]);
    }
}

} // namespace game
