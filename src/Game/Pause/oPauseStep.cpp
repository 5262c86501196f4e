// oPause's Step: the pause and exit keys (while the help is closed and the player may act), and
// while paused, once the dimming has risen, the menu: its hit boxes, the pointer's hover, the keys,
// pad and stick, the confirm and the letter keys of the entries.
#include "Game/Pause/PauseController.h"
#include "Game/Pause/PauseExitToMap.h"
#include "Game/Pause/PauseLayout.h"
#include "Game/Pause/PauseMenuEntries.h"
#include "Game/Pause/PauseMenuShared.h"
#include "Game/Pause/PauseScript.h"

namespace game {

namespace {
constexpr int kStepFrames = 8; // auxBotao's elements refilled each step

// The pause key's press is kept here, not in key_pause, which holds the on-screen key's handle.
void TakeKeys(Inst self) {
    const bool pausePressed = fn::keyboard_check_pressed(vk_enter) || fn::gamepad_button_check_pressed(self[pad], gp_start);
    const bool exitPressed = fn::gamepad_button_check_pressed(self[pad], gp_select) ||
                             fn::keyboard_check_pressed(vk_escape) || fn::keyboard_check_pressed(vk_backspace);
    self[key_sair] = exitPressed ? 1 : 0;
    if (!global[controles]) return;
    if (pausePressed) scr_pause();
    if (self[key_sair]) pause::ExitToMap(self);
}

// The boxes this pause made stand (another menu's boxes of the same objects are not its own).
bool OwnHitBoxes(Inst self) {
    return fn::is_array(self[botao]) && fn::instance_exists(self[botao][0]);
}

void PlaceHitBoxes(Inst self) {
    const int count = pause::EntryCount();
    if (fn::instance_exists(obj::oHitMenuPrincipal) && OwnHitBoxes(self)) {
        for (int entry = 0; entry < count; ++entry) {
            fn::instance_activate_object(self[botao][entry]);
            Of(self[botao][entry])[x] = self[botaoX][entry].Get();
            Of(self[botao][entry])[y] = self[botaoY][entry].Get();
        }
        return;
    }
    for (int entry = 0; entry < count; ++entry) {
        const bool main = pause::InMainColumn(self, entry);
        self[botaoX][entry] = pause::EntryX(self, entry);
        self[botaoY][entry] = pause::HitBoxY(self, entry);
        self[botao][entry] = fn::instance_create(self[botaoX][entry], self[botaoY][entry],
                                                 main ? obj::oHitMenuPrincipal : obj::oHitRedesSociais);
    }
}

void TakeAwayHitBoxes(Inst self) {
    if (global[ganhou] || global[perdeu] || !fn::instance_exists(obj::oHitMenuPrincipal) || !OwnHitBoxes(self)) return;
    const int count = pause::EntryCount();
    for (int entry = 0; entry < count; ++entry)
        for ([[maybe_unused]] Inst box : With(self[botao][entry])) fn::instance_destroy();
    self[liberaMenu] = 0;
}

// The entry whose button (its on-screen key's rectangle, in GUI coordinates) holds the pointer.
void Hover(Inst self) {
    const Value mouseX = fn::device_mouse_x_to_gui(0);
    const Value mouseY = fn::device_mouse_y_to_gui(0);
    const int count = pause::EntryCount();
    for (int entry = 0; entry < count; ++entry) {
        const Value left = pause::EntryX(self, entry), top = pause::EntryY(self, entry);
        if (mouseX >= left && mouseX < left + pause::EntryWidth(self, entry) && mouseY >= top &&
            mouseY < top + pause::EntryHeight(self, entry))
            self[mpos] = entry;
    }
}

// The horizontal move: from the main column to the side column and back, by the system's table.
void MoveAcross(Inst self, const Value& move) {
    const bool touch = pause::TouchSystem();
    const int from = Trunc(self[mpos]);
    const bool main = from >= 0 && from <= 4;
    const bool side = from == 5 || (touch && (from == 6 || from == 7));
    if (move > 0) {
        if (main) self[mpos] = touch ? 7 : 5;
        if (side) self[mpos] = 4;
    }
    if (move < 0) {
        if (main) self[mpos] = 5;
        if (side) self[mpos] = 0;
    }
}

void RunMenu(Inst self) {
    if (!global[ganhou]) PlaceHitBoxes(self);
    Hover(self);
    MoveAcross(self, pause::TakeMoves(self));
    const Value spaceKey = fn::keyboard_check_pressed(vk_space);
    const Value face1 = fn::gamepad_button_check_pressed(self[pad], gp_face1);
    if (fn::max(spaceKey, face1, 0) == 1) scr_menu_pause();
    const Value keys = fn::array_length_1d(self[keyMenu]);
    for (int entry = 0; keys > entry; ++entry) {
        if (fn::keyboard_check_pressed(self[keyMenu][entry])) self[mpos] = entry;
        if (fn::keyboard_check_released(self[keyMenu][entry])) {
            self[mpos] = entry;
            scr_menu_pause();
        }
    }
}
} // namespace

GAME_EVENT(oPause, Step_0) {
    if (!global[comoJogar]) TakeKeys(self);
    if (self[menuInsidePause] && !global[comoJogar]) {
        if (global[paused] && self[liberaMenu])
            RunMenu(self);
        else if (!global[paused])
            TakeAwayHitBoxes(self);
    }
    pause::RefillEntryFrames(self, kStepFrames);
}

} // namespace game
