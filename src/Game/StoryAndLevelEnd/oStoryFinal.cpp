// The reunion, `oStoryFinal` in room_story_final: two pages over two pictures. Leaving decides the
// ending from the save file as it stands at that moment: a player who has cleared the final stage
// and holds at least 135 special coins gets the achievement for finishing the game and the special
// ending; every other player goes back to the world map.
#include "Game/Face/Face.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/PlayerAndLevel/Achievements.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"
#include "Game/StoryAndLevelEnd/StoryScreen.h"

namespace game {
using namespace story;

namespace {
constexpr double kFirstSpeed = 0.2, kLoopSpeed = 0.3;
constexpr double kSpecialCoinsNeeded = 135;

constexpr int kFinalStage = 50;

// Reads what decides the ending into totalMoedaEspecial and finalizouGame.
void ReadProgress(Inst self) {
    const save::Bracket file;
    self[totalMoedaEspecial] = file.Read(save::kTotalMoedaEspecial);
    self[finalizouGame] = file.Read(save::LevelKey(kFinalStage));
}

void Leave(Inst self) {
    global[options] = 0;
    if (RoomChangePending()) return; // an earlier press is leaving already
    ReadProgress(self);
    if (self[totalMoedaEspecial] >= kSpecialCoinsNeeded && self[finalizouGame] >= save::kCleared) {
        achievement::Post(achievement::kGameFinished);
        ChangeRoom(rm::room_story_final_special);
    } else {
        ChangeRoom(rm::room_map1);
    }
}
} // namespace

GAME_EVENT(oStoryFinal, Create_0) {
    self[alarm][0] = global[room_speed] * 60;
    self[image_speed] = 0;
    self[image_index] = 0;
    self[alarm][1] = global[room_speed] * 4;
    self[clica] = 0;
    SetPages(story::oStoryFinal);
    OpenPage(self[texto][0]);
    SetUpGamepad();
}

GAME_EVENT(oStoryFinal, Alarm_1) {
    if (self[image_index] == 0) {
        self[image_speed] = kFirstSpeed;
    } else {
        self[sprite_index] = spr::sAnimacaoBossFinal2;
        self[image_index] = 0;
        self[image_speed] = kLoopSpeed;
        CloseText();
        OpenPage(self[texto][1]);
    }
}

GAME_EVENT(oStoryFinal, Other_7) {
    if (Trunc(self[sprite_index]) == spr::sAnimacaoBossFinal1.index) {
        StandOnLastFrame(1, 8);
    }
}

GAME_EVENT(oStoryFinal, Step_0) {
    if (StepAsksToLeave()) {
        Leave(self);
        self[clica] = 0;
    }
}

STORY_SCREEN_LEAVE_REQUESTS(oStoryFinal)

} // namespace game
