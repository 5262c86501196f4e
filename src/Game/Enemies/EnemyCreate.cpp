// The enemy family's Create events: the common enemy's defaults, shared by every member (the
// bosses' Create runs it first too), and the five variants, each the common Create and then its
// row of kind flags.
#include "Game/Face/Face.h"

namespace game {

namespace {
// What a variant writes after the common Create, left to right (a value equal to the default is
// still written); only the chasers have a state.
struct KindRow {
    int fearOfHeights, chaser;
    bool hasState;
    int marinho, atravessa;
};

void WriteKind(Inst self, const KindRow& row) {
    self[fearOfHeights] = row.fearOfHeights;
    self[chaser] = row.chaser;
    if (row.hasState) self[state] = 0;
    self[boss] = 0;
    self[marinho] = row.marinho;
    self[atravessa] = row.atravessa;
}

void CreateVariant(Inst self, const KindRow& row) {
    fn::action_inherited();
    WriteKind(self, row);
}

constexpr KindRow kEsperto{1, 0, false, 0, 0};
constexpr KindRow kPersegue{1, 1, true, 0, 0};
constexpr KindRow kMarinhoComum{0, 0, false, 1, 1};
constexpr KindRow kMarinhoEsperto{0, 0, false, 1, 0};
constexpr KindRow kMarinhoPersegue{0, 1, true, 1, 0};
} // namespace

GAME_EVENT(oInimigoComum, Create_0) {
    self[image_speed] = 0.7;
    self[dir] = -1;
    self[vira] = 0;
    self[hsp] = 0;
    self[vsp] = 0;
    self[fearOfHeights] = 0;
    self[chaser] = 0;
    self[boss] = 0;
    self[energia] = 3;
    self[selfCollide] = 1;
    self[imgSpin] = 0;
    self[imgScale] = 1;
    fn::randomize();
    self[randomSpinDir] = fn::choose(0, 1);
    self[pontosComum] = 50;
    self[pontosEsperto] = 100;
    self[pontosPersegue] = 200;
    self[pontosBossUm] = 1000;
    self[pontosBossDois] = 1000;
    self[pontosBossTres] = 1000;
    self[pontosBossQuatro] = 1000;
    self[pontosBossCinco] = 1000;
    self[vivo] = 1;
    self[mostraPontos] = 0;
    self[pontosExtra] = 0;
    self[ALPHA] = 1;
    self[posicaoPontosX] = self[x];
    self[posicaoPontosY] = self[y];
    self[shake] = 0;
    self[marinho] = 0;
    self[atravessa] = 0;
    self[grav] = 0.4;
    self[moveSpeed] = 2;
}

GAME_EVENT(oInimigoEsperto, Create_0) {
    CreateVariant(self, kEsperto);
}
GAME_EVENT(oInimigoPersegue, Create_0) {
    CreateVariant(self, kPersegue);
}
GAME_EVENT(oInimigoMarinhoComum, Create_0) {
    CreateVariant(self, kMarinhoComum);
}
GAME_EVENT(oInimigoMarinhoEsperto, Create_0) {
    CreateVariant(self, kMarinhoEsperto);
}
GAME_EVENT(oInimigoMarinhoPersegue, Create_0) {
    CreateVariant(self, kMarinhoPersegue);
}

} // namespace game
