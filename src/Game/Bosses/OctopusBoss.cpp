// The octopus oInimigoBoss3: it never moves sideways; it rises to the top of the room (y 0) and
// stays up ten seconds, sinks to y 256 and stays low five, 4 pixels a step; meanwhile a tentacle
// comes in from the right edge every one to three seconds. A landing (the player's origin less
// than 32 pixels below the boss's) takes energy and sends it up; the fourth defeats it. Won, it
// rises to the top and a touch only pushes.
#include "Game/Bosses/BossFight.h"
#include "Game/Enemies/ViewShake.h"
#include "Game/Face/Face.h"
#include "Game/PlayerAndLevel/Progress.h"

namespace game {

namespace {
constexpr int kTravel = 4;
constexpr int kTop = 0;
constexpr int kBottom = 256;
constexpr double kUpSeconds = 10, kDownSeconds = 5;

// Every landing with energy left sends it up for ten more seconds.
void SendUp(Inst self) {
    self[sobe] = 1;
    self[alarm][0] = global[room_speed] * kUpSeconds;
}

constexpr BossFight kOctopus{.row = 3,
                             .stompMargin = -32,
                             .stomped = spr::sPolvoDanoLeve,
                             .notice = obj::oCoracaoExtra,
                             .stompedAgain = SendUp,
                             .pushWhenWon = true};

// Not clamped: it stops at the first position at or past its limit.
void RiseOrSink(Inst self) {
    if (global[ganhou] || self[sobe]) {
        if (self[y] > kTop) self[y] -= kTravel;
    } else if (self[y] < kBottom) {
        self[y] += kTravel;
    }
}
} // namespace

GAME_EVENT(oInimigoBoss3, Step_0) {
    RiseOrSink(self);
    BossContact(self, kOctopus);
    ShakeView(self[shakeBoss]);
}

// Up ten seconds, then down five; won, nothing and not armed again.
GAME_EVENT(oInimigoBoss3, Alarm_0) {
    if (global[ganhou]) return;
    if (self[sobe]) {
        self[sobe] = 0;
        self[alarm][0] = global[room_speed] * kDownSeconds;
    } else {
        self[sobe] = 1;
        self[alarm][0] = global[room_speed] * kUpSeconds;
    }
}

// A tentacle at the right edge at one of three heights, the next one 1, 2 or 3 seconds later; hit
// or won, nothing, and alarm 4 starts them again.
GAME_EVENT(oInimigoBoss3, Alarm_1) {
    if (global[ganhou] || self[acertouChefe]) return;
    fn::randomize();
    fn::instance_create(global[room_width], self[alturaTentaculo][Trunc(fn::irandom(2))],
                        obj::oTentaculoPolvo);
    fn::randomize();
    self[alarm][1] = global[room_speed] * self[tempoTentaculo][Trunc(fn::irandom(2))];
}

GAME_EVENT(oInimigoBoss3, Alarm_2) {
    LeaveBossLevel(rm::room_story_boss3, true);
}

GAME_EVENT(oInimigoBoss3, Alarm_3) {
    scr_salva_fase();
}

GAME_EVENT(oInimigoBoss3, Alarm_4) {
    if (RecoverFromHit(self, spr::sPolvo)) self[alarm][1] = global[room_speed];
}

} // namespace game
