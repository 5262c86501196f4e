// The Draw GUI of oScreenResizeCredits, the credits room's HUD: the GUI layer sized as in the
// levels and the touch keys, with no bar, banner or clock.
#include "Game/ScreenAndAmbience/TouchKeys.h"

namespace game {

GAME_EVENT(oScreenResizeCredits, Draw_64) {
    const std::optional<PictureEdges> edges = SizeTheGuiLayer(self);
    if (edges) RunCreditsTouchKeys(self, *edges);
}

} // namespace game
