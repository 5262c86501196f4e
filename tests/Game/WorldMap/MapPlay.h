// What the world map's tests share: a run that starts in room_map1 with the globals the earlier
// rooms give, save files of the map's progress, and the map's objects and gate as a test reads them.
//
//     Play play = MapPlay({.save = LevelsSave({{"Level1", 2}, {"LastPlayed", 1}})});
//     ASSERT_TRUE(UntilTheCursorRests(play));
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Game/support/Play.h"

namespace tarn::test {

// The map's start: the save file (none when empty), the character, the smooth camera, the music
// (a sound held in memory, so that a pause holds at once), and more globals after those.
inline constexpr game::SoundId kMapMusic = game::snd::xJump;
struct MapStart {
    std::string save = {};
    double player = 0;
    bool smoothCam = false;
    std::function<void()> then = {};
    // A real OpenGL device, for a test that looks at frames.
    bool pixels = false;
    // Compiled functions whose runs are recorded, and what runs as each starts (PlayOptions).
    std::vector<std::string> watch = {};
    std::function<void(const std::string& name, game::Inst self)> onWatchedRun = {};
};
Play MapPlay(MapStart start = {});

// A save file whose "Levels" section holds these keys, and the special-coin total when given.
using LevelsEntries = std::vector<std::pair<std::string, double>>;
std::string LevelsSave(const LevelsEntries& levels, std::optional<double> specialCoins = {});
// Every node of the first world reached: levels 1 to 9 cleared, level 10 and both bonus stages open
// (30 special coins), and more keys of "Levels" after those.
std::string EveryNodeOpenSave(const LevelsEntries& more = {});

// The gate liberaNavegacao now.
bool GateOpen(Play& play);
// Runs frames until the gate is open at the end of one (the cursor rests), at most maxFrames:
// whether it opened.
bool UntilTheCursorRests(Play& play, int maxFrames = 120);
// The level menu's selection.
int Selection(Play& play);
// A click of the left button at a point of the room (view 0 at the window's top left, unscaled):
// pressed for one frame, released in the next (Mouse.h), and that frame run.
void ClickInTheRoom(Play& play, double roomX, double roomY);
// A click in the middle of a node's first 64 x 64.
void ClickOn(Play& play, game::ObjectId node);

} // namespace tarn::test
