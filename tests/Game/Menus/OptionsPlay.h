// What the tests of the title and its menus share: the title room with the globals the start and
// the title leave (the title's music audible, the sound switched on), the options menu opened as the
// main menu opens it, and the draws the menus make.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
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
    // More of the set-up, after the rest (a highscore table, a global).
    std::function<void()> then = {};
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

// A sprite drawn, with its place.
struct DrawnSprite {
    int sprite;
    double x, y;
    friend bool operator==(const DrawnSprite&, const DrawnSprite&) = default;
};
void PrintTo(const DrawnSprite& drawn, std::ostream* out);
// The sprites an object's code drew since the calls were last forgotten, in order.
std::vector<DrawnSprite> SpritesDrawn(const Play& play, game::ObjectId object);

} // namespace tarn::test
