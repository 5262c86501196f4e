/*
 * Tests a hazard against the player on behalf of the boss in its dono, and clears a boss's hazards
 * by that same link.
 */
#include "Game/Bosses/HazardContact.h"

#include "Game/Bosses/BossFight.h"
#include "Game/Enemies/Hurt.h"

namespace game {

namespace {
constexpr int kShake = 30;

} // namespace

Value scr_boss_raio(const Value& owner) {
    GAME_SCRIPT_FRAME(scr_boss_raio);
    const Inst self = Self();
    if (BossHalted(owner) || !fn::place_meeting(self[x], self[y], obj::oPlayer) || global[tocouInimigo])
        return Value(0);
    HurtOrGameOver(self, {.knockBackOnHurt = true, .knockBackOnGameOver = true, .shake = [owner] {
                              // A hazard may outlive its boss, so the shake is skipped when the
                              // owner is gone.
                              if (fn::instance_exists(owner)) Of(owner)[shakeBoss] = kShake;
                          }});
    return Value(1);
}
GAME_SCRIPT_ENTRY(scr_boss_raio)

void RemoveHazardsOf(Inst owner) {
    // Matching on dono spares other bosses' hazards.
    for (const ObjectId kind : {obj::oProjetil, obj::oOndaChoque, obj::oRaioEnergia, obj::oMiraRaio})
        for (Inst hazard : With(kind))
            if (hazard[dono] == owner[id]) fn::instance_destroy();
}

} // namespace game
