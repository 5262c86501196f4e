// Where the pause controller's entries stand, on screen (the GUI layer: the drawn buttons, their
// on-screen keys and the hover) and as the hit boxes in the room. The main column holds the
// entries below the length of `menu` minus 1 on a desktop system (minus 3 on a touch system: 0 to
// 4 on both); the side column the others (5, or 5 to 7). With a 960 × 540 view the main column
// stands at x 370, y 108 + 60 i, and the side column at x 890, y 70.2 + 60 (i − 5).
#pragma once

#include "Game/Face/Face.h"

namespace game::pause {

// os_type is os_android, os_ios or os_winphone (in that order).
bool TouchSystem();
// The number of entries: 6 on a desktop system, 8 on a touch system, the length of `menu` once
// it is filled (a language other than "ingles" and "portugues" leaves it empty, and the menu
// still works, showing no buttons).
int EntryCount();
bool InMainColumn(Inst self, const Value& entry);

// Entry i's top-left corner on screen: main (view_wview / 2 − 110, view_hview / 5 + i × space),
// side (view_wview − 70, view_hview × 0.13 + (i − auxRedesSociais) × space).
Value EntryX(Inst self, const Value& entry);
Value EntryY(Inst self, const Value& entry);
// Its size: 220 × 53 in the main column, 70 × 70 in the side column.
Value EntryWidth(Inst self, const Value& entry);
Value EntryHeight(Inst self, const Value& entry);
// Its hit box's place in the room: as on screen, but a third of the view height down for the main
// column, with no view offset.
Value HitBoxY(Inst self, const Value& entry);

} // namespace game::pause
