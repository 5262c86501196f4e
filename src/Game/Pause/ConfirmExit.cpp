// The confirm-exit dialog of the title screen (oMenuConfirmaSaida): left raises the selection,
// right lowers it; confirm clicks and ends the game. And the same question in the system's box.
#include "Game/Common/Sound.h"
#include "Game/Pause/ConfirmDialogs.h"

namespace game {
namespace {

void EndTheGame() {
    PlayEffect(snd::xSelect);
    fn::game_end();
}

const confirm::Dialog kExitDialog{confirmaSaida, +1, "Do you really#want to exit?",
                                  "Você deseja#realmente sair?", scr_menu_confirma_saida};

} // namespace

GAME_EVENT(oMenuConfirmaSaida, Create_0) {
    confirm::Create(self);
}

GAME_EVENT(oMenuConfirmaSaida, Step_0) {
    confirm::Step(self, kExitDialog);
}

GAME_EVENT(oMenuConfirmaSaida, Draw_64) {
    confirm::DrawGui(self, kExitDialog);
}

Value scr_menu_confirma_saida() {
    GAME_SCRIPT_FRAME(scr_menu_confirma_saida);
    confirm::Choose(Self(), kExitDialog, EndTheGame);
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_menu_confirma_saida)

Value scr_exit_game() {
    GAME_SCRIPT_FRAME(scr_exit_game);
    confirm::Ask("Do you really want to exit?", "Você deseja realmente sair?", [] { fn::game_end(); });
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_exit_game)

} // namespace game
