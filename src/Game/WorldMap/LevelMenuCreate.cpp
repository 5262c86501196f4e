// The level menu's Create: the nodes' places (every placed instance exists before the room's first
// Create), their states and the last node entered in one access to the save file, the first
// selection, and the cursor on it.
#include "Game/Face/Face.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/Menus/MenuInput.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/WorldMap/LevelMenu.h"
#include "Game/WorldMap/MapNodes.h"

namespace game {
namespace {
constexpr int kLast = map::kMenuNodeCount - 1;
constexpr double kNoneEntered = -1;

// "LastPlayed" as a selection: its integer part, and none for a value no node has (a damaged or
// edited file).
Real EnteredNode(Real stored) {
    const int node = Trunc(stored);
    return node >= 0 && node <= kLast ? Real(node) : Real(kNoneEntered);
}

void ReadStates(Inst self) {
    self[desbloqueio][0] = save::kOpen;
    const save::Bracket file;
    for (int i = 1; i <= kLast; ++i) self[desbloqueio][i] = file.Read(map::StateKey(map::NodeAt(i)));
    self[lastLevelPlayed] = EnteredNode(file.Read(save::kLastPlayed));
}

// None entered: the highest node reached; else the one entered (the first level rather than the
// inventory while it was never played).
void ChooseFirstSelection(Inst self) {
    if (self[lastLevelPlayed] == kNoneEntered) {
        self[mpos] = 0;
        for (int i = 0; i <= kLast; ++i)
            if (self[desbloqueio][i] != 0) self[mpos] = i;
        return;
    }
    self[mpos] = self[lastLevelPlayed];
    if (self[desbloqueio][1] == 0 && self[mpos] == 0) self[mpos] = 1;
}
} // namespace

GAME_EVENT(oMenuFases, Create_0) {
    for (int i = 0; i <= kLast; ++i) {
        self[faseX][i] = Of(map::NodeObject(i))[x];
        self[faseY][i] = Of(map::NodeObject(i))[y];
    }
    for (int i = 0; i <= kLast; ++i) self[opcao][i] = map::NodeObject(i);
    SetUpGamepad();
    input::ResetStick(self, input::kMoveLeft.stick);
    input::ResetStick(self, input::kMoveRight.stick);
    self[ajusteX] = 0;
    self[ajusteY] = 0;
    ReadStates(self);
    ChooseFirstSelection(self);
    if (!fn::instance_exists(obj::oSelecionaFase)) {
        const int at = Trunc(self[mpos]);
        fn::instance_create(self[faseX][at] + self[ajusteX], self[faseY][at] + self[ajusteY], obj::oSelecionaFase);
    }
    global[liberaNavegacao] = 1;
    self[voltaSeguir] = 0;
    self[velocidade] = map::kViewReturnStride;
}

// The menu has no sprite and draws nothing.
GAME_EVENT(oMenuFases, Draw_0) {}
GAME_EVENT(oMenuFases, Draw_64) {}

} // namespace game
