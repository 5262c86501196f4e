// What the tests of the options menu share: the title room with the globals the start and the title
// leave (the title's music audible, the sound switched on), the options menu made there as the
// title makes it and opened as the main menu opens it, and the draws the menu makes.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "Game/support/Play.h"

namespace tarn::test {

struct Title {
    std::optional<std::string> saveFile = {};
    int osType = 0;
    bool musicPlaying = true;
    // The display's size (a touch platform shows the game on its whole display).
    std::optional<PixelSize> display = {};
};

// room_title, its music playing unless asked otherwise; options, comoJogar, finishGame 0, the
// sound on (clicaSom 0, tocaSom 1).
Play TitlePlay(Title title = {});
// The title's oMenuOptions (made at (0, 0) when the room has none yet), opened: options 1. No frame
// is run.
game::Inst OpenOptions(Play& play);
// Opened and run through its fade until its click areas stand (18 frames).
game::Inst OpenOptionsFully(Play& play);
inline constexpr int kFramesToOpen = 18;

// One frame with these keys tapped together (pressed in it, released in the next).
void TapTogether(Play& play, std::initializer_list<int> keys);
// A key tapped and released: the frame of its press and the frame of its release.
void TapAndRelease(Play& play, int key);
// The draws of one builtin that the options menu made.
std::vector<DrawRecord> MenuDraws(const Play& play, const std::string& name);

} // namespace tarn::test
