// The state of a map node from the save file, its look as the rest of the map sees it: run by
// each node's Create on the node, with its key in "Levels", its room's name (the section of its
// special coins; a bonus stage's key) and its kind ("normal", "castelo", "casteloFinal", "bonus").
//
//   level   0 locked (sBlock; "Level1" stays open), 1 open (its own sprite), 2 cleared (sOK)
//   castle  the same with sBlockCastelo / sOKCastelo (the final one's own pair), at a random
//           frame 0 to 14 and speed 0.3 whatever its state
//   bonus   won (2): sOKMemory, still; below its unlock total: locked, written 0, sBlockMemory at
//           its number's frame; else entered (3): sMemory still at frame 0, or open: sMemory
//           animating from frame 1, written 1
//
// Every read and every write is one access of its own. Another kind sets fase, lugar and tipo only.
#pragma once

#include "Game/Face/Face.h"

namespace game {

void scr_carrega_objeto_fase_mapa(const Value& key, const Value& roomName, const Value& kind);

} // namespace game
