// What the ambience tests share: a run with the settings the options menu would give, the two
// controllers made as the game's creators make them, and globals and variables read as game code.
#pragma once

#include <optional>
#include <string>

#include "Game/support/Play.h"

namespace tarn::test {

// The three settings of the ambience (cicloTemporal, particulas, detalhes) and the pause, set
// before the first room starts over the start-up globals (StartUp.h).
struct AmbienceSettings {
    bool cycle = true;
    bool weather = false;
    bool details = true;
    bool paused = false;
};
PlayOptions AmbienceRun(game::RoomId room, AmbienceSettings settings = {}, bool pixels = false);

// EnsureAmbienceControllers as a creator calls it (the global object as self).
void EnsureControllers(Play& play);
// paused as the settings give it, again after the room has started (a level's pause controller
// starts it unpaused).
void KeepPaused(Play& play, const AmbienceSettings& settings);

// View 0 placed by hand at (x, y): nothing follows the player (a level's camera neither).
void PlaceView(Play& play, double x, double y);

// A value read now: a global, or a variable of an instance.
template <typename Tag>
game::Value Read(Play& play, const Tag& tag) {
    game::Value value;
    play.As(game::Inst(), [&] { value = game::global[tag]; });
    return value;
}
template <typename Tag>
game::Value Read(Play& play, game::Inst instance, const Tag& tag) {
    game::Value value;
    play.As(instance, [&] { value = instance[tag]; });
    return value;
}

// Every runtime error's report that holds the text.
int ErrorsWith(const Play& play, const std::string& text);

} // namespace tarn::test
