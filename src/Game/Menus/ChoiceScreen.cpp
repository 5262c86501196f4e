/*
 * Create fills the menu array, whose length then serves as the entry count in every loop, and Step
 * turns input into changes of mpos or a call of the screen's script. The script takes no
 * arguments, so mpos has to be right before it is called.
 */
#include "Game/Menus/ChoiceScreen.h"

#include "Game/Face/Constants.h"
#include "Game/Menus/MenuInput.h"
#include "Game/Menus/GamepadSetUp.h"

namespace game::choice {
namespace {
// The left edge of the first entry from the middle of the view: a constant of its own, not space.
constexpr double kFirstEntryLeft = 150;
constexpr double kSpace = 150;

Value Entries(Inst self) {
    return fn::array_length_1d(self[menu]);
}

void DriftBackground() {
    global[background_x][0] -= 1;
    global[background_y][0] -= 1;
}

// The invisible click areas over the entries, made in the first step and woken in every step.
void KeepClickAreas(Inst self) {
    // Entry i's area is kept in botao[i], the same index as its picture in menu[i]; the pointer
    // tests rely on that pairing.
    if (!self[criouBotoes]) {
        for (int i = 0; Entries(self) > i; ++i)
            self[botao][i] = fn::instance_create(EntryX(self, i), EntryY(), obj::oHitIdioma);
        self[criouBotoes] = 1;
    }
    if (self[criouBotoes])
        for (int i = 0; Entries(self) > i; ++i) fn::instance_activate_object(self[botao][i]);
}

void MoveHighlight(Inst self) {
    input::UpdateStick(self, input::kMoveLeft.stick);
    input::UpdateStick(self, input::kMoveRight.stick);
    const Value move = input::Move(self, input::kMoveLeft, input::kMoveRight);
    if (move != 0) input::ParkPointer();
    if (move != 0) {
        // mpos may leave the range for a moment: with two entries, moving right from 1 gives 2,
        // which Wrap brings back to 0.
        self[mpos] += move;
        input::Wrap(self, Entries(self));
    }
}

bool PointerOver(Inst self, int i) {
    return input::PointerOver(self[botao][i]);
}

void TakeClick(Inst self, const Screen& screen) {
    if (!fn::mouse_check_button_released(mb_left)) return;
    for (int i = 0; Entries(self) > i; ++i) {
        if (!PointerOver(self, i)) continue;
        // The highlight is set first, because the script acts on mpos.
        if (screen.click == Click::Choose) {
            self[mpos] = i;
            screen.script();
        } else if (self[mpos] == i) {
            // With entry 0 highlighted, a first release over entry 1 ends in the branch below and
            // only moves the highlight; a second one there runs the script.
            screen.script();
        } else {
            self[mpos] = i;
        }
    }
}

void TakeHover(Inst self) {
    for (int i = 0; Entries(self) > i; ++i)
        if (PointerOver(self, i)) self[mpos] = i;
}
} // namespace

// In a view 800 wide with a space of 150, entry 0 starts at 400 - 150 = 250 and entry 1 at 400.
Value EntryX(Inst self, const Value& i) {
    return global[view_wview][0] / 2 - kFirstEntryLeft + i * self[space];
}

Value EntryY() {
    return global[view_hview][0] / 3;
}

void Create(Inst self, const Screen& screen) {
    self[criouBotoes] = 0;
    self[menu][0] = screen.first;
    self[menu][1] = screen.second;
    self[space] = kSpace;
    self[mpos] = 0;
    // This works on the current self, so Create must run with the menu as the current instance.
    SetUpGamepad();
    input::ResetStick(self, input::kMoveLeft.stick);
    input::ResetStick(self, input::kMoveRight.stick);
}

void Step(Inst self, const Screen& screen) {
    DriftBackground();
    KeepClickAreas(self);
    MoveHighlight(self);
    // A confirm comes after the highlight has moved, so a move and a confirm in one step choose
    // the new entry.
    if (input::Confirm(self) == 1) screen.script();
    if (!self[criouBotoes]) return;
    TakeClick(self, screen);
    // Hover is taken after the click, so a HighlightFirst click is judged by the highlight from
    // before this step's hover.
    if (screen.hover) TakeHover(self);
}

void DrawEntries(Inst self) {
    fn::draw_sprite(spr::sSelecionaIdioma, 0, EntryX(self, self[mpos]), EntryY());
    for (int i = 0; Entries(self) > i; ++i) fn::draw_sprite(self[menu][i], 0, EntryX(self, i), EntryY());
}

} // namespace game::choice
