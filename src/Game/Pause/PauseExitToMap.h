// The two ways from a level to the world map that the pause offers, on the pause's instance: the
// exit key (Escape, Backspace, gp_select; from play or from the pause) and the pause menu's map
// entry. Both save the play time, end the pause, apply the saved day-and-night and weather
// settings, make the ambience controllers the room lacks (never a second: the paused ones wake
// with the room change), free the snapshot and send the player to room_map1 through the one road
// of room changes. Neither does anything at all while a room change is under way.
#pragma once

#include "Game/Face/Face.h"

namespace game::pause {

// The exit key: the play time and the hearts saved, then the play-time rewards of the platform
// (Android: the line, the leaderboard and the achievements; Windows: the achievements); no click.
void ExitToMap(Inst self);
// The map entry: the play time saved (on a touch system with the hearts, and on Android with its
// rewards), the click sound before the room change.
void MapEntry(Inst self);

} // namespace game::pause
