// What the options menu's events (oMenuOptions.cpp, oMenuOptionsDraw.cpp) share: the layout of its
// entries on view 0 and the frames they are drawn at. Entries 0 to k − 1 stand in the centred
// column, the others in the side column of icons at the right edge; k is the entry count less the
// side icons (2 on a desktop, 4 on a touch platform).
//
// The menu's states, from the globals options and comoJogar and its own liberaMenu: dormant
// (options false), fading in (options, not liberaMenu), open (both), suspended (comoJogar: the help
// screen is over it; it neither draws nor reacts and keeps its state) and leaving (options cleared:
// the next step destroys the click areas and closes the gate, the next draw resets the veil).
#pragma once

#include "Game/Face/Face.h"

namespace game::options_menu {

// n, the entries (array_length_1d of menu), and k, the column's.
Value Entries(Inst self);
Value ColumnSize(Inst self);
// Entry i's top-left corner on view 0: in the column (view_wview / 2 − 110, view_hview / 5 +
// i × space), on the side (view_wview − 70, view_hview × 0.13 + (i − auxRedesSociais) × space).
Value EntryX(Inst self, const Value& i);
Value EntryY(Inst self, const Value& i);
// auxBotao, each entry's frame: the filter's, the effects' and the sound's state (0 on, 1 off),
// then 0 for the six others.
void FillFrames(Inst self);

} // namespace game::options_menu
