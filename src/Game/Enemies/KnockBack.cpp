/*
 * Throws all players in one shared direction; equal coordinates count as right and below, so a
 * level player is pushed downward.
 */
#include "Game/Enemies/KnockBack.h"

namespace game {

void KnockBack(Inst from) {
    if (!fn::instance_exists(obj::oPlayer)) return;
    const Target first = Of(obj::oPlayer);
    const bool left = first[x] < from[x];
    const bool above = first[y] < from[y];
    for (Inst player : With(obj::oPlayer)) {
        const Value j = player[jumpSpeed];
        player[vsp] = above ? -j : j;
        player[hsp] = left ? -j : j;
    }
}

} // namespace game
