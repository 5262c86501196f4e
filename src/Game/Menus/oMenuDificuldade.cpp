// The difficulty menu before a new game: normal (infinite lives) or hard (one life), with the
// highlighted entry's description under the buttons.
#include "Game/Common/Language.h"
#include "Game/Face/Constants.h"
#include "Game/Face/Face.h"
#include "Game/Menus/ChoiceScreen.h"
#include "Game/Menus/MenuChoices.h"

namespace game {
namespace {
const choice::Screen kDifficultyScreen{spr::sBotaoNormal, spr::sBotaoHard, scr_menu_dificuldade,
                                       choice::Click::HighlightFirst, false};

constexpr double kShadowAlpha = 0.3, kShadowBelow = 3;

struct Description {
    const char* english;
    const char* portuguese;
    int colour;
};
constexpr Description kDescriptions[] = {
    {"You'll have infinite lives", "Você terá vidas infinitas", 0xFFFFFF},
    {"Be careful! You'll have just one life!", "Cuidado! Você terá apenas uma vida!", 0x00FFFF},
};

void DrawDescription(Inst self) {
    for (int entry = 0; entry < 2; ++entry) {
        if (!(self[mpos] == entry)) continue;
        const char* text = InLanguage(kDescriptions[entry].english, kDescriptions[entry].portuguese);
        if (!text) return;
        const Value tx = global[view_wview][0] / 2 + 3;
        const Value ty = global[view_hview][0] / 3.5 + 340;
        fn::draw_set_alpha(kShadowAlpha);
        fn::draw_set_colour(c_black);
        fn::draw_text(tx, ty + kShadowBelow, text);
        fn::draw_set_alpha(1);
        fn::draw_set_colour(kDescriptions[entry].colour);
        fn::draw_text(tx, ty, text);
        return;
    }
}
} // namespace

GAME_EVENT(oMenuDificuldade, Create_0) {
    choice::Create(self, kDifficultyScreen);
}

GAME_EVENT(oMenuDificuldade, Step_0) {
    choice::Step(self, kDifficultyScreen);
}

// The font, the alignment and the last colour stay set; only the alpha goes back to 1.
GAME_EVENT(oMenuDificuldade, Draw_0) {
    choice::DrawEntries(self);
    fn::draw_set_font(fnt::fSmall);
    fn::draw_set_valign(fa_top);
    fn::draw_set_halign(fa_center);
    DrawDescription(self);
    fn::draw_set_alpha(1);
}

} // namespace game
