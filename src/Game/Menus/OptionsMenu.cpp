/*
 * Works out where each options entry stands and which frame it is drawn at. The counts come from
 * the length of the menu array, so menu has to be filled before a position is asked for.
 */
#include "Game/Menus/OptionsMenu.h"

#include "Game/ScreenAndAmbience/ScreenController.h"

namespace game::options_menu {
namespace {
constexpr double kColumnLeftOfMiddle = 110;
constexpr double kSideIconLeftOfEdge = 70;
constexpr double kSideIconsTop = 0.13;
constexpr int kFrames = 9;

bool InColumn(Inst self, const Value& i) {
    return i < ColumnSize(self);
}
} // namespace

Value Entries(Inst self) {
    return fn::array_length_1d(self[menu]);
}

Value ColumnSize(Inst self) {
    // Seven entries less 2 on a desktop and nine less 4 on touch both leave a column of five,
    // entries 0 to 4.
    return Entries(self) - (OnATouchPlatform() ? 4 : 2);
}

Value EntryX(Inst self, const Value& i) {
    if (InColumn(self, i)) return global[view_wview][0] / 2 - kColumnLeftOfMiddle;
    return global[view_wview][0] - kSideIconLeftOfEdge;
}

Value EntryY(Inst self, const Value& i) {
    if (InColumn(self, i)) return global[view_hview][0] / 5 + i * self[space];
    // With auxRedesSociais 5, entry 5 stands at the top and entry 6 one space below.
    return global[view_hview][0] * kSideIconsTop + (i - self[auxRedesSociais]) * self[space];
}

void FillFrames(Inst self) {
    self[auxBotao][0] = self[auxBotaoQualidade];
    self[auxBotao][1] = self[auxBotaoDetalhes];
    self[auxBotao][2] = global[clicaSom];
    for (int i = 3; i < kFrames; ++i) self[auxBotao][i] = 0;
}

} // namespace game::options_menu
