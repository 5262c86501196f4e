// The old text screen `oText_OLD` of room_history_text, and `oText`, which only opens a box: both
// type the placeholder text. The old screen leaves for the title at a skip key or a click, and
// for the next room after 20 seconds.
#include <string>

#include "Game/Face/Face.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/StoryAndLevelEnd/StoryScreen.h"
#include "Game/StoryAndLevelEnd/TypewriterText.h"

namespace game {
using namespace story;

namespace {
// "Aqui vai o texto" seventeen times, joined by ", " (the tenth joint with two blanks), then "...".
const std::string& Placeholder() {
    static const std::string text = [] {
        std::string t;
        for (int i = 1; i <= 17; ++i) {
            t += "Aqui vai o texto";
            if (i < 17) t += i == 10 ? ",  " : ", ";
        }
        return t + "...";
    }();
    return text;
}
} // namespace

GAME_EVENT(oText_OLD, Create_0) {
    self[alarm][0] = global[room_speed] * 20;
    scr_text(Placeholder(), 1, global[view_xview][0].AsReal(), global[view_yview][0].AsReal());
    SetUpGamepad();
}

GAME_EVENT(oText_OLD, Step_0) {
    SkipTest();
    if (self[key_inicio]) LeaveTo(rm::room_title);
}

GAME_EVENT(oText_OLD, Mouse_53) {
    LeaveTo(rm::room_title);
}

GAME_EVENT(oText_OLD, Alarm_0) {
    LeaveTo(fn::room_next(global[room]));
}

GAME_EVENT(oText, Create_0) {
    scr_text(Placeholder(), 1, (global[view_wview][0] / 2).AsReal(), (global[view_hview][0] * 0.7).AsReal());
}

} // namespace game
