// The level menu's Step: one node left or right while the gate is open (a locked level, castle or
// final castle refuses the move, a locked bonus stage lets it pass; a step past either end is
// undone and leaves the gate open), the confirm, the cursor's destination, and the view's return.
#include "Game/Face/Face.h"
#include "Game/Menus/MenuInput.h"
#include "Game/WorldMap/LevelMenu.h"
#include "Game/WorldMap/MapNodes.h"
#include "Game/WorldMap/MenuFases.h"

namespace game {
namespace {
constexpr int kLast = map::kMenuNodeCount - 1;

bool ShowsLocked(const Value& node) {
    const Value shown = Of(node)[sprite_index];
    return shown == spr::sBlock || shown == spr::sBlockCastelo || shown == spr::sBlockCasteloFinal;
}

void MoveSelection(Inst self, const Value& h) {
    if (global[view_object][0] == noone) self[voltaSeguir] = 1;
    if (self[mpos] > 0 && self[mpos] < kLast) {
        if (!ShowsLocked(self[opcao][Trunc(self[mpos] + h)])) self[mpos] += h;
    } else {
        self[mpos] += h;
    }
    global[liberaNavegacao] = 0;
    if (self[mpos] < 0) {
        self[mpos] -= h;
        global[liberaNavegacao] = 1;
    }
    if (self[mpos] > kLast) {
        self[mpos] -= h;
        global[liberaNavegacao] = 1;
    }
}

void SendTheCursor(Inst self) {
    const int at = Trunc(self[mpos]);
    Of(obj::oSelecionaFase)[destinoX] = self[faseX][at] + self[ajusteX];
    Of(obj::oSelecionaFase)[destinoY] = self[faseY][at] + self[ajusteY];
}

Real Smaller(Real a, Real b) {
    return a < b ? a : b;
}

// Without the smooth camera the view steps toward the nearest place at which its inner rectangle
// holds the cursor's box, a stride at most and never past that place (a cursor just right of the
// view's left edge would otherwise have the view swing a stride each way for ever).
void StepTheViewTowardTheCursor(Inst self) {
    const Real viewX = global[view_xview][0].AsReal();
    const Real width = global[view_wview][0].AsReal();
    const Real stride = self[velocidade].AsReal();
    const Real highest = Of(obj::oSelecionaFase)[bbox_right].AsReal() - map::kHoldFromLeft;
    const Real lowest = Of(obj::oSelecionaFase)[bbox_left].AsReal() - (width - map::kHoldFromRight);
    if (viewX > highest)
        global[view_xview][0] = viewX - Smaller(stride, viewX - highest);
    else if (viewX < lowest)
        global[view_xview][0] = viewX + Smaller(stride, lowest - viewX);
}

void ReturnTheView(Inst self) {
    if (global[smoothCam]) {
        if (fn::instance_exists(obj::oScreenResizeNoControls)) {
            Of(obj::oScreenResizeNoControls)[camFollow] = 1;
            self[voltaSeguir] = 0;
        }
        return;
    }
    const Value viewX = global[view_xview][0], viewY = global[view_yview][0];
    const Value inner = fn::collision_rectangle(viewX + map::kHoldFromLeft, viewY,
                                                viewX + global[view_wview][0] - map::kHoldFromRight,
                                                viewY + global[view_hview][0], obj::oSelecionaFase, false, true);
    if (inner != noone) {
        global[view_object][0] = obj::oSelecionaFase;
        self[voltaSeguir] = 0;
        return;
    }
    StepTheViewTowardTheCursor(self);
}
} // namespace

GAME_EVENT(oMenuFases, Step_0) {
    input::UpdateStick(self, input::kMoveLeft.stick);
    input::UpdateStick(self, input::kMoveRight.stick);
    const Value h = input::Move(self, input::kMoveLeft, input::kMoveRight);
    if (global[liberaNavegacao] && h != 0) MoveSelection(self, h);
    if (global[liberaNavegacao]) {
        if (input::Confirm(self) == 1) scr_menu_fases();
        global[liberaNavegacao] = 0;
    }
    SendTheCursor(self);
    if (self[voltaSeguir]) ReturnTheView(self);
}

} // namespace game
