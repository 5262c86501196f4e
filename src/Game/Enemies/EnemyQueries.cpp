/*
 * Patrol and chase share this test, which compares the instance found with the asker because both
 * belong to oInimigoComum.
 */
#include "Game/Enemies/EnemyQueries.h"

namespace game {

bool OtherEnemyAt(Inst self, const Value& dx, const Value& dy) {
    if (Trunc(self[selfCollide]) <= 0) return false;
    if (!fn::place_meeting(self[x] + dx, self[y] + dy, obj::oInimigoComum)) return false;
    return fn::instance_place(self[x] + dx, self[y] + dy, obj::oInimigoComum) != self;
}

} // namespace game
