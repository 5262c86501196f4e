// The special ending, `oStoryFinalSpecial` in room_story_final_special: one page over the first
// picture, then the thank-you line over the second; leaving records the game as finished and goes
// to the credits.
#include "Game/Face/Face.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"
#include "Game/StoryAndLevelEnd/StoryScreen.h"
#include "Game/StoryAndLevelEnd/TypewriterText.h"

namespace game {
using namespace story;

namespace {
constexpr double kFirstSpeed = 0.2, kLoopSpeed = 0.3;
constexpr double kThanksSpeed = 0.3, kThanksHeight = 0.8;

void TypeThanks(const char* line) {
    scr_text(line, kThanksSpeed, (global[view_wview][0] / 2).AsReal(), (global[view_hview][0] * kThanksHeight).AsReal());
}
} // namespace

GAME_EVENT(oStoryFinalSpecial, Create_0) {
    self[alarm][0] = global[room_speed] * 60;
    self[image_speed] = kFirstSpeed;
    self[clica] = 0;
    if (const char* page = OnlyPageOf(story::oStoryFinalSpecial)) OpenPage(page);
    SetUpGamepad();
}

GAME_EVENT(oStoryFinalSpecial, Other_7) {
    if (Trunc(self[sprite_index]) == spr::sAnimacaoFinalEspecial1.index) {
        StandOnLastFrame(1, 15);
    }
}

GAME_EVENT(oStoryFinalSpecial, Alarm_1) {
    self[sprite_index] = spr::sAnimacaoFinalEspecial2;
    self[image_index] = 0;
    self[image_speed] = kLoopSpeed;
    CloseText();
    if (global[idioma] == "ingles") TypeThanks("Thank you for playing!");
    else if (global[idioma] == "portugues") TypeThanks("Obrigado por jogar!");
}

GAME_EVENT(oStoryFinalSpecial, Step_0) {
    if (StepAsksToLeave()) {
        global[options] = 0;
        global[finishGame] = 1;
        ChangeRoom(rm::room_credits);
        self[clica] = 0;
    }
}

STORY_SCREEN_LEAVE_REQUESTS(oStoryFinalSpecial)

GAME_EVENT(oStoryFinalSpecial, Draw_0) {
    fn::draw_self();
}

} // namespace game
