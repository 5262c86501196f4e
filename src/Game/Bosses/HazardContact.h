// The contact of a boss's hazards (the bear's paws and shock waves, the alien's shots and ray) with
// the player: one routine for all of them, on the family's hurt and game over with the bosses'
// push and view shake.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// With self the hazard and owner its boss: nothing once the level is won, while the boss reels
// (acertouChefe), without a touch of the hazard's mask on the player, or while the player is still
// safe from an earlier touch (tocouInimigo). Else a heart taken (the knock-back away from the hazard,
// the owner's shakeBoss 30) or, with the last heart, the game over (the knock-back once the player
// is stopped). 1 when it touched the player, else 0.
Value scr_boss_raio(const Value& owner);

// Every live hazard whose dono is `owner` destroyed (a boss's hit or defeat calls off its attack):
// shots, shock waves, rays and aim marks.
void RemoveHazardsOf(Inst owner);

} // namespace game
