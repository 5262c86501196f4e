// The second intro screen's background and timer: after four seconds or on a skip it sends a
// player who has never chosen a language to the language menu, and any other to the title in the
// saved language.
#include "Game/Face/Face.h"
#include "Game/Menus/Intro.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {
namespace {
// Only the exact texts of the two languages are taken; any other leaves idioma as it was.
void TakeSavedLanguage(Inst self) {
    {
        const save::Bracket file;
        self[idiomaSalvo] = file.Read(save::kIdioma);
    }
    if (self[idiomaSalvo] == "ingles") global[idioma] = "ingles";
    else if (self[idiomaSalvo] == "portugues") global[idioma] = "portugues";
}

void HandOver(Inst self) {
    {
        const save::Bracket file;
        self[selecaoIdioma] = file.ReadText(save::kIdiomaSelecionado);
    }
    global[options] = 0;
    global[comoJogar] = 0;
    if (self[selecaoIdioma] == "true") {
        TakeSavedLanguage(self);
        ChangeRoom(rm::room_title);
    } else {
        ChangeRoom(rm::room_idioma);
    }
}
} // namespace

GAME_EVENT(oFundoLogo2, Create_0) {
    intro::StartWaiting(self);
    SetUpGamepad();
}

GAME_EVENT(oFundoLogo2, Alarm_0) {
    intro::RequestHandOver(self);
}

GAME_EVENT(oFundoLogo2, Mouse_53) {
    intro::RequestHandOver(self);
}

// A skip while the change is under way does nothing: the save file is not read again either.
GAME_EVENT(oFundoLogo2, Step_0) {
    intro::StepScreen(self, HandOver);
}

} // namespace game
