// oMoeda, the level's coin. It spins until the player's coin event takes it (PlayerCoin.cpp: no
// sprite, mostraPontos set, alarm 0 armed); then it shows a "+1" that rises 0.3 pixels and fades by
// 0.02 every frame until the alarm removes it. Nothing records which coins were taken: a room
// started again has them all.
#include "Game/Common/ShadowedText.h"
#include "Game/Face/Face.h"
#include "Game/PlayerAndLevel/Collectables.h"

namespace game {

GAME_EVENT(oMoeda, Create_0) {
    collectable::StartSpinning(self);
    self[mostraPontos] = 0;
    self[ALPHA] = 1;
}

GAME_EVENT(oMoeda, Alarm_0) {
    fn::instance_destroy();
}

// The font and the alignment stay set for whatever draws next; the drawing layer clamps the
// opacity, so the points are gone after about 50 frames while ALPHA keeps falling.
GAME_EVENT(oMoeda, Draw_0) {
    if (!self[mostraPontos]) {
        fn::draw_self();
        return;
    }
    SetFloatingTextFont();
    DrawShadowedText(self[x], self[y] - 16, "+1", self[ALPHA]);
    fn::draw_set_alpha(1);
    self[y] -= 0.3;
    self[ALPHA] -= 0.02;
}

} // namespace game
