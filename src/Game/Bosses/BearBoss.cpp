// The bear oInimigoBoss4: it stands on the floor and never moves; its paws strike where the player
// is, the first after two seconds, then one every three seconds on the player's side (every two
// seconds once its energy is down to 1, with the other paw a second later). A landing on its head
// (the player's origin more than 164 pixels above its feet: out of reach of a plain jump from the
// floor, which tops out 130 pixels up, but not of one off a resting paw) makes it reel for four
// seconds; the fourth defeats it and drops the double jump. Any other touch of its body hurts.
#include "Game/Bosses/BearPaw.h"
#include "Game/Bosses/BossFight.h"
#include "Game/Bosses/HazardContact.h"
#include "Game/Enemies/ViewShake.h"
#include "Game/Face/Face.h"
#include "Game/PlayerAndLevel/Progress.h"

namespace game {

namespace {
constexpr double kStrikeSeconds = 3, kPressedStrikeSeconds = 2;
constexpr double kOtherPawSeconds = 1;

constexpr BossFight kBear{
    .row = 4, .stompMargin = 164, .stomped = spr::sUrso, .notice = obj::oPuloDuplo, .struck = RemoveHazardsOf};

bool Pressed(Inst self) {
    return self[energia] <= 1;
}
} // namespace

GAME_EVENT(oInimigoBoss4, Step_0) {
    BossContact(self, kBear);
    ShakeView(self[shakeBoss]);
}

// Reeling or won, nothing and not armed again: alarm 4 starts the strikes again.
GAME_EVENT(oInimigoBoss4, Alarm_0) {
    if (BossHalted(self[id])) return;
    OrderPaw(self, true);
    self[alarm][0] = global[room_speed] * (Pressed(self) ? kPressedStrikeSeconds : kStrikeSeconds);
    if (Pressed(self)) self[alarm][1] = global[room_speed] * kOtherPawSeconds;
}

GAME_EVENT(oInimigoBoss4, Alarm_1) {
    if (!BossHalted(self[id])) OrderPaw(self, false);
}

GAME_EVENT(oInimigoBoss4, Alarm_2) {
    LeaveBossLevel(rm::room_story_boss4);
}

GAME_EVENT(oInimigoBoss4, Alarm_3) {
    scr_salva_fase();
}

GAME_EVENT(oInimigoBoss4, Alarm_4) {
    if (RecoverFromHit(self, spr::sUrso)) self[alarm][0] = global[room_speed];
}

} // namespace game
