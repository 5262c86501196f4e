/*
 * Builds the start options of the ambience tests and changes a running play through closures
 * handed to Play::As. What AmbienceRun sets takes effect during start-up, so KeepPaused and
 * PlaceView are meant for a room that already runs.
 */
#include "Game/ScreenAndAmbience/AmbienceSupport.h"

#include "Game/ScreenAndAmbience/AmbienceControllers.h"
#include "Game/support/StartUp.h"

namespace tarn::test {

PlayOptions AmbienceRun(game::RoomId room, AmbienceSettings settings, bool pixels) {
    // Captures settings by value: the closure outlives this call inside the returned options.
    const auto ambience = [settings] {
        using namespace game;
        global[cicloTemporal] = settings.cycle ? 1 : 0;
        global[particulas] = settings.weather ? 1 : 0;
        global[detalhes] = settings.details ? 1 : 0;
        global[paused] = settings.paused ? 1 : 0;
    };
    return {.room = room, .pixels = pixels, .setUp = StartUpGlobals({.then = ambience})};
}

void EnsureControllers(Play& play) {
    play.As(game::Inst(), [] { game::EnsureAmbienceControllers(); });
}

void KeepPaused(Play& play, const AmbienceSettings& settings) {
    play.As(game::Inst(), [&settings] { game::global[game::paused] = settings.paused ? 1 : 0; });
}

void PlaceView(Play& play, double x, double y) {
    play.As(game::Inst(), [&] {
        using namespace game;
        global[view_object][0] = noone;
        global[view_xview][0] = x;
        global[view_yview][0] = y;
        // The level camera switched off where it runs, its centre on the view's: it moves nothing.
        for (const ObjectId controller : {obj::oScreenResize, obj::oScreenResizeCredits})
            for (Inst c : With(controller)) {
                c[camFollow] = 0;
                // The camera's position is its centre: x 100 with a view 960 wide gives 580.
                c[game::x] = x + global[view_wview][0] / 2;
                c[game::y] = y + global[view_hview][0] / 2;
            }
    });
}

int ErrorsWith(const Play& play, const std::string& text) {
    int count = 0;
    // A report counts once however often it holds the text; an empty text would match every
    // report.
    for (const std::string& report : play.Errors())
        count += report.find(text) != std::string::npos ? 1 : 0;
    return count;
}

} // namespace tarn::test
