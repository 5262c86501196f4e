// What the tests of the pause share: room_level1 started with a save that holds progress and the
// level music playing in a window and on a display of the view's 960 × 540, the player then free to act (controles 1, as the arriving overlay leaves
// it); and the pause opened through to its menu.
//
//     Play play(PausableLevel());
//     FreeToAct(play);
//     PauseToTheMenu(play);
#pragma once

#include <functional>
#include <string>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {

inline PlayOptions PausableLevel(int osType = 0, std::function<void()> more = {},
                                 std::string save = kMidGameSave) {
    return PlayOptions{.room = game::rm::room_level1,
                       .saveFile = std::move(save),
                       .osType = osType,
                       .window = PixelSize{960, 540},
                       .display = PixelSize{960, 540},
                       .setUp = StartUpGlobals({.then = std::move(more)})};
}

// controles 1 from now on, as the overlay that brought the player in leaves it.
inline void FreeToAct(Play& play) {
    play.As(game::Inst(), [] { game::global[game::controles] = 1; });
}

// The frames of the dimming: the 17th drawn frame of the pause opens the menu.
inline constexpr int kDimmingFrames = 17;

// Enter, then the dimming through: the menu takes input from the next frame on.
inline void PauseToTheMenu(Play& play) {
    play.Tap(VK_RETURN);
    play.Frames(kDimmingFrames);
}

inline game::Inst Pause(Play& play) {
    return play.First(game::obj::oPause);
}

} // namespace tarn::test
