// The octopus's tentacle oTentaculoPolvo: it slides in from the right edge, 4 pixels a step, and
// removes itself well past the left edge; while the level is won or the octopus reels it sinks 4 a
// step instead, keeping its x. Any touch hurts the player, from above too (there is no stomp), with
// the tentacle's own view shake. Not a member of the enemy family; drawn by the runner's default.
#include "Game/Bosses/BossFight.h"
#include "Game/Enemies/Hurt.h"
#include "Game/Enemies/ViewShake.h"
#include "Game/Face/Face.h"

namespace game {

namespace {
constexpr int kTravel = 4;
constexpr int kGone = -256;
constexpr int kShake = 30;

// The level won, or the first octopus reeling (none: not reeling).
bool Halted() {
    return BossHalted(obj::oInimigoBoss3);
}

// Removed at the end of the step: the contact and the shake still run in this one.
void SlideOrSink(Inst self) {
    if (Halted())
        self[y] += kTravel;
    else if (self[x] > kGone)
        self[x] -= kTravel;
    else
        fn::instance_destroy();
}

void HurtOnTouch(Inst self) {
    if (Halted() || !fn::place_meeting(self[x], self[y], obj::oPlayer) || global[tocouInimigo]) return;
    HurtOrGameOver(self, {.shake = [self] { self[shake] = kShake; }});
}
} // namespace

GAME_EVENT(oTentaculoPolvo, Create_0) {
    self[image_speed] = 0.3;
    self[shake] = 0;
}

GAME_EVENT(oTentaculoPolvo, Step_0) {
    SlideOrSink(self);
    HurtOnTouch(self);
    ShakeView(self[shake]);
}

} // namespace game
