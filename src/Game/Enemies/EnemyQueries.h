// What the common enemy asks of the room about other enemies, shared by its patrol and its chase.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// With selfCollide set (by its integer part): another member of the family (not this enemy) whose
// box the enemy's own would meet moved by (dx, dy).
bool OtherEnemyAt(Inst self, const Value& dx, const Value& dy);

} // namespace game
