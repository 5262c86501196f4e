// The eagle oInimidoBoss2: it flies at y 192 or above toward the player, aiming every half second
// at 2 or 3 pixels a step; every flight of 8 s (2 s the first time) ends in a dive of 3 s: a climb
// to y 64, the fall, and a rest on the ground with one shake of the view at the landing. Three
// stomps from more than 60 pixels above make it fall and lie hurt for four seconds each, the
// fourth defeats it; any other touch hurts the player.
#include "Game/Bosses/BossFight.h"
#include "Game/Enemies/ViewShake.h"
#include "Game/Face/Face.h"
#include "Game/PlayerAndLevel/Progress.h"

namespace game {

namespace {
constexpr double kFastestFall = 10;
constexpr int kFlightHeight = 192;
constexpr int kDiveTop = 64;
constexpr int kLandingShake = 30;

// A hit or the defeat: it falls at once, and no landing shake follows.
void Drop(Inst self) {
    self[voa] = 0;
    self[sobe] = 0;
    self[tremeTela] = 0;
}

constexpr BossFight kEagle{
    .row = 2, .stompMargin = 60, .stomped = spr::sAguiaDanoLeve, .notice = obj::oNado, .struck = Drop};

// While it falls or rests alarm 0 is held half a second off.
void Fall(Inst self) {
    self[sobe] = 0;
    self[alarm][0] = global[room_speed] * 0.5;
    if (self[vsp] < kFastestFall) self[vsp] += self[grav];
}

void FlyOrDive(Inst self) {
    if (self[voa]) {
        if (self[y] > kFlightHeight)
            self[vsp] -= self[grav] / 2;
        else
            self[vsp] = 0;
        self[sprite_index] = spr::sAguia;
        self[sobe] = 1;
    } else if (self[y] > kDiveTop && self[sobe]) {
        self[vsp] -= self[grav] / 2;
        self[tremeTela] = 1;
    } else {
        Fall(self);
    }
}

// On the ground it never moves sideways.
void LookAndMove(Inst self) {
    if (global[ganhou]) return;
    if (fn::place_meeting(self[x], self[y] + 1, obj::oWall)) {
        if (self[acertouChefe]) {
            self[sprite_index] = spr::sAguiaDanoLeve;
        } else {
            self[sprite_index] = spr::sAguiaCaido;
            if (self[tremeTela]) {
                self[shakeBoss] = kLandingShake;
                self[tremeTela] = 0;
            }
        }
        return;
    }
    if (self[vsp] <= 0)
        self[sprite_index] = spr::sAguia;
    else
        self[sprite_index] = self[acertouChefe] ? spr::sAguiaDanoLeve : spr::sAguiaDescendo;
    MoveAhead(self);
}
} // namespace

GAME_EVENT(oInimidoBoss2, Step_0) {
    FlyOrDive(self);
    self[hsp] = self[moveSpeed];
    StopAtWallAhead(self);
    LookAndMove(self);
    MoveVertically(self);
    BossContact(self, kEagle);
    ShakeView(self[shakeBoss]);
}

// Aims only while it may climb; a new speed in every case.
GAME_EVENT(oInimidoBoss2, Alarm_0) {
    if (!BossHalted(self[id]) && self[sobe]) {
        self[lado] = Of(obj::oPlayer)[x] > self[x] ? 1 : 0;
        self[alarm][0] = global[room_speed] * 0.5;
    }
    fn::randomize();
    self[moveSpeed] = self[distanciaPulo][Trunc(fn::irandom(1))];
}

// A flight ends in a dive of 3 s, a dive in a flight of 8 s; hurt or won, the cycle stops.
GAME_EVENT(oInimidoBoss2, Alarm_1) {
    if (BossHalted(self[id])) return;
    if (self[voa]) {
        self[voa] = 0;
        self[alarm][1] = global[room_speed] * 3;
    } else {
        self[voa] = 1;
        self[alarm][1] = global[room_speed] * 8;
    }
}

GAME_EVENT(oInimidoBoss2, Alarm_2) {
    LeaveBossLevel(rm::room_story_boss2);
}

GAME_EVENT(oInimidoBoss2, Alarm_3) {
    scr_salva_fase();
}

GAME_EVENT(oInimidoBoss2, Alarm_4) {
    if (!RecoverFromHit(self, spr::sAguia)) return;
    self[alarm][0] = global[room_speed] * 0.5;
    self[alarm][1] = global[room_speed] * 0.5;
}

} // namespace game
