// The GUI layer of the level and credits controllers, sized anew every frame before their HUD is
// drawn: it takes the window's aspect while keeping view 0's height (with bars left and right of
// the picture) or its width (otherwise), times the controller's GUIsize; the size holds for every
// Draw GUI drawn after it in the frame, of every object. Everything the HUD draws is placed from
// the edges of the game picture (the application surface) in GUI coordinates, never on the bars.
#pragma once

#include <optional>

#include "Game/Face/Face.h"

namespace game {

// The edges of the application surface as drawn, in GUI coordinates (numbers, as the builtins give
// them).
struct PictureEdges {
    Real left, top, right, bottom;
};

// On the controller: the draw colour white, the GUI size and the edges. A minimised window (a width
// or a height of 0) keeps the GUI size it had and gives no edges: nothing is to be drawn.
std::optional<PictureEdges> SizeTheGuiLayer(Inst self);

} // namespace game
