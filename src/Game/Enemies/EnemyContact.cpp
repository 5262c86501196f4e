#include "Game/Enemies/EnemyContact.h"

#include "Game/Enemies/BossDefeat.h"
#include "Game/Enemies/Hurt.h"
#include "Game/Enemies/Stomp.h"

namespace game {

namespace {
// Nothing is handled while a room change is under way, or once the run is lost or the level won.
bool ContactSuspended() {
    return fn::instance_exists(obj::oTransicao) || global[perdeu] || global[ganhou];
}

// The player's feet more than 32 pixels above the enemy's origin, on an enemy that does not swim.
bool FromAbove(Inst self) {
    return Of(obj::oPlayer)[y] < self[y] - 32 && !self[marinho];
}

// Bounce, kind points and score record, then the defeat by `boss`: 0 common; 1 to 5 the boss
// procedure of that row (energy first); anything else nothing more.
void Stomp(Inst self) {
    BouncePlayer();
    AddKindPoints(self);
    RecordBeatenScore();
    if (self[boss] == 0) {
        DefeatCommon(self);
        return;
    }
    const int row = Trunc(self[boss]);
    if (row < 1 || row > kBossRows) return;
    if (!TakeBossEnergy(self)) DefeatBoss(self, row);
}
} // namespace

void EnemyContact(Inst self) {
    if (ContactSuspended()) return;
    if (!fn::place_meeting(self[x], self[y], obj::oPlayer)) return;
    if (FromAbove(self))
        Stomp(self);
    else
        TouchPlayer(self);
}

} // namespace game
