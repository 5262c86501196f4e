// oPlayer's Step section: the horizontal speed from the step's intent, by one accel or one fric a
// step and never clamped (at the cap it falls back by one accel), and gravity while the fall is
// below 10 pixels a step. It moves nothing.
#include "Game/PlayerAndLevel/PlayerStep.h"

namespace game::player {

void StepMoveAndGravity(Inst self) {
    if (!global[perdeu] && !global[ganhou])
        self[move] = self[key_left] + self[key_right];
    else
        self[move] = 0;
    if (self[move] > 0) {
        if (self[hsp] < self[moveSpeed])
            self[hsp] += self[move] * self[accel];
        else
            self[hsp] -= self[move] * self[accel];
    } else if (self[move] < 0) {
        if (self[hsp] > -self[moveSpeed])
            self[hsp] += self[move] * self[accel];
        else
            self[hsp] -= self[move] * self[accel];
    } else if (self[hsp] > 0) {
        self[hsp] -= self[fric];
    } else if (self[hsp] < 0) {
        self[hsp] += self[fric];
    } else {
        self[hsp] = self[move] * self[moveSpeed];
    }
    if (self[vsp] < 10) self[vsp] += self[grav];
}

} // namespace game::player
