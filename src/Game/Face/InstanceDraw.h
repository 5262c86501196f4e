// What the game's code needs of the room draw to draw instances by hand, as into a surface:
//
//     if (HasEvent(s, ev_draw, 0)) fn::event_perform(ev_draw, 0);   // inside With(...)
//     else DrawDefault(s);
#pragma once

#include "Game/Face/Instance.h"

namespace game {

// The instance's object, or one of its ancestors, has a handler of event (type, subtype).
bool HasEvent(Inst instance, int type, int subtype);
// Draws the instance as the room draw draws one whose object has no Draw event: its sprite at its
// sub-image, scale, angle, blend and alpha (nothing without a sprite, nor for an invisible one).
void DrawDefault(Inst instance);

} // namespace game
