// The octopus oInimigoBoss3: it never moves sideways; it rises to the top of the room (y 0) and
// stays up ten seconds, sinks to y 256 and stays low five, 4 pixels a step; meanwhile a tentacle
// comes in from the right edge every one to three seconds. A landing (the player's origin less
// than 32 pixels below the boss's) takes energy and sends it up; the fourth defeats it. Won, it
// rises to the top and a touch only pushes.
#include "Game/Bosses/BossFight.h"
#include "Game/Bosses/BossHeight.h"
#include "Game/Enemies/ViewShake.h"
#include "Game/Face/Face.h"
#include "Game/PlayerAndLevel/Progress.h"

namespace game {

namespace {
constexpr BossHeights kHeights{.top = 0, .bottom = 256, .upSeconds = 10, .downSeconds = 5};

// Every landing with energy left sends it up for ten more seconds.
void SendUpAgain(Inst self) {
    SendUp(self, kHeights);
}

constexpr BossFight kOctopus{.row = 3,
                             .stompMargin = -32,
                             .stomped = spr::sPolvoDanoLeve,
                             .notice = obj::oCoracaoExtra,
                             .stompedAgain = SendUpAgain,
                             .pushWhenWon = true};
} // namespace

GAME_EVENT(oInimigoBoss3, Step_0) {
    RiseOrSink(self, kHeights);
    BossContact(self, kOctopus);
    ShakeView(self[shakeBoss]);
}

// Up ten seconds, then down five; won, nothing and not armed again.
GAME_EVENT(oInimigoBoss3, Alarm_0) {
    TurnHeight(self, kHeights);
}

// A tentacle at the right edge at one of three heights, the next one 1, 2 or 3 seconds later; hit
// or won, nothing, and alarm 4 starts them again.
GAME_EVENT(oInimigoBoss3, Alarm_1) {
    if (BossHalted(self[id])) return;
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
