// oMenuOptions, the options menu over the title: made dormant by the title, opened by the main
// menu's Options (options 1), taking input once its veil has faded in, and handing back on a leave
// key or Back. Its draw is oMenuOptionsDraw.cpp; its entries and their actions OptionsEntries.h.
#include "Game/Face/Constants.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/Menus/MenuInput.h"
#include "Game/Menus/OptionsEntries.h"
#include "Game/Menus/OptionsMenu.h"
#include "Game/Menus/SettingsToggles.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/ScreenAndAmbience/ScreenController.h"

namespace game {
namespace {

constexpr const input::Direction* kDirections[] = {&input::kMoveLeft, &input::kMoveRight, &input::kMoveUp,
                                                   &input::kMoveDown};

// The selection after a horizontal jump: from the column to the first or the last side icon, from
// the side back to Back (right) or to the first entry (left); on a touch platform the side holds
// four icons. Right is applied first, then left.
struct Jump {
    int firstSide, lastSide;
};
constexpr Jump kDesktopJump{5, 6};
constexpr Jump kTouchJump{5, 8};
constexpr int kBack = 4;

void JumpAcross(Inst self, const Value& h) {
    const Jump jump = OnATouchPlatform() ? kTouchJump : kDesktopJump;
    const auto inColumn = [&] { return self[mpos] >= 0 && self[mpos] < jump.firstSide; };
    const auto onSide = [&] { return self[mpos] >= jump.firstSide && self[mpos] <= jump.lastSide; };
    if (h > 0) {
        if (inColumn()) self[mpos] = jump.lastSide;
        else if (onSide()) self[mpos] = kBack;
    }
    if (h < 0) {
        if (inColumn()) self[mpos] = jump.firstSide;
        else if (onSide()) self[mpos] = 0;
    }
}

void Leave(Inst self) {
    self[key_sair] = input::LeaveReleased(self);
    if (!self[key_sair]) return;
    self[mpos] = 0;
    global[options] = 0;
}

// The click areas, made in the first open step and woken in every other.
void KeepClickAreas(Inst self) {
    const Value n = options_menu::Entries(self);
    if (self[criouBotoes]) {
        for (int i = 0; n > i; ++i) fn::instance_activate_object(self[botao][i]);
        return;
    }
    for (int i = 0; n > i; ++i) {
        const ObjectId box = options_menu::ColumnSize(self) > i ? obj::oHitMenuPrincipal : obj::oHitRedesSociais;
        self[botao][i] = fn::instance_create(options_menu::EntryX(self, i), options_menu::EntryY(self, i), box);
    }
    self[criouBotoes] = 1;
}

void DestroyClickAreas(Inst self) {
    if (self[criouBotoes])
        for (int i = 0; options_menu::Entries(self) > i; ++i)
            for ([[maybe_unused]] Inst box : With(self[botao][i])) fn::instance_destroy();
    self[criouBotoes] = 0;
    self[liberaMenu] = 0;
}

void Move(Inst self) {
    for (const input::Direction* direction : kDirections) input::UpdateStick(self, direction->stick);
    const Value v = input::Move(self, input::kMoveUp, input::kMoveDown);
    const Value h = input::Move(self, input::kMoveLeft, input::kMoveRight);
    if (v != 0 || h != 0) input::ParkPointer();
    if (v != 0) {
        self[mpos] += v;
        input::Wrap(self, options_menu::Entries(self));
    }
    JumpAcross(self, h);
}

// The last entry under the pointer, or -1. Where two side icons overlap the one drawn on top, the
// later one, is the entry hovering selects there.
int EntryUnderPointer(Inst self) {
    int under = -1;
    for (int i = 0; options_menu::Entries(self) > i; ++i)
        if (input::PointerOver(self[botao][i])) under = i;
    return under;
}

// A release over an entry runs its action, once, even where two icons overlap.
void TakeClick(Inst self) {
    if (!fn::mouse_check_button_released(mb_left)) return;
    const int under = EntryUnderPointer(self);
    if (under < 0) return;
    self[mpos] = under;
    scr_menu_options();
}

void TakeHover(Inst self) {
    const int under = EntryUnderPointer(self);
    if (under >= 0) self[mpos] = under;
}

void Open(Inst self) {
    KeepClickAreas(self);
    Move(self);
    if (input::Confirm(self) == 1) scr_menu_options();
    TakeClick(self);
    TakeHover(self);
}

} // namespace

GAME_EVENT(oMenuOptions, Create_0) {
    self[nivelAlpha] = 0;
    self[aumentaAlpha] = 0.05;
    self[maximoAlpha] = 0.8;
    self[atualAlpha] = self[nivelAlpha];
    SetUpGamepad();
    for (const input::Direction* direction : kDirections) input::ResetStick(self, direction->stick);
    {
        const save::Bracket file;
        global[idioma] = file.Read(save::kIdioma);
        self[qualidade] = file.Read(save::kFiltros, FilterDefault());
        self[efeitos] = file.Read(save::kDetalhes);
    }
    self[criouBotoes] = 0;
    self[liberaMenu] = 0;
    self[auxBotaoQualidade] = self[qualidade] == 1 ? 0 : 1;
    self[auxBotaoDetalhes] = self[efeitos] == 1 ? 0 : 1;
    scr_menu_options_entradas();
    self[space] = 60;
    self[mpos] = 0;
    options_menu::FillFrames(self);
}

GAME_EVENT(oMenuOptions, Step_0) {
    if (!global[comoJogar] && self[liberaMenu]) Leave(self);
    if (!global[comoJogar]) {
        if (!global[options]) DestroyClickAreas(self);
        else if (self[liberaMenu]) Open(self);
    }
    options_menu::FillFrames(self);
}

} // namespace game
