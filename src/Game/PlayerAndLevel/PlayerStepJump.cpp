// oPlayer's Step section: the jump speed of the step, the ground test with the jumps refilled and
// the landing puff, the jump itself (a stroke in water costs nothing; at a surface it is a full
// jump out), and the cut of a rise while the jump key is up.
#include "Game/Common/Sound.h"
#include "Game/PlayerAndLevel/PlayerStep.h"
#include "Game/PlayerAndLevel/PlayerSuit.h"

namespace game::player {

bool OnGround(Inst self) {
    const Value below = self[y] + 1;
    return fn::place_meeting(self[x], below, obj::oWall) || fn::place_meeting(self[x], below, obj::oPataEsquerda) ||
           fn::place_meeting(self[x], below, obj::oPataDireita);
}

namespace {

void ChooseJumpSpeed(Inst self) {
    if (global[swim])
        self[jumpSpeed] = Suit("power4") ? self[jumpSpeedNormal].Get() : self[jumpSpeedAgua].Get();
    else
        self[jumpSpeed] = LandJumpSpeed(self);
}

// A landing (not on a ladder, coming down) replaces any puff still playing with a new one; leaving
// the ground without a jump costs one jump at once.
void CountJumps(Inst self) {
    if (OnGround(self)) {
        if (self[jumps] != self[jumpsMax] && !self[ladder] && self[vsp] > 0) {
            if (fn::instance_exists(obj::oPoeira))
                for ([[maybe_unused]] Inst puff : With(obj::oPoeira)) fn::instance_destroy();
            fn::instance_create(self[x], self[y] + 30, obj::oPoeira);
        }
        self[jumps] = self[jumpsMax];
    } else if (self[jumps] == self[jumpsMax] && !global[swim]) {
        self[jumps] -= 1;
    }
}

// Touching water that does not reach 48 pixels above on both sides.
bool AtTheSurface(Inst self) {
    return InWater(self) && !(fn::place_meeting(self[x] + 1, self[y] - 48, obj::oWater) &&
                              fn::place_meeting(self[x] - 1, self[y] - 48, obj::oWater));
}

void Jump(Inst self) {
    if (!global[swim]) self[jumps] -= 1;
    self[vsp] = -self[jumpSpeed];
    if (AtTheSurface(self)) self[vsp] = -LandJumpSpeed(self);
    PlayEffect(snd::xJump);
}

} // namespace

void StepJump(Inst self) {
    ChooseJumpSpeed(self);
    CountJumps(self);
    if (self[key_jump] && self[jumps] > 0) Jump(self);
    if (self[vsp] < 0 && self[key_jump_held] == 0) {
        fn::show_debug_message("Soltou botão de pulo...");
        self[vsp] = fn::max(self[vsp], self[jumpSpeed] * -0.25);
    }
}

} // namespace game::player
