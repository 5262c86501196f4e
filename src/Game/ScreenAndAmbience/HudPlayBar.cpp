// The HUD's bar of play: the box, the hearts, the special coins, the best score and the coins.
#include "Game/Face/Constants.h"
#include "Game/ScreenAndAmbience/Hud.h"

namespace game {
namespace {
constexpr double kHeartsFromTheLeft = 30, kHeartsApart = 52;
constexpr double kRowTops[] = {5, 65, 125}; // below the picture's top edge
constexpr int kHeartsInARow = 5;
constexpr double kTextsFromTheTop = 15, kCoinsFromTheRight = 30;
constexpr int kFullHeart = 0, kContainer = 1;

// One loop of hearts: its offset, step and counter variables, its bound and its sub-image.
struct HeartLoop {
    InstanceVar<VarKind::Real> offset, step, counter;
    int subImage;
};

// Heart n stands in row n div 5 at x 30 + 52 × (n mod 5); the loop starts each row again at 30,
// and from the sixteenth on it draws nothing. The loop runs on locals and leaves its variables as
// the loop over them would.
void DrawHearts(Inst self, const PictureEdges& edges, const HeartLoop& loop, const Value& bound) {
    const Real limit = bound.AsReal();
    Real offset = kHeartsFromTheLeft;
    int n = 0;
    for (; Real(n) < limit; ++n) {
        const int row = n / kHeartsInARow;
        if (row >= 3) continue;
        if (row > 0 && n == row * kHeartsInARow) offset = kHeartsFromTheLeft;
        fn::draw_sprite(spr::sLife, loop.subImage, edges.left + offset, edges.top + kRowTops[row]);
        offset += kHeartsApart;
    }
    self[loop.offset] = offset;
    self[loop.step] = kHeartsApart;
    self[loop.counter] = n;
}

void DrawBox(Inst self, const PictureEdges& edges) {
    if (!self[caixaHUD]) return;
    if (global[paused]) {
        DrawBarBox(edges, c_orange);
    } else {
        DrawBarBox(edges, c_black, 0.3);
        fn::draw_set_alpha(1);
    }
}

} // namespace

void DrawPlayBar(Inst self, const PictureEdges& edges) {
    DrawBox(self, edges);
    DrawHearts(self, edges, {espacosMax, intervaloMax, k, kContainer}, global[maxHearts]);
    DrawHearts(self, edges, {espacos, intervalo, i, kFullHeart}, global[lives]);
    DrawSpecialCoinSlots(self, edges);
    SetHudFont();
    DrawHudText(edges.right / 2, edges.top + kTextsFromTheTop, InLanguage("Score: ", "Pontos: "),
                fn::string(fn::highscore_value(1)));
    fn::draw_set_halign(fa_right);
    DrawHudText(edges.right - kCoinsFromTheRight, edges.top + kTextsFromTheTop, InLanguage("Coins: ", "Moedas: "),
                fn::string(global[moedas]));
}

} // namespace game
