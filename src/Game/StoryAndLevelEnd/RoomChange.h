// The one road by which the game changes rooms. Every part of the game that wants another room
// (menus, the map, levels, death, level end, bosses, stories, tutorial, inventory, bonus stages)
// calls ChangeRoom; no other game code calls room_goto. The change fades through black under the
// transition overlay `oTransicao`, which changes the room at full black and lightens the new one.
//
//     if (!RoomChangePending()) { PlayEffect(snd::xSelect); ChangeRoom(rm::room_map1); }
//     ChangeRoom(global[checkpointR]);      // a room held in a variable
#pragma once

#include "Game/Face/Face.h"

namespace game {

// Whether a change is under way: an overlay exists that has not yet made its room change. During
// the lightening of the new room no change is pending. Code whose press would be refused checks
// this first and skips its sounds and saves.
bool RoomChangePending();

// Starts a change to `room`: creates `oTransicao` at (0, 0) and sets the global `targetRoom` and the
// new overlay's `targetRoom` to `room`. Refused while a change is pending (nothing is created and
// `targetRoom` stays as it is): the result says whether the change was started.
bool ChangeRoom(const Value& room);
// The same, for code that keeps the overlay: its id, or noone (-4) when the change was refused.
Value ChangeRoomByOverlay(const Value& room);

} // namespace game
