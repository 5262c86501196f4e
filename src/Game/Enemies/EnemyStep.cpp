// The common enemy's Step, run by every common kind (the bosses have their own): speed and gravity
// by kind, the walk against walls and other enemies, the fall, landing and the turn at ledges, the
// contact with the player, the chasers' state machine, the enemy's own view shake, removal below
// the room, and the facing.
#include "Game/Enemies/EnemyChase.h"
#include "Game/Enemies/EnemyContact.h"
#include "Game/Enemies/EnemyQueries.h"
#include "Game/Enemies/ViewShake.h"
#include "Game/Face/Face.h"

namespace game {

namespace {
// selfCollide and fearOfHeights count as set by their integer part, every other flag above 0.5.
bool SetByIntegerPart(const Value& flag) {
    return Trunc(flag) > 0;
}

void SpeedsByKind(Inst self) {
    if (self[marinho]) {
        self[grav] = 0;
        self[moveSpeed] = 1;
    } else {
        self[grav] = 0.4;
        self[moveSpeed] = 2;
    }
}

// A patroller walks its way; a chaser keeps the speed its state machine set in the last step.
void HorizontalSpeed(Inst self) {
    if (global[ganhou])
        self[hsp] = 0;
    else if (!self[chaser])
        self[hsp] = self[dir] * self[moveSpeed];
}

// Up to a wall ahead pixel by pixel, then still for this step and turned round.
void MeetWallAhead(Inst self) {
    if (self[atravessa]) return;
    if (!fn::place_meeting(self[x] + self[hsp], self[y], obj::oWall)) return;
    const Value step = fn::sign(self[hsp]);
    while (!fn::place_meeting(self[x] + step, self[y], obj::oWall))
        self[x] += step;
    self[hsp] = 0;
    self[dir] = -self[dir];
}

// A patroller turns at another enemy just ahead, from the next step on.
void MeetEnemyAhead(Inst self) {
    if (!self[chaser] && OtherEnemyAt(self, self[dir], Value(0))) self[dir] = -self[dir];
}

// An enemy afraid of heights turns where no wall lies under the point half its signed width ahead
// (the facing of the last step) and 8 pixels below its box.
void TurnAtLedge(Inst self) {
    if (!SetByIntegerPart(self[fearOfHeights])) return;
    const Value ahead = self[dir] < 0 ? Value(self[dir]) : -self[dir];
    const Value probeX = self[x] + self[sprite_width] / 2 * ahead;
    const Value probeY = self[y] + self[sprite_height] / 2 + 8;
    if (!fn::position_meeting(probeX, probeY, obj::oWall)) self[dir] = -self[dir];
}

// Down (or up) to a wall pixel by pixel and stopped there, with the ledge test on each landing.
void MeetFloorOrCeiling(Inst self) {
    if (!fn::place_meeting(self[x], self[y] + self[vsp], obj::oWall)) return;
    const Value step = fn::sign(self[vsp]);
    while (!fn::place_meeting(self[x], self[y] + step, obj::oWall))
        self[y] += step;
    self[vsp] = 0;
    TurnAtLedge(self);
}

// Fallen out of the room: gone at the end of the phase (the rest of the Step still runs).
void RemoveBelowRoom(Inst self) {
    if (self[y] > global[room_height] + self[sprite_height]) {
        self[vivo] = 0;
        fn::instance_destroy();
    }
}

// The sprites face left at image_xscale 1. A chaser turns at most once per fifth of a second, and
// only while it moves.
void Face(Inst self) {
    if (!self[chaser]) {
        if (self[dir] != 0) self[image_xscale] = -self[dir];
        return;
    }
    if (self[dir] != 0 && self[vira] == 0 && self[hsp] != 0) {
        self[image_xscale] = -self[dir];
        self[vira] = 1;
        self[alarm][2] = global[room_speed] / 5;
    }
}
} // namespace

GAME_EVENT(oInimigoComum, Step_0) {
    SpeedsByKind(self);
    HorizontalSpeed(self);
    self[vsp] += self[grav];
    MeetWallAhead(self);
    self[x] += self[hsp];
    MeetEnemyAhead(self);
    MeetFloorOrCeiling(self);
    self[y] += self[vsp];
    EnemyContact(self);
    RunChaser(self);
    if (!global[smoothCam]) ShakeView(self[shake]);
    RemoveBelowRoom(self);
    Face(self);
}

} // namespace game
