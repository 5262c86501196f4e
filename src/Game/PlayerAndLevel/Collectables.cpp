// The collectables' shared starts, and the effects played where one was taken: each shows its
// animation once (30 frames at half a frame a step: one second) and removes itself at its end.
#include "Game/PlayerAndLevel/Collectables.h"

namespace game {

namespace collectable {

constexpr int kHighestStartFrame = 10;

void StartSpinning(Inst self) {
    self[image_speed] = kAnimationSpeed;
    fn::randomize();
    self[image_index] = fn::irandom(kHighestStartFrame);
}

void StartEffect(Inst self) {
    self[image_speed] = kAnimationSpeed;
    self[image_index] = 0;
}

} // namespace collectable

#define GAME_PICKUP_EFFECT(object)                                     \
    GAME_EVENT(object, Create_0) { collectable::StartEffect(self); } \
    GAME_EVENT(object, Other_7) { fn::instance_destroy(); }

GAME_PICKUP_EFFECT(oPegaMoeda)
GAME_PICKUP_EFFECT(oPegaMoedaEspecial)
GAME_PICKUP_EFFECT(oPegaPowerUp)
GAME_PICKUP_EFFECT(oPegaPowerUp2)
GAME_PICKUP_EFFECT(oPegaPowerUp3)
GAME_PICKUP_EFFECT(oPegaPowerUp4)

#undef GAME_PICKUP_EFFECT

} // namespace game
