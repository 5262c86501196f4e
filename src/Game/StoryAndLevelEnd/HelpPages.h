// The three pages of how to play that the help overlay (oTelaAjuda) and the tutorial
// (oTelaTutorial) show, on the current screen: the page list `frame` of sTelaAjuda's pictures by
// language and platform (a touch platform's second page shows the touch keys), the page shown
// `paginaAtual`, and the turning by the left and right inputs of the menus, wrapping both ways.
#pragma once

#include "Game/Face/Face.h"

namespace game::help {

// The language the save holds into the global idioma ("ingles" when none is saved).
void ReadTheLanguage();
// frame: English [0, 2, 6] on a touch platform and [0, 4, 6] elsewhere, Portuguese [1, 3, 7] and
// [1, 5, 7]; English for any other language. paginaAtual 0.
void SetUpPages(Inst self);
// The gamepad set-up of a screen that reads the pad, and its eight stick flags cleared.
void SetUpPadInput(Inst self);
// The stick pulses of the four directions, then left and right (keys, A and D, the D-pad, the
// stick): one page back or forward, both together none, wrapping between the first and the last.
void TurnByTheArrows(Inst self);
// The index of the last page.
Value LastPage(Inst self);
// paginaAtual below 0 becomes the last page, above the last the first.
void WrapThePage(Inst self);
// A black veil over the room at the alpha (the draw alpha is 1 after it), and the page shown,
// centred in the view.
void DimTheScreen(double alpha);
void DrawThePage(Inst self);

} // namespace game::help
