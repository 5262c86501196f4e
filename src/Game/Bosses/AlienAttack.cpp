#include "Game/Bosses/AlienAttack.h"

#include "Game/Bosses/BossFight.h"
#include "Game/Bosses/EnergyRay.h"
#include "Game/Bosses/HazardContact.h"

namespace game {

namespace {
// proximoAtaque: what alarm 1 does next.
constexpr int kShots = 0, kMark = 1, kRay = 2;

constexpr int kSpreads[] = {-15, 0, 15};
constexpr int kShotSpeed = 5;
// The ray leaves the underside of the saucer.
constexpr int kBeamFrom = 48;
// The mark rests on the floor (its origin is its middle).
constexpr int kMarkAbove = 32;
constexpr double kAimSeconds = 1;

Value Period(Inst self) {
    return global[room_speed] * (self[energia] <= 1 ? 2 : 3);
}

// One of its hazards at (hx, hy), the alien named as its boss.
Target Hazard(Inst self, const Value& hx, const Value& hy, ObjectId kind) {
    const Target hazard = Of(fn::instance_create(hx, hy, kind));
    hazard[dono] = self[id];
    return hazard;
}

// Aimed at the player and 15 degrees either side of it (none without a player).
void FireShots(Inst self) {
    if (!fn::instance_exists(obj::oPlayer)) return;
    const Value aim = fn::point_direction(self[x], self[y], Of(obj::oPlayer)[x], Of(obj::oPlayer)[y]);
    for (const int spread : kSpreads) {
        const Target shot = Hazard(self, self[x], self[y], obj::oProjetil);
        shot[direction] = aim + spread;
        shot[speed] = kShotSpeed;
    }
}

void LayMark(Inst self) {
    Hazard(self, self[x], FloorBelow(self[x], self[y] + kBeamFrom) - kMarkAbove, obj::oMiraRaio);
}

void FireRay(Inst self) {
    Hazard(self, self[x], self[y] + kBeamFrom, obj::oRaioEnergia);
}
} // namespace

bool HoldsStill(Inst self) {
    for (const Inst mark : With(obj::oMiraRaio))
        if (mark[dono] == self[id]) return true;
    return false;
}

void CallOffAttack(Inst self) {
    RemoveHazardsOf(self);
    if (self[proximoAtaque] == kRay) self[proximoAtaque] = kMark;
}

// The shots, then a second of aim, then the ray; the next shots a whole period after the mark.
GAME_EVENT(oInimigoBoss5, Alarm_1) {
    if (BossHalted(self[id])) return;
    const Value next = self[proximoAtaque];
    if (next == kMark) {
        LayMark(self);
        self[proximoAtaque] = kRay;
        self[alarm][1] = global[room_speed] * kAimSeconds;
    } else if (next == kRay) {
        FireRay(self);
        self[proximoAtaque] = kShots;
        self[alarm][1] = Period(self) - global[room_speed] * kAimSeconds;
    } else {
        FireShots(self);
        self[proximoAtaque] = kMark;
        self[alarm][1] = Period(self);
    }
}

} // namespace game
