#include "Game/Enemies/EnemyContact.h"

#include "Game/Enemies/BossDefeat.h"
#include "Game/Enemies/Hurt.h"
#include "Game/Enemies/Stomp.h"

namespace game {

namespace {
// The player's feet more than 32 pixels above the enemy's origin, on an enemy that does not swim.
bool FromAbove(Inst self) {
    return Of(obj::oPlayer)[y] < self[y] - 32 && !self[marinho];
}
} // namespace

bool ContactSuspended() {
    return fn::instance_exists(obj::oTransicao) || global[perdeu] || global[ganhou];
}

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

void EnemyContact(Inst self) {
    if (ContactSuspended()) return;
    if (!fn::place_meeting(self[x], self[y], obj::oPlayer)) return;
    if (FromAbove(self))
        Stomp(self);
    else
        TouchPlayer(self);
}

} // namespace game
