// The Draw GUI of oScreenResize, the level HUD: the GUI layer sized to the window, then, while the
// help screen is closed, the touch keys and the bar of play (or the level-end bars without
// control), and the play clock.
#include "Game/ScreenAndAmbience/Hud.h"
#include "Game/ScreenAndAmbience/TouchKeys.h"

namespace game {

GAME_EVENT(oScreenResize, Draw_64) {
    const std::optional<PictureEdges> edges = SizeTheGuiLayer(self);
    if (!edges) return;
    if (!global[comoJogar]) {
        RunTouchKeys(self, *edges);
        if (global[controles]) DrawPlayBar(self, *edges);
        else DrawLevelEndBars(self, *edges);
    }
    DecideWhetherTheClockShows(self);
    DrawPlayClock(self, *edges);
}

} // namespace game
