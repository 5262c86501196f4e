// The two yes-or-no dialogs of the title screen, the confirm-exit dialog (oMenuConfirmaSaida) and
// the confirm-restart dialog (oMenuConfirmaRecomeco): the screen dimmed, a window with the question
// in the player's language, a close button in the top-right corner (0) and a confirm button inside
// the window (1), moved by keys, pad and stick, chosen by confirm or click. A dialog lives while its
// flag is on: an opener sets the flag and makes one at the view's centre (OpenDialog); the close
// button clears it, and the step that finds it clear removes the dialog and its hit boxes. The two
// differ in their flag, the sense of left and right, their question and their confirm: a Dialog each.
#pragma once

#include "Game/Face/Face.h"

namespace game::confirm {

struct Dialog {
    GlobalVar<VarKind::Real> open; // confirmaSaida, confirmaRecomeco
    int leftSense;                 // what left adds to mpos: +1 or −1 (right adds the other)
    const char* english;           // the question ("#" breaks the line)
    const char* portuguese;
    Value (*script)(); // carries out the choice of mpos
};

// The flag set, and one dialog at the view's centre unless one exists.
void OpenDialog(GlobalVar<VarKind::Real> open, ObjectId dialog);

void Create(Inst self);
void Step(Inst self, const Dialog& dialog);
void DrawGui(Inst self, const Dialog& dialog);

// The dialog's script: nothing while the flag is off; 0 clears it and clicks; 1 runs confirm.
void Choose(Inst self, const Dialog& dialog, void (*confirm)());

// The same question asked by the system's modal box: confirm on yes; for another language nothing
// is asked.
void Ask(const char* english, const char* portuguese, void (*confirm)());

} // namespace game::confirm

namespace game {

// The dialogs' scripts, with the dialog as self.
Value scr_menu_confirma_saida();
Value scr_menu_confirma_recomeco();
// The questions asked by the system's modal box (no caller in the game): yes ends the game, or
// starts a new one (scr_recomeca).
Value scr_exit_game();
Value scr_questao_recomeca();

} // namespace game
