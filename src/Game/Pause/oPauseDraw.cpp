// oPause's Draw GUI: while paused the snapshot of the level, the rising dimming over it, the pause
// label, the highlight and the entries; in play, on a touch system, the on-screen pause button.
// Nothing while the help is open.
#include "Game/Pause/PauseLayout.h"

namespace game {

namespace {
constexpr int kLabelColour = 4235519; // orange
constexpr double kLabelAbove = 100, kPauseKeyHalf = 30;

void DrawPausedLevel(Inst self) {
    // The snapshot was captured from the view's corner, so it goes back there.
    if (fn::surface_exists(self[sprite])) fn::draw_surface(self[sprite], 0, 0);
    if (self[atualAlpha] < self[maximoAlpha]) {
        self[atualAlpha] += self[aumentaAlpha];
    } else {
        self[atualAlpha] = self[maximoAlpha].Get();
        self[liberaMenu] = 1;
    }
    fn::draw_set_alpha(self[atualAlpha]);
    fn::draw_rectangle_colour(0, 0, global[room_width], global[room_height], c_black, c_black, c_black, c_black, false);
    fn::draw_set_alpha(1);
    fn::draw_set_font(fnt::fSmall);
    fn::draw_set_colour(kLabelColour);
    fn::draw_set_valign(fa_top);
    fn::draw_set_halign(fa_center);
    const Value labelX = global[view_wview][0] / 2, labelY = global[view_hview][0] - kLabelAbove;
    if (global[idioma] == "ingles") fn::draw_text(labelX, labelY, "- paused -");
    if (global[idioma] == "portugues") fn::draw_text(labelX, labelY, "- pausado -");
}

void DrawInPlay(Inst self) {
    self[atualAlpha] = self[nivelAlpha].Get();
    if (pause::TouchSystem() && global[controles] && global[exibeVirtualKeys])
        fn::draw_sprite(spr::sPause, 0, global[view_wview][0] / 2 - kPauseKeyHalf, global[view_hview][0] - kLabelAbove);
}

void DrawEntries(Inst self) {
    const Value selected = self[mpos];
    if (pause::InMainColumn(self, selected))
        fn::draw_sprite(spr::sSelecionaMenuPrincipal, 0, pause::EntryX(self, selected), pause::EntryY(self, selected));
    else
        fn::draw_sprite(spr::sSelecionaRedesSociais, 0, pause::EntryX(self, selected), pause::EntryY(self, selected));
    if (global[idioma] != "ingles" && global[idioma] != "portugues") return;
    const int count = pause::EntryCount();
    for (int entry = 0; entry < count; ++entry)
        fn::draw_sprite(self[menu][entry], self[auxBotao][entry], pause::EntryX(self, entry), pause::EntryY(self, entry));
}
} // namespace

GAME_EVENT(oPause, Draw_64) {
    if (global[comoJogar]) return;
    if (global[paused])
        DrawPausedLevel(self);
    else
        DrawInPlay(self);
    if (self[menuInsidePause] && global[paused]) DrawEntries(self);
}

} // namespace game
