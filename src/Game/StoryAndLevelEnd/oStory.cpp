// The opening story, `oStory` in room_story: five pages over four pictures, then the tutorial.
// Each state of the picture ends through Alarm 1 (a still picture) or Animation End (a playing
// one), by the sprite that stands; the last still one ends through Alarm 0, which leaves.
#include "Game/Face/Face.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/StoryAndLevelEnd/StoryScreen.h"

namespace game {
using namespace story;

namespace {
constexpr double kPlaySpeed = 0.3;
constexpr int kLoopsOfTheSecondPicture = 5;

Value TenSeconds() {
    return global[room_speed] * 10;
}

void ShowPage(Inst self, int page) {
    CloseText();
    OpenPage(self[texto][page]);
}

} // namespace

GAME_EVENT(oStory, Create_0) {
    self[image_speed] = 0;
    self[image_index] = 0;
    self[contadorLoopsCena2] = 0;
    self[alarm][1] = TenSeconds();
    self[clica] = 0;
    SetPages(story::oStory);
    OpenPage(self[texto][0]);
    SetUpGamepad();
}

GAME_EVENT(oStory, Alarm_1) {
    const int sprite = Trunc(self[sprite_index]);
    if (sprite == spr::sAnimacaoStory1.index) {
        if (self[image_index] == kLastFrame) {
            self[sprite_index] = spr::sAnimacaoStory2;
            self[image_speed] = kPlaySpeed;
            ShowPage(self, 2);
        } else {
            self[image_speed] = kPlaySpeed;
            ShowPage(self, 1);
        }
    } else if (sprite == spr::sAnimacaoStory2.index) {
        self[sprite_index] = spr::sAnimacaoStory3;
    } else if (sprite == spr::sAnimacaoStory3.index) {
        if (self[image_index] == kLastFrame) self[sprite_index] = spr::sAnimacaoStory4;
        else self[image_speed] = kPlaySpeed;
    } else if (sprite == spr::sAnimacaoStory4.index) {
        StandOnLastFrame(0, 10);
    }
}

GAME_EVENT(oStory, Other_7) {
    const int sprite = Trunc(self[sprite_index]);
    if (sprite == spr::sAnimacaoStory1.index) {
        StandOnLastFrame(1, 10);
    } else if (sprite == spr::sAnimacaoStory2.index) {
        if (self[contadorLoopsCena2] < kLoopsOfTheSecondPicture) {
            self[contadorLoopsCena2] += 1;
        } else {
            self[sprite_index] = spr::sAnimacaoStory3;
            self[image_speed] = 0;
            self[alarm][1] = TenSeconds();
            ShowPage(self, 3);
        }
    } else if (sprite == spr::sAnimacaoStory3.index) {
        self[sprite_index] = spr::sAnimacaoStory4;
        ShowPage(self, 4);
    } else if (sprite == spr::sAnimacaoStory4.index) {
        StandOnLastFrame(0, 10);
    }
}

GAME_EVENT(oStory, Step_0) {
    if (StepAsksToLeave()) {
        LeaveTo(rm::room_tutorial);
        self[clica] = 0;
    }
}

STORY_SCREEN_LEAVE_REQUESTS(oStory)

} // namespace game
