// oPlayer's Step section, the only one that moves the player: the carry a moving platform handed
// over, the ladder (grab, climb, let go), the animation speed, then the horizontal move (up a rise
// of at most the step's whole pixels plus one, else pixel by pixel up to a wall) and the vertical
// move (pixel by pixel onto a floor or under a ceiling). Positions stay fractional; the approach
// steps whole pixels from them.
#include "Game/PlayerAndLevel/PlayerStep.h"

namespace game::player {
namespace {

bool OnALadder(Inst self) {
    return static_cast<bool>(fn::place_meeting(self[x], self[y], obj::oLadder));
}

bool Wall(const Value& atX, const Value& atY) {
    return static_cast<bool>(fn::place_meeting(atX, atY, obj::oWall));
}

// Up or down held climbs (both: down); nothing held hangs still with the animation stopped. Off
// every ladder, or with jump held, the climb ends.
void Climb(Inst self) {
    self[vsp] = 0;
    if (self[key_up] == 1) self[vsp] = -2;
    if (self[key_down] == 1) self[vsp] = 2;
    self[image_speed] = self[key_up] == 1 || self[key_down] == 1 ? self[velocidadeAnima].Get() : Value(0);
    if (!OnALadder(self)) self[ladder] = 0;
    if (self[key_jump_held] == 1) self[ladder] = 0;
}

void SetAnimationSpeed(Inst self) {
    if (!global[perdeu] && !global[ganhou] && self[key_running] == 1 && self[move] != 0 && OnGround(self))
        self[image_speed] = self[velocidadeAnima] * self[moveRunning];
    else
        self[image_speed] = self[velocidadeAnima];
}

void MoveAcross(Inst self, Value hspTotal) {
    if (Wall(self[x] + hspTotal, self[y])) {
        self[yPlus] = 0;
        while (Wall(self[x] + hspTotal, self[y] - self[yPlus]) && self[yPlus] <= fn::abs(hspTotal)) self[yPlus] += 1;
        if (Wall(self[x] + hspTotal, self[y] - self[yPlus])) {
            const Value step = fn::sign(hspTotal);
            while (!Wall(self[x] + step, self[y])) self[x] += step;
            hspTotal = 0;
            self[hsp] = 0;
        } else {
            self[y] -= self[yPlus];
        }
    }
    self[x] += hspTotal;
}

void MoveDown(Inst self) {
    if (Wall(self[x], self[y] + self[vsp])) {
        const Value step = fn::sign(self[vsp]);
        while (!Wall(self[x], self[y] + step)) self[y] += step;
        self[vsp] = 0;
        self[ladder] = 0;
    }
    self[y] += self[vsp];
}

} // namespace

void StepCollision(Inst self) {
    const Value hspTotal = self[hsp] + self[hspCarry];
    self[hspCarry] = 0;
    global[encostouEscada] = OnALadder(self) ? 1 : 0;
    if ((self[key_up] == 1 || self[key_down] == 1) && OnALadder(self)) self[ladder] = 1;
    if (self[ladder])
        Climb(self);
    else
        SetAnimationSpeed(self);
    MoveAcross(self, hspTotal);
    MoveDown(self);
}

} // namespace game::player
