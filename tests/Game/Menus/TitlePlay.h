// The title room as the game reaches it, for the tests of the title, its main menu and its dialogs:
// the start-up globals set (English, passaTela, the music playing, so the menus' clicks are heard),
// the given save file and platform.
//
//     Play play = TitleRoom({.saveFile = "[Levels]\nLevel2=\"1\"\n"});
//     play.Frames(1);                                  // the main menu's hit boxes are made
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/EvalAs.h"
#include "Game/support/StartUp.h"

namespace tarn::test {

struct Title {
    std::optional<std::string> saveFile = {};
    int osType = 0;
    // More of the set-up, after the start-up globals (a highscore table, lives).
    std::function<void()> then = {};
};

inline Play TitleRoom(Title title = {}) {
    return Play({.room = game::rm::room_title,
                 .saveFile = std::move(title.saveFile),
                 .osType = title.osType,
                 .setUp = StartUpGlobals({.then = std::move(title.then)})});
}

// One frame with these keys tapped together.
inline void TapTogether(Play& play, std::initializer_list<int> keys) {
    for (const int key : keys) play.Tap(key);
    play.Frames(1);
}

// The sprites drawn, in order, each with its position.
struct DrawnSprite {
    int sprite;
    double x, y;
    friend bool operator==(const DrawnSprite&, const DrawnSprite&) = default;
};
inline void PrintTo(const DrawnSprite& d, std::ostream* out) {
    *out << "{" << d.sprite << ", " << d.x << ", " << d.y << "}";
}
// Those drawn by an object's code since the calls were last forgotten.
inline std::vector<DrawnSprite> SpritesDrawn(const Play& play, game::ObjectId object) {
    std::vector<DrawnSprite> drawn;
    for (const DrawRecord& d : play.DrawsOf("draw_sprite"))
        if (d.call.object == object.index)
            drawn.push_back({game::Trunc(d.call.args.at(0)), d.call.args.at(2).AsReal().raw(), d.call.args.at(3).AsReal().raw()});
    return drawn;
}

} // namespace tarn::test
