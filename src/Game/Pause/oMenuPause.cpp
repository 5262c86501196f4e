// oMenuPause: the pause menu as an object of its own (PauseMenuObject.h).
#include "Game/Menus/GamepadSetUp.h"
#include "Game/Menus/MenuInput.h"
#include "Game/Pause/PauseLayout.h"
#include "Game/Pause/PauseMenuEntries.h"
#include "Game/Pause/PauseMenuObject.h"
#include "Game/Pause/PauseMenuShared.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game {

namespace {
constexpr double kSpace = 60, kLargeLeft = 110, kLargeTop = 10;

void FillEntries(Inst self) {
    const bool touch = pause::TouchSystem();
    self[auxRedesSociais] = touch ? 5 : 3;
    pause::FillEntryButtons(self, pause::EntryCount(), spr::sBotaoCreditos);
}

// The large column: k below the count minus 2 (minus 4 on a touch system).
bool InLargeColumn([[maybe_unused]] Inst self, const Value& entry) {
    return entry < pause::EntryCount() - (pause::TouchSystem() ? 4 : 2);
}

Value EntryX(Inst self, const Value& entry) {
    if (InLargeColumn(self, entry)) return global[view_wview][0] / 2 - kLargeLeft;
    return global[view_xview][0].Get();
}

Value EntryY(Inst self, const Value& entry) {
    if (InLargeColumn(self, entry))
        return (global[view_hview][0] - global[view_yview][0]) / 2 + kLargeTop + entry * self[space];
    return global[view_yview][0] + (entry - self[auxRedesSociais]) * self[space];
}

void PlaceHitBoxes(Inst self) {
    const int count = pause::EntryCount();
    if (fn::instance_exists(obj::oHitMenuPrincipal)) {
        for (int entry = 0; entry < count; ++entry) fn::instance_activate_object(self[botao][entry]);
        return;
    }
    for (int entry = 0; entry < count; ++entry)
        self[botao][entry] = fn::instance_create(EntryX(self, entry), EntryY(self, entry),
                                                 InLargeColumn(self, entry) ? obj::oHitMenuPrincipal
                                                                            : obj::oHitRedesSociais);
}

// Right: the large column to entry 4, the small one to 0; left: the large column to the last
// small entry (5, or 7 on a touch system), the small one to 3.
void MoveAcross(Inst self, const Value& move) {
    const bool touch = pause::TouchSystem();
    const int from = Trunc(self[mpos]);
    const bool large = from >= 0 && from <= 3;
    const bool small = from >= 4 && from <= (touch ? 7 : 5);
    if (move > 0) {
        if (large) self[mpos] = 4;
        if (small) self[mpos] = 0;
    }
    if (move < 0) {
        if (large) self[mpos] = touch ? 7 : 5;
        if (small) self[mpos] = 3;
    }
}

bool UnderPointer(Inst self, int entry) {
    return static_cast<bool>(fn::position_meeting(global[mouse_x], global[mouse_y], self[botao][entry]));
}

// A left press runs every entry under the pointer, in order; then the last one under it is the
// selected one.
void TakePointer(Inst self) {
    const int count = pause::EntryCount();
    if (fn::mouse_check_button_pressed(mb_left)) {
        for (int entry = 0; entry < count; ++entry) {
            if (!UnderPointer(self, entry)) continue;
            self[mpos] = entry;
            scr_menu_pause();
        }
    }
    for (int entry = 0; entry < count; ++entry)
        if (UnderPointer(self, entry)) self[mpos] = entry;
}

void RunMenu(Inst self) {
    PlaceHitBoxes(self);
    MoveAcross(self, pause::TakeMoves(self));
    if (input::Confirm(self) == 1) scr_menu_pause();
    TakePointer(self);
}
} // namespace

namespace pause {
void DestroyMenuObjects() {
    for (Inst menuObject : With(obj::oMenuPause)) {
        const int count = EntryCount();
        for (int entry = 0; entry < count; ++entry)
            for ([[maybe_unused]] Inst box : With(menuObject[botao][entry])) fn::instance_destroy();
        fn::instance_destroy();
    }
}
} // namespace pause

GAME_EVENT(oMenuPause, Create_0) {
    {
        const save::Bracket file;
        global[idioma] = file.Read(save::kIdioma);
    }
    FillEntries(self);
    self[space] = kSpace;
    self[mpos] = 0;
    SetUpGamepad();
    for (const input::Direction& way : {input::kMoveLeft, input::kMoveRight, input::kMoveUp, input::kMoveDown})
        input::ResetStick(self, way.stick);
    // What scr_pause reads of its caller when the resume is chosen here: no snapshot, no pause
    // key, and the menu not inside.
    self[sprite] = -1;
    self[key_pause] = -1;
    self[menuInsidePause] = 0;
}

GAME_EVENT(oMenuPause, Step_0) {
    if (global[paused]) {
        RunMenu(self);
        return;
    }
    if (!fn::instance_exists(obj::oHitMenuPrincipal)) return;
    const int count = pause::EntryCount();
    for (int entry = 0; entry < count; ++entry) fn::instance_deactivate_object(self[botao][entry]);
}

GAME_EVENT(oMenuPause, Draw_64) {
    if (!global[paused]) return;
    const Value selected = self[mpos];
    const SpriteId highlight =
        InLargeColumn(self, selected) ? spr::sSelecionaMenuPrincipal : spr::sSelecionaRedesSociais;
    fn::draw_sprite(highlight, 0, EntryX(self, selected), EntryY(self, selected));
    if (global[idioma] != "ingles" && global[idioma] != "portugues") return;
    const int count = pause::EntryCount();
    for (int entry = 0; entry < count; ++entry)
        fn::draw_sprite(self[menu][entry], 0, EntryX(self, entry), EntryY(self, entry));
}

} // namespace game
