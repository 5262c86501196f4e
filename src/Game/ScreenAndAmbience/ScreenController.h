// What the three screen controllers (oScreenResize in the levels, oScreenResizeCredits in the
// credits room, oScreenResizeNoControls everywhere else) do alike, on the calling controller.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// Create: min_width and min_height from view 0 as the room starts, then scr_Resize.
void FitToTheWindow();
// Step: scr_Resize when the area measured now differs from cur_width, cur_height (so on every step
// while a window is minimised: 1 never equals its 0).
void RefitWhenTheWindowChanges();
// Post-Draw: the application surface stretched over the area from the window's corner, its size
// rounded (the level and credits controllers) or as scr_Resize measured it, at the draw alpha in
// force.
void DrawThePicture(bool rounded);

// Create of the level and credits controllers: the touch keys' preference, read from the save file
// on a touch platform (Android, iOS, Windows Phone; shown unless saved otherwise) and off
// elsewhere; the sampled game keys cleared and the touch keys to be made (the toggle key too).
void ReadTouchKeysPreference();
void ClearKeySamples();
// A touch platform, where the game shows touch keys.
bool OnATouchPlatform();

// The dormant shader feature's clock on the controller, advanced by a step: it starts at 0 on the
// first step the feature is on (the controller's Create sets none: an oShader made after it turns
// the feature on with the clock unset).
void AdvanceShaderClock(Inst self, const Value& step);

} // namespace game
