// The confirm-restart dialog of the title screen (oMenuConfirmaRecomeco): left lowers the
// selection, right raises it; confirm starts a new game (scr_recomeca, silent here), and the dialog
// stays, open and dimmed, until the room change takes it. And the same question in the system's box.
#include "Game/Pause/ConfirmDialogs.h"
#include "Game/PlayerAndLevel/Progress.h"

namespace game {
namespace {

constexpr const char* kEnglish = "Do you really want to restart your progress?#All save data will be lost.";
constexpr const char* kPortuguese =
    "Você realmente deseja reiniciar seu progresso?#Todos seus dados salvos serão perdidos.";

void StartANewGame() {
    scr_recomeca();
}

const confirm::Dialog kRestartDialog{confirmaRecomeco, -1, kEnglish, kPortuguese, scr_menu_confirma_recomeco};

} // namespace

GAME_EVENT(oMenuConfirmaRecomeco, Create_0) {
    confirm::Create(self);
}

GAME_EVENT(oMenuConfirmaRecomeco, Step_0) {
    confirm::Step(self, kRestartDialog);
}

GAME_EVENT(oMenuConfirmaRecomeco, Draw_64) {
    confirm::DrawGui(self, kRestartDialog);
}

Value scr_menu_confirma_recomeco() {
    GAME_SCRIPT_FRAME(scr_menu_confirma_recomeco);
    confirm::Choose(Self(), kRestartDialog, StartANewGame);
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_menu_confirma_recomeco)

Value scr_questao_recomeca() {
    GAME_SCRIPT_FRAME(scr_questao_recomeca);
    confirm::Ask(kEnglish, kPortuguese, StartANewGame);
    return Value(0);
}
GAME_SCRIPT_ENTRY(scr_questao_recomeca)

} // namespace game
