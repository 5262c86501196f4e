// What the two intro screens share. Each screen's timer object (oInit, then oFundoLogo2) waits
// four seconds, or until a skip key or button is pressed or the left button clicked, and then
// hands over to the next room; the screens' objects keep themselves centred on view 0, whatever
// size the screen controller gave it.
//
//     GAME_EVENT(oX, Alarm_0) { intro::RequestHandOver(self); }
//     GAME_EVENT(oX, Step_0) { intro::StepScreen(self, HandOver); }
#pragma once

#include "Game/Face/Face.h"

namespace game::intro {

// y := view_hview[0] / 2 + below, then x := view_wview[0] / 2.
void CentreOnView(Inst self, double below = 0);
// passaTela 0, and alarm 0 four seconds (room_speed × 4 steps) ahead.
void StartWaiting(Inst self);
// The four seconds are over, or the left button was pressed: passaTela 1. Alarm and mouse events
// run before the Step of the same step, so the hand-over follows in that step.
void RequestHandOver(Inst self);
// The timer object's Step: centred on the view; key_inicio := whether Space, the first face button
// or the start button of the pad slot, or Enter was pressed in this step (tested in that order, up
// to the first that was); when key_inicio or passaTela, cut to a whole number, is 1 or more, the
// hand-over, then passaTela and key_inicio back to 0. The hand-over takes the one road of room
// changes, which starts no second change while one is under way: a skip then does nothing more.
void StepScreen(Inst self, void (*handOver)(Inst self));

} // namespace game::intro
