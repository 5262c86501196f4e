#include "Game/Enemies/EnemyContact.h"

namespace game {

// No contact is handled yet: enemies and the player pass through each other.
void EnemyContact(Inst) {}

} // namespace game
