#include "Game/Enemies/EnemyChase.h"

#include "Game/Enemies/EnemyQueries.h"

namespace game {

namespace {
constexpr int kChaseStarts = 192;
constexpr int kChaseEnds = 256;

// The hold-back on one axis: while another enemy lies within two pixels the way it heads, the
// speed falls by a step's worth each step (to 0, then backwards); else it is the full speed.
void HoldBack(Inst self, RealRef speed, const Value& heading, const Value& dx, const Value& dy) {
    if (OtherEnemyAt(self, dx, dy))
        speed -= heading * self[moveSpeed];
    else
        speed = heading * self[moveSpeed];
}
void HoldBackHorizontally(Inst self) {
    HoldBack(self, self[hsp], self[dir], 2 * self[dir], Value(0));
}
void HoldBackVertically(Inst self) {
    HoldBack(self, self[vsp], self[dirV], Value(0), 2 * self[dirV]);
}

// Deep enough in water to swim in both axes: water at the enemy's box moved one pixel right and
// down, and at its box moved one pixel left and 72 up.
bool InWater(Inst self) {
    return fn::place_meeting(self[x] + 1, self[y] + 1, obj::oWater) &&
           fn::place_meeting(self[x] - 1, self[y] - 72, obj::oWater);
}

void Idle(Inst self) {
    self[hsp] = 0;
    if (self[marinho]) self[vsp] = 0;
    if (fn::distance_to_object(obj::oPlayer) < kChaseStarts) self[state] = 1;
}

// Heads for the player: a walker horizontally, a swimmer in water in both axes, a swimmer out of
// water horizontally and down only (it never rises out of the water after a player above it).
void HeadForPlayer(Inst self) {
    const Target player = Of(obj::oPlayer);
    self[dir] = fn::sign(player[x] - self[x]);
    if (!self[marinho]) return HoldBackHorizontally(self);
    const Value below = fn::sign(player[y] - self[y]);
    if (InWater(self))
        self[dirV] = below;
    else
        self[dirV] = below > 0 ? below : Value(0);
    HoldBackHorizontally(self);
    HoldBackVertically(self);
}

void Chase(Inst self) {
    if (fn::instance_exists(obj::oPlayer)) {
        HeadForPlayer(self);
    } else {
        // No player to head for: the chaser stands (and a swimmer hangs) still.
        self[hsp] = 0;
        if (self[marinho]) self[vsp] = 0;
    }
    if (fn::distance_to_object(obj::oPlayer) > kChaseEnds) self[state] = 0;
}
} // namespace

void RunChaser(Inst self) {
    if (!self[chaser] || !self[vivo]) return;
    if (global[perdeu] || global[ganhou]) {
        self[hsp] = 0;
        self[vsp] = 0;
        return;
    }
    switch (Trunc(self[state])) {
    case 0:
        return Idle(self);
    case 1:
        return Chase(self);
    default:
        return;
    }
}

} // namespace game
