// The common enemy's contact with the player, in the middle of its Step (after it has moved, before
// the chasers' state machine): the test that tells a stomp from a touch, the stomp with its score
// and the enemy's defeat (or a boss-flagged member's energy and defeat), or the player's hurt.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// Runs for every common enemy once a step; it returns to the rest of the Step whatever it decided.
void EnemyContact(Inst self);

} // namespace game
