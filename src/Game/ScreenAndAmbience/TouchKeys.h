// The on-screen touch keys of the level and credits controllers, run in their Draw GUI once the GUI
// layer is sized. On every platform the five game keys are sampled while the player has control
// (the samples give the key sprites their pressed look); on a touch platform (Android, iOS,
// Windows Phone) the runner's virtual keys are laid over the bottom corners of the picture and
// drawn, in the layout of controlType: "digitalPad" (left, right, down, jump and up keys, and a
// toggle that shows or hides them) or "analogPad" (a stick ring and one large jump area). The keys
// are made on the first frame with control, at that frame's edges, and the movement and jump keys
// go at the first frame after control is lost or the game pauses; the runner removes every
// virtual key when the room ends.
#pragma once

#include "Game/Face/Face.h"
#include "Game/ScreenAndAmbience/GuiLayer.h"

namespace game {

// The level's keys, on oScreenResize (not while the help screen is open). The toggle key is made
// once for the controller and never deleted, so pausing and resuming never fills the table.
void RunTouchKeys(Inst self, const PictureEdges& edges);
// The credits room's, on oScreenResizeCredits: the digital keys and sprites whatever controlType
// holds, no toggle, made once and never deleted.
void RunCreditsTouchKeys(Inst self, const PictureEdges& edges);

} // namespace game
