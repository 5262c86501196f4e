// The HUD without control: the level-won banner and the "Stage Clear!" bar, or the "Game Over"
// bar, in the bar's place along the top edge.
#include "Game/Face/Constants.h"
#include "Game/ScreenAndAmbience/Hud.h"

namespace game {
namespace {
constexpr double kRise = 0.06, kFade = 0.003, kBannerAbove = 32;
constexpr double kTextsFromTheTop = 15;

void DrawBannerPicture(Inst self) {
    const Language language = PlayersLanguage();
    if (language == Language::Other) return;
    const SpriteId banner = language == Language::English ? spr::sTextYouDidIt : spr::sTextParabens;
    fn::draw_sprite(banner, self[image_index], self[posicaoFimX], self[posicaoFimY] - kBannerAbove);
}

// Drawn where the previous frame put it, then moved up and faded for the next; it stops for good
// once its alpha is below 0 (334 frames from 1).
void DrawWonBanner(Inst self, const PictureEdges& edges) {
    if (self[alphaFim] < 0) return;
    fn::draw_set_alpha(self[alphaFim]);
    DrawBannerPicture(self);
    fn::draw_set_alpha(1);
    self[incremento] += kRise;
    self[posicaoFimX] = edges.right / 2;
    self[posicaoFimY] = edges.bottom / 2 - self[incremento];
    self[alphaFim] -= kFade;
}

void DrawCaptionBar(Inst self, const PictureEdges& edges, int colour, bool withSlots, const char* caption) {
    DrawBarBox(edges, colour);
    if (withSlots) DrawSpecialCoinSlots(self, edges);
    SetHudFont();
    DrawHudText(edges.right / 2, edges.top + kTextsFromTheTop, caption);
}

} // namespace

void DrawLevelEndBars(Inst self, const PictureEdges& edges) {
    if (global[ganhou]) {
        DrawWonBanner(self, edges);
        if (fn::instance_exists(obj::oVenceu))
            DrawCaptionBar(self, edges, c_teal, true, InLanguage("Stage Clear!", "Fase Vencida!"));
    }
    if (global[perdeu] && fn::instance_exists(obj::oGameOver))
        DrawCaptionBar(self, edges, c_red, false, InLanguage("Game Over", "Fim de Jogo"));
}

} // namespace game
