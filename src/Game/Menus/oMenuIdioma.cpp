// The language menu of the first start: English or Portuguese, chosen by key, pad, stick or mouse.
#include "Game/Face/Face.h"
#include "Game/Menus/ChoiceScreen.h"
#include "Game/Menus/MenuChoices.h"

namespace game {
namespace {
const choice::Screen kLanguageScreen{spr::sBotaoIngles, spr::sBotaoPortugues, scr_menu_idioma,
                                     choice::Click::Choose, true};
} // namespace

GAME_EVENT(oMenuIdioma, Create_0) {
    choice::Create(self, kLanguageScreen);
}

GAME_EVENT(oMenuIdioma, Step_0) {
    choice::Step(self, kLanguageScreen);
}

GAME_EVENT(oMenuIdioma, Draw_0) {
    choice::DrawEntries(self);
}

} // namespace game
