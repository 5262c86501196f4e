// The options menu's Draw GUI: while open and not under the help screen, the black veil fading in
// (its full strength opens the gate to input), the olive title bar with the title over its shadow,
// the highlight under the selected entry and every entry at the frame of its state. Dormant, the
// veil goes back to clear, so every opening fades anew.
#include "Game/Common/ShadowedText.h"
#include "Game/Face/Constants.h"
#include "Game/Menus/OptionsMenu.h"

namespace game {
namespace {

constexpr int kTitleBarColour = 32896; // olive
constexpr double kTitleBarHeight = 70;
constexpr double kTitleTop = 15;

bool InALanguage() {
    return global[idioma] == "ingles" || global[idioma] == "portugues";
}

void Fade(Inst self) {
    if (self[atualAlpha] < self[maximoAlpha]) {
        self[atualAlpha] += self[aumentaAlpha];
    } else {
        self[atualAlpha] = self[maximoAlpha];
        self[liberaMenu] = 1;
    }
}

void DrawVeilAndTitle(Inst self) {
    fn::draw_set_alpha(self[atualAlpha]);
    fn::draw_rectangle_colour(0, 0, global[view_wview][0], global[view_hview][0], c_black, c_black, c_black,
                              c_black, false);
    fn::draw_set_alpha(1);
    fn::draw_set_colour(kTitleBarColour);
    fn::draw_rectangle(global[view_xview][0], global[view_yview][0], global[view_wview][0],
                       global[view_yview][0] + kTitleBarHeight, false);
    fn::draw_set_font(fnt::fSmall);
    fn::draw_set_valign(fa_top);
    fn::draw_set_halign(fa_center);
    Value title;
    if (global[idioma] == "ingles") title = "Options";
    else if (global[idioma] == "portugues") title = "Opções";
    else return;
    DrawShadowedText(global[view_wview][0] / 2, global[view_yview][0] + kTitleTop, title, 1);
}

void DrawEntries(Inst self) {
    const SpriteId highlight =
        self[mpos] < options_menu::ColumnSize(self) ? spr::sSelecionaMenuPrincipal : spr::sSelecionaRedesSociais;
    fn::draw_sprite(highlight, 0, options_menu::EntryX(self, self[mpos]), options_menu::EntryY(self, self[mpos]));
    if (!InALanguage()) return;
    for (int i = 0; options_menu::Entries(self) > i; ++i)
        fn::draw_sprite(self[menu][i], self[auxBotao][i], options_menu::EntryX(self, i), options_menu::EntryY(self, i));
}

} // namespace

GAME_EVENT(oMenuOptions, Draw_64) {
    if (global[comoJogar]) return;
    if (!global[options]) {
        self[atualAlpha] = self[nivelAlpha];
        return;
    }
    Fade(self);
    DrawVeilAndTitle(self);
    DrawEntries(self);
}

} // namespace game
