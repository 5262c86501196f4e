// oTelaTutorial, room_tutorial's screen: the help pages over the drifting background. A click
// anywhere, Space, Enter, or the pad's face 1 or start turns forward, and past the last page asks
// for the first level, which starts in the next step (music faded, the entering sound, the road to
// room_level1) with the last page still shown; left and right wrap and never start it.
#include "Game/Common/Sound.h"
#include "Game/Face/Constants.h"
#include "Game/StoryAndLevelEnd/HelpPages.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"
#include "Game/StoryAndLevelEnd/StoryScreen.h"

namespace game {
using namespace help;

namespace {
constexpr double kVeil = 0.5;
constexpr int kMusicFadeMilliseconds = 1000;

void StartTheFirstLevel(Inst self) {
    global[options] = 0;
    if (MusicOn()) {
        fn::audio_sound_gain(global[musica], 0, kMusicFadeMilliseconds);
        PlayEffect(snd::xEnteringLevel);
    }
    ChangeRoom(rm::room_level1);
    self[clica] = 0;
}

// Forward one page; past the last the start is asked for and the last page stays.
void TurnForward(Inst self) {
    self[paginaAtual] += 1;
    if (self[paginaAtual] < 0) self[paginaAtual] = LastPage(self);
    if (self[paginaAtual] > LastPage(self)) {
        self[clica] = 1;
        self[paginaAtual] -= 1;
    }
}

} // namespace

GAME_EVENT(oTelaTutorial, Create_0) {
    ReadTheLanguage();
    self[clica] = 0;
    SetUpPages(self);
    SetUpPadInput(self);
}

GAME_EVENT(oTelaTutorial, Alarm_0) {
    self[clica] = 1;
}

GAME_EVENT(oTelaTutorial, Step_0) {
    global[background_x][0] -= 1;
    global[background_y][0] -= 1;
    self[key_avanca] = story::AdvancePressed() ? 1 : 0;
    if (Trunc(self[clica]) > 0) StartTheFirstLevel(self);
    TurnByTheArrows(self);
    if (fn::mouse_check_button_pressed(mb_left)) TurnForward(self);
    if (self[key_avanca]) TurnForward(self);
}

GAME_EVENT(oTelaTutorial, Draw_64) {
    DimTheScreen(kVeil);
    DrawThePage(self);
}

// The Step reads the mouse press that turns the page; the press's own event does nothing.
GAME_EVENT(oTelaTutorial, Mouse_53) {}

} // namespace game
