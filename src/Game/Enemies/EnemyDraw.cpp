// The Draw event of the whole family, bosses included: the enemy's own sprite while it lives;
// once defeated, its spinning and growing defeated sprite (a boss's damage sprite) with the points
// it won rising and fading above the place of its defeat.
#include "Game/Common/ShadowedText.h"
#include "Game/Face/Face.h"

namespace game {

namespace {
// The points a defeat shows and the picture drawn for it.
struct Defeat {
    InstanceVar<VarKind::Real> points;
    SpriteId sprite;
};

// The common kinds, tested in this order: a chaser, else one afraid of heights, else the plain one.
constexpr Defeat kChaserDefeat{pontosPersegue, spr::sInimigoPersegueAbatido};
constexpr Defeat kCarefulDefeat{pontosEsperto, spr::sInimigoEspertoAbatido};
constexpr Defeat kPlainDefeat{pontosComum, spr::sInimigoComumAbatido};

// Bosses 1 to 5.
constexpr Defeat kBossDefeats[] = {
    {pontosBossUm, spr::sSapoDano},     {pontosBossDois, spr::sAguiaDano},  {pontosBossTres, spr::sPolvoDano},
    {pontosBossQuatro, spr::sUrsoDano}, {pontosBossCinco, spr::sAlienDano},
};

constexpr int kSpinStep = 12;
constexpr int kFullTurn = 360;
constexpr double kGrowth = 0.07;
constexpr int kLargest = 10;

const Defeat& CommonDefeat(Inst self) {
    if (self[chaser]) return kChaserDefeat;
    if (self[fearOfHeights]) return kCarefulDefeat;
    return kPlainDefeat;
}

// Drawn, then turned by 12 degrees (a full growing turn starts again from 0; a falling one goes on
// below 0) and grown by 0.07 up to ten times its size.
void DrawBeatenEnemy(Inst self) {
    const Defeat& defeat = CommonDefeat(self);
    self[pontosExtra] = self[defeat.points];
    fn::draw_sprite_ext(defeat.sprite, 0, self[x], self[y], self[imgScale], self[imgScale], self[imgSpin],
                        c_white, 1);
    if (self[imgSpin] < kFullTurn) {
        if (self[randomSpinDir] == 0)
            self[imgSpin] += kSpinStep;
        else
            self[imgSpin] -= kSpinStep;
    } else {
        self[imgSpin] = 0;
    }
    if (self[imgScale] < kLargest)
        self[imgScale] += kGrowth;
    else
        self[imgScale] = kLargest;
}

void DrawBeatenBoss(Inst self, const Defeat& defeat) {
    self[pontosExtra] = self[defeat.points];
    fn::draw_sprite(defeat.sprite, self[image_index], self[x], self[y]);
}

// A boss number outside 1 to 5 draws no picture, only the points.
void DrawBeaten(Inst self) {
    const int32_t which = Trunc(self[boss]);
    if (which == 0)
        DrawBeatenEnemy(self);
    else if (which >= 1 && which <= 5)
        DrawBeatenBoss(self, kBossDefeats[which - 1]);
}

// The points centred 32 pixels above their place, a black shadow 3 pixels right and down at 30 % of
// their opacity; they rise 0.3 pixels and fade by 0.02 each frame. The drawing state stays at their
// font, centred, white and opaque.
void DrawPoints(Inst self) {
    SetFloatingTextFont();
    DrawShadowedText(self[posicaoPontosX], self[posicaoPontosY] - 32, fn::string(self[pontosExtra]), self[ALPHA]);
    fn::draw_set_alpha(1);
    self[posicaoPontosY] -= 0.3;
    self[ALPHA] -= 0.02;
}
} // namespace

GAME_EVENT(oInimigoComum, Draw_0) {
    if (!self[mostraPontos]) {
        fn::draw_self();
        return;
    }
    DrawBeaten(self);
    DrawPoints(self);
}

} // namespace game
