/*
 * Runs a menu whose whole state sits in variables of the screen instance, prepared by BeginCreate
 * and SetRows. Draw raises the veil and sets liberaMenu once it is full; Step takes no input
 * before that, so the menu opens only if Draw runs. In a live step the pointer places the cursor
 * first, the keys and the pad move it next, and a confirm or a shortcut then chooses.
 */
#include "Game/StoryAndLevelEnd/LevelEndMenu.h"

#include "Game/Common/Sound.h"
#include "Game/Face/Constants.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/Menus/MenuInput.h"

namespace game::level_end {
namespace {

constexpr double kRowWidth = 220, kRowHeight = 53, kSpace = 60;
constexpr double kVeilStart = 0, kVeilStep = 0.05, kVeilEnd = 0.8;

Value Rows(Inst self) {
    return fn::array_length_1d(self[menu]);
}

// The screen's own hit boxes (another menu's boxes are none of its business).
void RemoveHitBoxes(Inst self) {
    // Until KeepHitBoxes has run, botao holds no boxes to remove; this flag says whether it has.
    if (!self[criouBotoes]) return;
    for (int i = 0; Rows(self) > i; ++i)
        for ([[maybe_unused]] Inst box : With(self[botao][i]))
            fn::instance_destroy();
    // With both flags down, a screen shown again waits for its veil and then makes new boxes.
    self[criouBotoes] = 0;
    self[liberaMenu] = 0;
}

// One invisible box a row, made in the first live step and woken and put back in every later one.
void KeepHitBoxes(Inst self) {
    if (self[criouBotoes]) {
        for (int i = 0; Rows(self) > i; ++i) {
            // With passes over deactivated instances, so a box has to be woken before the loop
            // below can move it.
            fn::instance_activate_object(self[botao][i]);
            for (Inst box : With(self[botao][i])) {
                box[x] = self[botaoX][i];
                box[y] = self[botaoY][i];
            }
        }
        return;
    }
    for (int i = 0; Rows(self) > i; ++i) {
        self[botaoX][i] = RowX();
        self[botaoY][i] = global[view_hview][0] / 3 + i * self[space];
        self[botao][i] = fn::instance_create(self[botaoX][i], self[botaoY][i], obj::oHitMenuPrincipal);
    }
    self[criouBotoes] = 1;
}

// The row under the pointer, as the rows are drawn in the GUI layer.
void TakeHover(Inst self) {
    const Value px = fn::device_mouse_x_to_gui(0);
    const Value py = fn::device_mouse_y_to_gui(0);
    // Left and top edges count as inside, right and bottom edges do not. Rows 53 high stand 60
    // apart, so a pointer in the 7 pixels between two rows leaves mpos as it was.
    if (px < RowX() || px >= RowX() + kRowWidth) return;
    for (int i = 0; Rows(self) > i; ++i)
        if (py >= RowY(self, i) && py < RowY(self, i) + kRowHeight) self[mpos] = i;
}

void MoveCursor(Inst self) {
    input::UpdateStick(self, input::kMoveUp.stick);
    input::UpdateStick(self, input::kMoveDown.stick);
    const Value move = input::Move(self, input::kMoveUp, input::kMoveDown);
    if (move == 0) return;
    // TakeHover runs in every live step and would pull the cursor back to a row under a resting
    // pointer, so the pointer is parked once a key or the stick moves the cursor.
    input::ParkPointer();
    self[mpos] += move;
    input::Wrap(self, Rows(self));
}

void Choose(Inst self, const Menu& screen) {
    // Step tests this flag only at its start, so it shuts the menu from the next step on.
    self[escolheu] = 1;
    screen.choose();
}

// A row's key down highlights it; let go, it highlights and chooses it (each row in turn).
void TakeShortcuts(Inst self, const Menu& screen) {
    for (int i = 0; Rows(self) > i; ++i) {
        if (fn::keyboard_check_pressed(self[keyMenu][i])) self[mpos] = i;
        if (fn::keyboard_check_released(self[keyMenu][i])) {
            self[mpos] = i;
            Choose(self, screen);
        }
    }
}

void DrawVeil(Inst self) {
    fn::draw_set_alpha(self[atualAlpha]);
    fn::draw_rectangle_colour(0, 0, global[room_width], global[room_height], c_black, c_black, c_black,
                              c_black, false);
    // Back to 1 because the cursor and the rows are drawn right after the veil, at full strength.
    fn::draw_set_alpha(1);
}

} // namespace

// Centres a row in the view: in a view 800 wide, 400 - 110 puts the left edge at 290.
Value RowX() {
    return global[view_wview][0] / 2 - kRowWidth / 2;
}

// Needs self[space], which SetRows sets. In a view 600 high, row 0 starts at 120 and row 1 at 180.
Value RowY(Inst self, const Value& row) {
    return global[view_hview][0] / 5 + row * self[space];
}

bool KnownLanguage() {
    return global[idioma] == "ingles" || Portuguese();
}

bool Portuguese() {
    return global[idioma] == "portugues";
}

void BeginCreate(Inst self) {
    self[nivelAlpha] = kVeilStart;
    self[aumentaAlpha] = kVeilStep;
    self[maximoAlpha] = kVeilEnd;
    self[atualAlpha] = self[nivelAlpha];
    const bool on = MusicOn();
    global[clicaSom] = on ? 0 : 1;
    global[tocaSom] = on ? 1 : 0;
    SetUpGamepad();
    input::ResetStick(self, input::kMoveUp.stick);
    input::ResetStick(self, input::kMoveDown.stick);
}

void SetRows(Inst self, std::span<const Row> rows) {
    self[liberaMenu] = 0;
    self[escolheu] = 0;
    self[criouBotoes] = 0;
    const bool portuguese = Portuguese();
    for (size_t i = 0; i < rows.size(); ++i)
        self[menu][i] = portuguese ? rows[i].portuguese : rows[i].english;
    // Set before the loop below, since RowY reads it to place the virtual keys.
    self[space] = kSpace;
    self[mpos] = 0;
    // One size serves all rows, so only index 0 is filled.
    self[tamanhoX][0] = kRowWidth;
    self[tamanhoY][0] = kRowHeight;
    for (size_t i = 0; i < rows.size(); ++i) {
        self[virtualKeyX][i] = RowX();
        self[virtualKeyY][i] = RowY(self, static_cast<double>(i));
        self[keyMenu][i] = rows[i].key;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // The handle is kept twice: under the variable the row names and, by row number, in
        // virtualMenu.
        self[rows[i].handle] = fn::virtual_key_add(self[virtualKeyX][i], self[virtualKeyY][i],
                                                   self[tamanhoX][0], self[tamanhoY][0], self[keyMenu][i]);
        self[virtualMenu][i] = self[rows[i].handle];
    }
}

void Step(Inst self, const Menu& screen) {
    // Tested before liberaMenu and escolheu, so a screen that is hidden after a choice still loses
    // its boxes.
    if (!screen.shown()) {
        RemoveHitBoxes(self);
        return;
    }
    if (!self[liberaMenu] || self[escolheu]) return;
    KeepHitBoxes(self);
    TakeHover(self);
    MoveCursor(self);
    if (input::Confirm(self) == 1) Choose(self, screen);
    TakeShortcuts(self, screen);
}

bool Draw(Inst self, const Menu& screen) {
    if (!screen.shown()) {
        self[atualAlpha] = self[nivelAlpha];
        return false;
    }
    // From 0 to 0.8 by 0.05 takes about sixteen draws. Summing may land slightly off 0.8, so the
    // draw after that sets the exact end value and opens the menu.
    if (self[atualAlpha] < self[maximoAlpha]) {
        self[atualAlpha] += self[aumentaAlpha];
    } else {
        self[atualAlpha] = self[maximoAlpha];
        self[liberaMenu] = 1;
    }
    DrawVeil(self);
    // Drawn before the rows, so the highlighted row's picture lies over the cursor.
    fn::draw_sprite(spr::sSelecionaMenuPrincipal, 0, RowX(), RowY(self, self[mpos]));
    // In an unknown language the veil and the cursor still appear and the result is still true;
    // only the row pictures are left out.
    if (KnownLanguage())
        for (int i = 0; Rows(self) > i; ++i)
            fn::draw_sprite(self[menu][i], 0, RowX(), RowY(self, i));
    return true;
}

} // namespace game::level_end
