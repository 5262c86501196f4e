// oPlayer's Step section: running, the suit's gravity and speed cap in and out of water, the plunge,
// free swimming with "power4", and the splashes at a surface of water, syrup or lava. It moves
// nothing: its tests see the position the previous step left.
#include "Game/PlayerAndLevel/PlayerStep.h"
#include "Game/PlayerAndLevel/PlayerSuit.h"

namespace game::player {

bool InWater(Inst self) {
    return fn::place_meeting(self[x] + 1, self[y] + 1, obj::oWater) ||
           fn::place_meeting(self[x] - 1, self[y] - 1, obj::oWater);
}

namespace {

// With "power4": sinking to rest near the surface (no water 80 pixels above) while nothing is held,
// else swimming under the keys with the speed cap and water friction.
void SwimFreely(Inst self) {
    if (!self[parouNaAgua] && !fn::place_meeting(self[x], self[y] - 80, obj::oWater) && self[key_up] == 0 &&
        self[key_down] == 0 && self[key_jump] == 0) {
        if (self[vsp] > 0) {
            self[vsp] -= 0.1;
        } else {
            self[vsp] = 0;
            self[parouNaAgua] = 1;
        }
        return;
    }
    self[parouNaAgua] = 1;
    if (!global[perdeu] && !global[ganhou])
        self[moveAgua] = self[key_down] - (self[key_up] == 1 || self[key_jump_held] == 1 ? 1 : 0);
    else
        self[moveAgua] = 0;
    if (self[moveAgua] > 0) {
        if (self[vsp] < self[moveSpeed]) self[vsp] += self[moveAgua] * self[accel];
    } else if (self[moveAgua] < 0) {
        if (self[vsp] > -self[moveSpeed]) self[vsp] += self[moveAgua] * self[accel];
    } else if (self[vsp] > 0) {
        self[vsp] -= self[fric];
    } else if (self[vsp] < 0) {
        self[vsp] += self[fric];
    } else {
        self[vsp] = 0;
    }
}

void InTheWater(Inst self) {
    global[swim] = 1;
    self[jumps] = self[jumpsMax];
    self[grav] = Suit("power4") ? 0 : 0.1;
    if (Suit("power2"))
        self[moveSpeed] = self[moveSpeedPowerUp] / 2 * self[moveRunning];
    else if (Suit("power4"))
        self[moveSpeed] = self[moveSpeedNormal] * self[moveRunning];
    else
        self[moveSpeed] = self[moveSpeedNormal] / 2 * self[moveRunning];
    if (!self[tocouAgua]) {
        self[tocouAgua] = 1;
        self[vsp] = 2;
    }
    if (Suit("power4")) SwimFreely(self);
}

void OutOfTheWater(Inst self) {
    global[swim] = 0;
    self[parouNaAgua] = 0;
    self[grav] = LandGravity();
    self[moveSpeed] = LandMoveSpeed(self) * self[moveRunning];
    self[tocouAgua] = 0;
}

// A liquid: its surface strip, its body, and the splash it makes.
struct Liquid {
    ObjectId surface, body, splash;
};
constexpr Liquid kLiquids[] = {
    {obj::oAguaTopoAnimada, obj::oAguaBaixoAnimada, obj::oSplashWater},
    {obj::oCaldaTopoAnimada, obj::oCaldaBaixoAnimada, obj::oSplashSoda},
    {obj::oLavaTopoAnimada, obj::oLavaBaixoAnimada, obj::oSplashSoda},
};

// At a surface, one splash 64 pixels below the strip met, unless one is there already. The strip
// is the one the player meets, not the room's first: the strips of a room may lie at several
// heights (a rock pool above the sea).
void Splash(Inst self, const Liquid& liquid) {
    const Value strip = fn::instance_place(self[x] + 1, self[y] + 40, liquid.surface);
    if (strip == noone || !fn::place_meeting(self[x] + 1, self[y] + 1, liquid.body)) return;
    const Value at = Of(strip)[y] + 64;
    if (!fn::place_meeting(self[x], at, liquid.splash)) fn::instance_create(self[x], at, liquid.splash);
}

} // namespace

void StepWater(Inst self) {
    self[moveRunning] = 1;
    if (InWater(self))
        InTheWater(self);
    else
        OutOfTheWater(self);
    if (!global[detalhes]) return;
    for (const Liquid& liquid : kLiquids) Splash(self, liquid);
}

} // namespace game::player
