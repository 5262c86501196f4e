// oPlayer meets a coin: it counts, sounds and grants the coin achievements, and the coin turns into
// its "+1" display (no sprite, so it collides no more). Nothing while a room change is under way.
#include "Game/Common/Sound.h"
#include "Game/Face/Face.h"
#include "Game/PlayerAndLevel/Achievements.h"

namespace game {

GAME_EVENT(oPlayer, Collision_194) {
    if (fn::instance_exists(obj::oTransicao)) return;
    global[moedas] += 1;
    PlayEffect(snd::xCoin);
    achievement::GrantReached(achievement::kCoins, global[moedas]);
    other[depth] = -11;
    other[sprite_index] = -1;
    other[mostraPontos] = 1;
    other[alarm][0] = global[room_speed];
    if (global[detalhes]) fn::instance_create(other[x], other[y], obj::oPegaMoeda);
}

} // namespace game
