// The alien oInimigoBoss5, a flying saucer: in its first step it lays three platforms at y 448;
// it stays up at y 128 for six seconds, drifting toward the player's x, then low at y 400 for four,
// 4 pixels a step between them, and holds still while it aims its ray (AlienAttack.h). A landing
// (the player's origin more than 48 pixels above the alien's, which only a jump from a platform
// reaches while it is low) takes energy and sends it up; the fourth defeats it. Won, it rises to
// y 128 and stays, and a touch only pushes.
#include "Game/Bosses/AlienAttack.h"
#include "Game/Bosses/BossFight.h"
#include "Game/Bosses/BossHeight.h"
#include "Game/Enemies/ViewShake.h"
#include "Game/Face/Face.h"
#include "Game/PlayerAndLevel/Progress.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {

namespace {
constexpr BossHeights kHeights{.top = 128, .bottom = 400, .upSeconds = 6, .downSeconds = 4};
constexpr int kDrift = 2;
constexpr int kPlatformsY = 448;
// The platforms' left edges from the room's middle.
constexpr int kPlatformLefts[] = {-256, -32, 192};
// Above the room's middle: the one pickup, or the lower of two.
constexpr int kDropAbove = -128, kHigherDropAbove = -364;

// Every landing with energy left sends it up for six more seconds.
void SendUpAgain(Inst self) {
    SendUp(self, kHeights);
}

// The first character beats it and wins the second one beside the heart; the second character wins
// the heart alone. Either way the second character is open from now on.
void DropRewards(Inst) {
    const Value middle = global[room_width] / 2;
    if (global[player] == 0) {
        fn::instance_create(middle, kHigherDropAbove, obj::oCoracaoExtra);
        fn::instance_create(middle, kDropAbove, obj::oNovoPersonagem);
    } else {
        fn::instance_create(middle, kDropAbove, obj::oCoracaoExtra);
    }
    const save::Bracket file;
    file.Write(save::kMenina, 1);
}

constexpr BossFight kAlien{.row = 5,
                           .stompMargin = 48,
                           .stomped = spr::sAlienDano,
                           .notice = obj::oCoracaoExtra,
                           .struck = CallOffAttack,
                           .stompedAgain = SendUpAgain,
                           .pushWhenWon = true,
                           .drop = DropRewards};

void LayPlatforms(Inst self) {
    if (self[fezPlataformas]) return;
    self[fezPlataformas] = 1;
    for (const int left : kPlatformLefts)
        fn::instance_create(global[room_width] / 2 + left, kPlatformsY, obj::oPlataformaEspecial);
}

// While it is up or rising, toward the player's x, 2 pixels a step and never past it.
void Drift(Inst self) {
    if (global[ganhou] || !self[sobe] || !fn::instance_exists(obj::oPlayer)) return;
    self[x] += fn::clamp(Of(obj::oPlayer)[x] - self[x], -kDrift, kDrift);
}
} // namespace

GAME_EVENT(oInimigoBoss5, Step_0) {
    LayPlatforms(self);
    if (!HoldsStill(self)) {
        RiseOrSink(self, kHeights);
        Drift(self);
    }
    BossContact(self, kAlien);
    ShakeView(self[shakeBoss]);
}

// Up six seconds, then low four; won, nothing and not armed again.
GAME_EVENT(oInimigoBoss5, Alarm_0) {
    TurnHeight(self, kHeights);
}

GAME_EVENT(oInimigoBoss5, Alarm_2) {
    LeaveBossLevel(rm::room_story_final);
}

GAME_EVENT(oInimigoBoss5, Alarm_3) {
    scr_salva_fase();
}

// The end of reeling; the attacks start again a second later.
GAME_EVENT(oInimigoBoss5, Alarm_4) {
    if (RecoverFromHit(self, spr::sAlien)) self[alarm][1] = global[room_speed];
}

} // namespace game
