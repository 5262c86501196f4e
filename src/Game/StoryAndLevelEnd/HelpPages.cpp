/*
 * Keeps the help pages' state on the instance passed in: SetUpPages fills the picture list and the
 * page number, TurnByTheArrows moves that number and DrawThePage looks the picture up. SetUpPages
 * reads idioma once, so a language loaded by ReadTheLanguage has to be there first, and a later
 * change shows only after another set-up.
 */
#include "Game/StoryAndLevelEnd/HelpPages.h"

#include "Game/Face/Constants.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/Menus/MenuInput.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/ScreenAndAmbience/ScreenController.h"

namespace game::help {
namespace {
constexpr int kPages = 3;
// sTelaAjuda's frames: the pages in English and in Portuguese, on a desktop and on a touch platform.
constexpr int kEnglish[kPages] = {0, 4, 6}, kEnglishTouch[kPages] = {0, 2, 6};
constexpr int kPortuguese[kPages] = {1, 5, 7}, kPortugueseTouch[kPages] = {1, 3, 7};

constexpr input::StickWay kStickWays[] = {input::kMoveLeft.stick, input::kMoveRight.stick, input::kMoveUp.stick,
                                          input::kMoveDown.stick};
constexpr double kVeilBelowTheRoom = 400;
} // namespace

void ReadTheLanguage() {
    const save::Bracket file;
    global[idioma] = file.Read(save::kIdioma);
}

void SetUpPages(Inst self) {
    const bool touch = OnATouchPlatform();
    const bool portuguese = global[idioma] == "portugues";
    const int* frames = portuguese ? (touch ? kPortugueseTouch : kPortuguese) : (touch ? kEnglishTouch : kEnglish);
    for (int page = 0; page < kPages; ++page) self[frame][page] = frames[page];
    self[paginaAtual] = 0;
}

void SetUpPadInput(Inst self) {
    SetUpGamepad();
    for (const input::StickWay& way : kStickWays) input::ResetStick(self, way);
}

void TurnByTheArrows(Inst self) {
    // All four directions are updated, matching the four that SetUpPadInput resets, though only
    // left and right turn a page.
    for (const input::StickWay& way : kStickWays) input::UpdateStick(self, way);
    const Value turn = input::Move(self, input::kMoveLeft, input::kMoveRight);
    if (turn == 0) return;
    self[paginaAtual] += turn;
    WrapThePage(self);
}

Value LastPage(Inst self) {
    return fn::array_length_1d(self[frame]) - 1;
}

void WrapThePage(Inst self) {
    // Wrap takes the number of pages, not the last index: with 3 pages, 2 + 1 = 3 becomes 0 and 0
    // - 1 = -1 becomes 2.
    input::Wrap(self, paginaAtual, LastPage(self) + 1);
}

void DimTheScreen(double alpha) {
    fn::draw_set_alpha(alpha);
    fn::draw_rectangle_colour(0, 0, global[room_width], global[room_height] + kVeilBelowTheRoom, c_black, c_black,
                              c_black, c_black, false);
    // The draw alpha outlasts this call, so without the reset the page drawn next would be
    // see-through as well.
    fn::draw_set_alpha(1);
}

void DrawThePage(Inst self) {
    fn::draw_sprite(spr::sTelaAjuda, self[frame][Trunc(self[paginaAtual])], global[view_wview][0] / 2,
                    global[view_hview][0] / 2);
}

} // namespace game::help
