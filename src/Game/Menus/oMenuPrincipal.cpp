// The main menu's events: its entries built from the file's language and progress, one hit box per
// entry, up and down (and, on touch platforms, left and right to and from the social entry) moving
// the selection, a confirm or a release over an entry running it, the pointer's hover selecting.
#include "Game/Face/Constants.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/Menus/MainMenu.h"
#include "Game/Menus/MenuInput.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/ScreenAndAmbience/ScreenController.h"

namespace game {
namespace {

constexpr double kSpace = 60;
// The column's left edge from the view's middle (half a button), and its top below the middle.
constexpr double kColumnLeft = 110, kColumnTop = 10;

constexpr input::Direction kStickWays[] = {input::kMoveLeft, input::kMoveRight, input::kMoveUp,
                                           input::kMoveDown};

Value Entries(Inst self) {
    return fn::array_length_1d(self[menu]);
}

// The social entry: the last one, on a touch platform only.
bool IsSocial(Inst self, const Value& i) {
    return OnATouchPlatform() && i >= Entries(self) - 1;
}

Value EntryX(Inst self, const Value& i) {
    if (IsSocial(self, i)) return global[view_xview][0];
    return global[view_wview][0] / 2 - kColumnLeft;
}

Value EntryY(Inst self, const Value& i) {
    if (IsSocial(self, i)) return global[view_yview][0] + (i - self[auxRedesSociais]) * self[space];
    return (global[view_hview][0] - global[view_yview][0]) / 2 + kColumnTop + i * self[space];
}

void ForEachHitBox(Inst self, void (*act)(const Value& box)) {
    for (int i = 0; Entries(self) > i; ++i)
        act(self[botao][i]);
}

void KeepHitBoxes(Inst self) {
    if (self[criouBotoes]) {
        ForEachHitBox(self, [](const Value& box) { fn::instance_activate_object(box); });
        return;
    }
    for (int i = 0; Entries(self) > i; ++i) {
        const ObjectId box = IsSocial(self, i) ? obj::oHitRedesSociais : obj::oHitMenuPrincipal;
        self[botao][i] = fn::instance_create(EntryX(self, i), EntryY(self, i), box);
    }
    self[criouBotoes] = 1;
}

bool PointerOver(Inst self, int i) {
    return input::PointerOver(self[botao][i]);
}

// Left and right on a touch platform: from the column to the social entry, and from it right to
// the first entry or left to the last of the column.
void JumpAcross(Inst self, const Value& h) {
    const Value social = self[auxRedesSociais];
    if (h > 0) self[mpos] = self[mpos] < social ? social : Value(0);
    if (h < 0) self[mpos] = self[mpos] < social ? social : social - 1;
}

void MoveSelection(Inst self) {
    const Value v = input::Move(self, input::kMoveUp, input::kMoveDown);
    const Value h = OnATouchPlatform() ? input::Move(self, input::kMoveLeft, input::kMoveRight) : Value(0);
    if (v != 0 || h != 0) input::ParkPointer();
    if (v != 0) {
        self[mpos] += v;
        input::Wrap(self, Entries(self));
    }
    if (OnATouchPlatform()) JumpAcross(self, h);
}

void TakeMouse(Inst self) {
    if (fn::mouse_check_button_released(mb_left))
        for (int i = 0; Entries(self) > i; ++i)
            if (PointerOver(self, i)) {
                self[mpos] = i;
                scr_menu_principal();
            }
    for (int i = 0; Entries(self) > i; ++i)
        if (PointerOver(self, i)) self[mpos] = i;
}

bool Yielded() {
    return global[options] || global[confirmaSaida] || global[confirmaRecomeco];
}

} // namespace

GAME_EVENT(oMenuPrincipal, Create_0) {
    {
        const save::Bracket file;
        global[idioma] = file.Read(save::kIdioma);
        self[continuando] = file.Read(save::LevelKey(2));
    }
    self[idiomaAuxiliar] = global[idioma];
    global[confirmaSaida] = 0;
    global[confirmaRecomeco] = 0;
    self[criouBotoes] = 0;
    scr_menu_principal_entradas();
    self[space] = kSpace;
    self[mpos] = 0;
    SetUpGamepad();
    for (const input::Direction& way : kStickWays)
        input::ResetStick(self, way.stick);
}

GAME_EVENT(oMenuPrincipal, Step_0) {
    if (!global[passaTela]) {
        if (self[criouBotoes])
            ForEachHitBox(self, [](const Value& box) { fn::instance_deactivate_object(box); });
        return;
    }
    if (global[idioma] != self[idiomaAuxiliar]) {
        scr_menu_principal_entradas();
        self[idiomaAuxiliar] = global[idioma];
    }
    KeepHitBoxes(self);
    for (const input::Direction& way : kStickWays)
        input::UpdateStick(self, way.stick);
    if (Yielded()) return;
    MoveSelection(self);
    if (input::Confirm(self)) scr_menu_principal();
    TakeMouse(self);
}

GAME_EVENT(oMenuPrincipal, Draw_64) {
    if (!global[passaTela] || Yielded()) return;
    const SpriteId highlight =
        IsSocial(self, self[mpos]) ? spr::sSelecionaRedesSociais : spr::sSelecionaMenuPrincipal;
    fn::draw_sprite(highlight, 0, EntryX(self, self[mpos]), EntryY(self, self[mpos]));
    if (!(global[idioma] == "ingles") && !(global[idioma] == "portugues")) return;
    for (int i = 0; Entries(self) > i; ++i)
        fn::draw_sprite(self[menu][i], 0, EntryX(self, i), EntryY(self, i));
}

} // namespace game
