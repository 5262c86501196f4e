/*
 * Decides what a harmful touch costs. TouchPlayer drops touches while tocouInimigo is set, whereas
 * HurtOrGameOver lacks that test, so direct callers must make it themselves. Hurt sets the flag
 * first and takes the heart before saving, because the save reads the reduced count.
 */
#include "Game/Enemies/Hurt.h"

#include "Game/Common/Sound.h"
#include "Game/Enemies/GameOver.h"
#include "Game/Enemies/KnockBack.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {

void TouchPlayer(Inst self) {
    if (global[tocouInimigo]) return;
    HurtOrGameOver(self);
}

void HurtOrGameOver(Inst self, const TouchRules& rules) {
    // With 2 lives the touch leaves 1; with 1 it goes to GameOver, and only while tocaDead is set.
    if (global[lives] > 1)
        Hurt(self, rules);
    else if (global[tocaDead])
        GameOver(self, rules);
}

void MarkPlayerTouched() {
    global[tocouInimigo] = 1;
}

void TakeHeart() {
    global[lives] -= 1;
}

// Two hearts or fewer are stored as 0, so that the next room start gives the player maxHearts.
void SaveHeartsLeft() {
    const save::Bracket file;
    file.Write(save::kHearts, global[lives] > 2 ? global[lives].Get() : Value(0));
}

void PushPlayerBack(Inst self, bool knockBack) {
    if (knockBack) KnockBack(self);
    for (Inst player : With(obj::oPlayer)) {
        if (!knockBack) {
            // Both speeds get the same negative quarter: jumpSpeed 8 gives -2 and -2, up and left,
            // whichever side the enemy is on.
            player[vsp] = player[jumpSpeed] * -0.25;
            player[hsp] = player[jumpSpeed] * -0.25;
        }
        player[alarm][2] = global[room_speed] * 2;
        player[alarm][3] = 1;
    }
}

void ShakeForHurt(Inst self) {
    if (!fn::instance_exists(obj::oScreenResize)) return;
    const Target screen = Of(obj::oScreenResize);
    if (global[smoothCam])
        screen[camShake] = screen[maxShake];
    else
        self[shake] = screen[maxShake];
}

void Hurt(Inst self, const TouchRules& rules) {
    MarkPlayerTouched();
    TakeHeart();
    SaveHeartsLeft();
    PushPlayerBack(self, rules.knockBackOnHurt);
    PlayEffect(snd::xDamage);
    if (rules.shake)
        rules.shake();
    else
        ShakeForHurt(self);
}

} // namespace game
