// oCarta's Draw shows its back or, face up, its shape; its Draw GUI shows the win banner on the card
// that won, rising and fading, its 60 frames looping.
#include "Game/Face/Face.h"
#include "Game/MemoryGame/MemoryShapes.h"

namespace game {
using namespace memory;

namespace {
constexpr double kBannerLift = 32, kRise = 0.06, kFade = 0.003;
} // namespace

GAME_EVENT(oCarta, Draw_0) {
    if (self[flipped] == 1) {
        if (const Shape* shape = ShapeOf(self[v::type])) self[sprite] = shape->face;
    } else {
        self[sprite] = spr::sVerso;
    }
    fn::draw_sprite(self[sprite], 0, self[x], self[y]);
}

GAME_EVENT(oCarta, Draw_64) {
    if (!self[mostraFim] || self[alphaFim] < 0) return;
    fn::draw_set_alpha(self[alphaFim]);
    if (global[idioma] == "ingles")
        fn::draw_sprite(spr::sTextYouDidIt, self[quadro], self[posicaoFimX], self[posicaoFimY] - kBannerLift);
    else if (global[idioma] == "portugues")
        fn::draw_sprite(spr::sTextParabens, self[quadro], self[posicaoFimX], self[posicaoFimY] - kBannerLift);
    fn::draw_set_alpha(1);
    self[quadro] = self[quadro] < self[quadroMax] ? self[quadro] + 1 : Value(0);
    self[incremento] += kRise;
    self[posicaoFimX] = global[view_wview][0] / 2;
    self[posicaoFimY] = global[view_hview][0] / 2 - self[incremento];
    self[alphaFim] -= kFade;
}

} // namespace game
