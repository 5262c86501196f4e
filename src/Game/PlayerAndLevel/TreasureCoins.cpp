// The three special coins of a level, oMoedaEspecialPrimeira, oMoedaEspecialSegunda and
// oMoedaEspecialTerceira: one code, with a row each of what differs. A coin is taken once for good:
// its pickup is saved at once under the level room's section, and a coin saved as taken removes
// itself as the level starts.
#include "Game/Common/Sound.h"
#include "Game/Face/Face.h"
#include "Game/PlayerAndLevel/Collectables.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {

namespace {
struct SpecialCoin {
    InstanceVar<VarKind::Real> taken; // what the save file says, read as the coin is made
    int number;                       // its key in the room's section and its element of pegouMoeda
};

constexpr SpecialCoin kFirst{primeiraMoeda, 0};
constexpr SpecialCoin kSecond{segundaMoeda, 1};
constexpr SpecialCoin kThird{terceiraMoeda, 2};

// Only a saved 1 removes the coin; the rest still runs on the removed instance, to no effect.
void Create(Inst self, const SpecialCoin& coin) {
    {
        const save::Bracket file;
        self[coin.taken] = file.Read(save::SpecialCoinKey(global[room], coin.number));
    }
    if (self[coin.taken] == 1) fn::instance_destroy();
    collectable::StartSpinning(self);
}

void Collect(Inst self, const SpecialCoin& coin) {
    if (fn::instance_exists(obj::oTransicao)) return;
    global[moedaEspecial] += 1;
    for (Inst screen : With(obj::oScreenResize)) screen[pegouMoeda][coin.number] = 1;
    {
        const save::Bracket file;
        file.Write(save::SpecialCoinKey(global[room], coin.number), Value(1));
        file.Write(save::kTotalMoedaEspecial, global[moedaEspecial]);
    }
    PlayEffect(snd::xSpecialCoin);
    if (global[detalhes]) fn::instance_create(self[x], self[y], obj::oPegaMoedaEspecial);
    fn::instance_destroy();
}
} // namespace

GAME_EVENT(oMoedaEspecialPrimeira, Create_0) { Create(self, kFirst); }
GAME_EVENT(oMoedaEspecialSegunda, Create_0) { Create(self, kSecond); }
GAME_EVENT(oMoedaEspecialTerceira, Create_0) { Create(self, kThird); }

GAME_EVENT(oMoedaEspecialPrimeira, Collision_186) { Collect(self, kFirst); }
GAME_EVENT(oMoedaEspecialSegunda, Collision_186) { Collect(self, kSecond); }
GAME_EVENT(oMoedaEspecialTerceira, Collision_186) { Collect(self, kThird); }

} // namespace game
