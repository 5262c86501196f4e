// A level room made at run time from a small map in the level legend (content/rooms/legend.txt), for
// layouts the game's own rooms lack: the content tool compiles the map as it compiles the game's
// levels (walls merged into scaled blocks, objects at their anchors, the level's controllers
// first), and the runner's room builtins make the room from that.
//
//     const RoomId room = MakeLevelRoom({"#........#",
//                                        "#.@....o.#",
//                                        "##########"});
//     play.Goto(room);
#pragma once

#include <string>
#include <vector>

#include "Game/Face/Face.h"

namespace tarn::test {

// Made in the running game (a Play must be running); the rows are of equal length, 32-pixel cells.
// The room has view 0 over the window following the player, as the game's levels do, and takes the
// tile set given for its walls' tiles.
game::RoomId MakeLevelRoom(const std::vector<std::string>& rows, const std::string& tiles = "bTilesGrama");

// The harness's side: a Play forgets the rooms made before it, and gives the made room's scaled
// instances (merged walls, liquid areas) their scales once the room has started.
void ForgetMadeRooms();
void GiveMadeRoomsScales();

} // namespace tarn::test
