// The level menu oMenuFases, the world map's invisible keyboard and gamepad controller: the
// selected node mpos (0 to 12, the map's first 13 nodes), one node left or right per arrival of
// the cursor, the cursor sent to the selection every step, the view brought back onto the cursor
// after the map was panned, and the confirm (scr_menu_fases).
//
// The navigation gate liberaNavegacao works by the order of the Step events, object by object in
// ascending index: the menu (62) closes it in every step in which it read its input, the cursor
// (63) reopens it in the same step when it rests, and the nodes' mouse events of the next step see
// it open. The object indices keep that order.
#pragma once

#include "Game/Face/Face.h"

namespace game::map {

inline constexpr double kViewReturnStride = 64;
// The inner rectangle of view 0 that holds the cursor once the view has come back: from 64 pixels
// right of the view's left edge to 300 pixels left of its right edge.
inline constexpr double kHoldFromLeft = 64, kHoldFromRight = 300;

} // namespace game::map
