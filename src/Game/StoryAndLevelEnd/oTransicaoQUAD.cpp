// The older sweep: covers the screen column by column with animated squares (oObjetoTransicao),
// one column a step, and changes to `targetRoom` behind them once the counter has passed the last
// column by 30. Nothing creates it.
#include "Game/Face/Face.h"

namespace game {

namespace {
// One column of squares at x 64 × counter, from y 0 down while the row is within `height`.
void SpawnColumn(Inst self) {
    for (int i = 0; i < self[height]; ++i) {
        self[xx] = self[counter] * 64;
        self[yy] = 64 * i;
        const Value square = fn::instance_create(0, 0, obj::oObjetoTransicao);
        Of(square)[xx] = self[xx];
        Of(square)[yy] = self[yy];
    }
}

void Sweep(Inst self) {
    self[timer] += 1 / global[room_speed];
    if (Mod(self[timer].AsReal(), 4) > 0.5) {
        if (self[counter] < self[width]) self[spawn] = 1;
        self[counter] += 1;
    }
    if (self[spawn] == 1) {
        SpawnColumn(self);
        self[spawn] = 0;
    }
    if (self[counter] - 30 > self[width]) {
        fn::room_goto(global[targetRoom]);
        self[mudouTela] = 1;
        self[counter] = -1;
        self[fade] = 0;
        self[timer] = 1;
    }
}
} // namespace

GAME_EVENT(oTransicaoQUAD, Create_0) {
    self[fade] = 1;
    self[spawn] = 0;
    self[mudouTela] = 0;
    self[counter] = -1;
    self[width] = (global[view_wview][0] - global[view_xview][0]) / 64;
    self[height] = (global[view_hview][0] - global[view_yview][0]) / 64;
    self[timer] = 1;
}

GAME_EVENT(oTransicaoQUAD, Step_0) {
    if (self[fade] == 1) Sweep(self);
    if (self[mudouTela] == 1) fn::instance_destroy();
}

} // namespace game
