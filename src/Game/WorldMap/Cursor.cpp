// The map cursor oSelecionaFase: it reads no input; the level menu writes its destination every
// step and it glides there one axis at a time, 16 pixels a step, along an L: x first toward a
// destination on the right, else y first. While it travels the navigation gate liberaNavegacao is
// closed; the step that finds it on its destination opens it. Less than a stride from the
// destination on an axis, it lands on it (a destination off its 16-pixel grid is reached, not
// passed and reversed forever).
#include "Game/Face/Face.h"

namespace game {
namespace {
constexpr double kStride = 16;
constexpr double kFrameSpeed = 0.06;

// One stride of the position toward the destination on one axis, never past it.
void Glide(Inst self, InstanceVar<VarKind::Real> position, InstanceVar<VarKind::Real> destination) {
    const Real stride = self[velocidade].AsReal();
    const Real left = self[destination].AsReal() - self[position].AsReal();
    if (left > -stride && left < stride)
        self[position] = self[destination];
    else
        self[position] += left > 0 ? stride : -stride;
}
} // namespace

GAME_EVENT(oSelecionaFase, Create_0) {
    self[origemX] = self[x];
    self[origemY] = self[y];
    self[destinoX] = self[x];
    self[destinoY] = self[y];
    self[velocidade] = kStride;
    self[image_speed] = kFrameSpeed;
    if (global[player] == 1) self[sprite_index] = spr::sSelecionaFase2;
}

GAME_EVENT(oSelecionaFase, Step_0) {
    if (self[origemX] < self[destinoX]) {
        Glide(self, origemX, destinoX);
        global[liberaNavegacao] = 0;
    } else if (self[origemY] != self[destinoY]) {
        Glide(self, origemY, destinoY);
        global[liberaNavegacao] = 0;
    } else {
        self[origemY] = self[destinoY];
        global[liberaNavegacao] = 1;
        if (self[origemX] != self[destinoX]) {
            Glide(self, origemX, destinoX);
            global[liberaNavegacao] = 0;
        } else {
            self[origemX] = self[destinoX];
        }
    }
    self[x] = self[origemX];
    self[y] = self[origemY];
}

} // namespace game
