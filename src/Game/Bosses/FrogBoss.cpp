// The frog oInimigoBoss1: every two seconds it turns toward the player (on the ground only) and
// leaps at one of two heights and one of three sideways speeds; it moves sideways only in the air.
// Three stomps from more than 100 pixels above make it reel for four seconds each, the fourth
// defeats it; any other touch hurts the player.
#include "Game/Bosses/BossFight.h"
#include "Game/Enemies/ViewShake.h"
#include "Game/Face/Face.h"
#include "Game/PlayerAndLevel/Progress.h"

namespace game {

namespace {
constexpr double kFastestFall = 10;
constexpr int kSideStep = 32;
constexpr int kHigh = 32; // more than this above the ground: in the air

constexpr BossFight kFrog{
    .row = 1, .stompMargin = 100, .stomped = spr::sSapoDanoLeve, .notice = obj::oCoracaoExtra};

bool OnTheGround(Inst self) {
    return static_cast<bool>(fn::place_meeting(self[x], self[y] + kHigh, obj::oWall));
}

// A jump order finds it on (or about to land on) the ground, or is dropped.
void TakeOff(Inst self) {
    if (self[pula] && fn::place_meeting(self[x], self[y] + self[vsp], obj::oWall)) {
        fn::randomize();
        self[vsp] = -self[alturaPulo][Trunc(fn::irandom(1))];
    }
    self[pula] = 0;
}

void LookAndMove(Inst self) {
    if (global[ganhou]) return;
    if (!OnTheGround(self)) {
        self[sprite_index] = spr::sSapoPulando;
        MoveAhead(self);
    } else {
        self[sprite_index] = self[acertouChefe] ? spr::sSapoDanoLeve : spr::sSapo;
    }
}

// Toward the player's side, stepping 32 pixels when the side changes (its sprites face left at
// image_xscale 1).
void TurnTowardPlayer(Inst self) {
    if (Of(obj::oPlayer)[x] > self[x]) {
        if (self[image_xscale] == 1) self[x] += kSideStep;
        self[image_xscale] = -1;
        self[lado] = 1;
    } else {
        if (self[image_xscale] == -1) self[x] -= kSideStep;
        self[image_xscale] = 1;
        self[lado] = 0;
    }
}
} // namespace

GAME_EVENT(oInimigoBoss1, Step_0) {
    if (self[vsp] < kFastestFall) self[vsp] += self[grav];
    TakeOff(self);
    self[hsp] = self[moveSpeed];
    StopAtWallAhead(self);
    LookAndMove(self);
    MoveVertically(self);
    BossContact(self, kFrog);
    ShakeView(self[shakeBoss]);
}

// Found in the air, reeling or won, it is not re-armed: it turns again only after alarm 4.
GAME_EVENT(oInimigoBoss1, Alarm_0) {
    if (BossHalted(self[id]) || !OnTheGround(self)) return;
    TurnTowardPlayer(self);
    self[alarm][0] = global[room_speed] * 2;
}

GAME_EVENT(oInimigoBoss1, Alarm_1) {
    if (BossHalted(self[id])) return;
    self[pula] = 1;
    fn::randomize();
    self[moveSpeed] = self[distanciaPulo][Trunc(fn::irandom(2))];
    self[alarm][1] = global[room_speed] * 2;
}

GAME_EVENT(oInimigoBoss1, Alarm_2) {
    LeaveBossLevel(rm::room_story_boss1);
}

GAME_EVENT(oInimigoBoss1, Alarm_3) {
    scr_salva_fase();
}

GAME_EVENT(oInimigoBoss1, Alarm_4) {
    if (!RecoverFromHit(self, spr::sSapo)) return;
    self[alarm][0] = global[room_speed] * 2;
    self[alarm][1] = global[room_speed] * 2;
}

} // namespace game
