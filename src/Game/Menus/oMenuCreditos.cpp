// oMenuCreditos, the credits screen's close button: drawn highlighted at the top right of the view
// (in the room, so it keeps its place on the screen as the view scrolls), with a virtual key laid
// over it that reads as Backspace, which the screen controller takes as a leave.
#include "Game/Face/Constants.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {
namespace {
constexpr double kLeftOfEdge = 80;
constexpr double kBelowTop = 10;
constexpr double kKeySide = 70;

Value SlotX() {
    return global[view_wview][0] - kLeftOfEdge;
}

Value SlotY(Inst self, const Value& k) {
    return global[view_yview][0] + kBelowTop + k * self[space];
}
} // namespace

GAME_EVENT(oMenuCreditos, Create_0) {
    {
        const save::Bracket file;
        global[idioma] = file.Read(save::kIdioma);
    }
    self[menu][0] = spr::sBotaoFecha;
    self[key_fecha] = fn::virtual_key_add(SlotX(), global[view_yview][0] + kBelowTop, kKeySide, kKeySide, vk_backspace);
    self[keyMenu][0] = self[key_fecha];
    self[space] = 60;
    self[mpos] = 0;
    SetUpGamepad();
}

GAME_EVENT(oMenuCreditos, Step_0) {
    for (int i = 0; fn::array_length_1d(self[keyMenu]) > i; ++i)
        if (fn::keyboard_check_pressed(self[keyMenu][i])) self[mpos] = i;
}

GAME_EVENT(oMenuCreditos, Draw_0) {
    fn::draw_sprite(spr::sSelecionaConfirmacao, 0, SlotX(), SlotY(self, self[mpos]));
    if (!(global[idioma] == "ingles" || global[idioma] == "portugues")) return;
    for (int i = 0; fn::array_length_1d(self[menu]) > i; ++i) fn::draw_sprite(self[menu][i], 0, SlotX(), SlotY(self, i));
}

} // namespace game
