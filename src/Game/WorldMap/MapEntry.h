// What entering a node does on either road (the level menu's confirm, a click on the node): the
// looks that refuse it, its sounds under the sound rule, and its saves, each an access of its own.
#pragma once

#include <string>

#include "Game/Face/Face.h"

namespace game::map {

// Locked nodes, cleared castles and won bonus stages cannot be entered.
bool ShowsNoEntry(const Value& sprite);
// The music fades to silence over a second, then the entering sound plays (when asked).
void FadeTheMusicOut(bool enteringSound);
// The inventory's click: xSelect at the road's priority.
void ClickIntoTheInventory(double priority);
// "Levels"/"LastPlayed" := the level menu's selection.
void SaveLastPlayed(const Value& selection);
// A bonus stage entered: the global faseBonus and its "Levels" key 3.
void RecordBonusEntry(const Value& stage, const std::string& key);

} // namespace game::map
