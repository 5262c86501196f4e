// The typewriter box: a dark band across the view in which a text is typed letter by letter, one
// box (`oWriteText`) per call. The story screens open each of their pages with it.
//
//     scr_text(page, 1, global[view_wview][0] / 2, global[view_hview][0] * 0.7);
#pragma once

#include "Game/Face/Face.h"

namespace game {

// Opens a box at (atX, atY) that types `page` at `speed` characters a drawn frame: the band spans
// the view's width from room x 0, as tall as the whole wrapped text; the lines are centred on atX.
// fSmall stays the draw font. Returns 0.
Value scr_text(const Value& page, Real speed, Real atX, Real atY);

} // namespace game
