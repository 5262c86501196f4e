/*
 * Runs a two-button confirmation dialog drawn over a dimmed room, with one set of functions
 * serving every Dialog description passed in. The global flag named by dialog.open drives it:
 * OpenDialog raises it, Step and DrawGui work while it is set, and Choose drops it on a cancel.
 * Create must run first, since the other functions read the button array, selection and fade
 * values it fills. Keys, pad, stick and mouse all end in the same mpos, which Choose turns into
 * cancel or confirm. Ask is separate and puts the question through the runner's own message box.
 */
#include "Game/Pause/ConfirmDialogs.h"

#include "Game/Common/Language.h"
#include "Game/Common/ShadowedText.h"
#include "Game/Common/Sound.h"
#include "Game/Face/Constants.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/Menus/MenuInput.h"
#include "Game/PlayerAndLevel/SaveFile.h"

namespace game::confirm {
namespace {

constexpr double kFadeFrom = 0, kFadeStep = 0.05, kFadeTo = 0.8;
constexpr double kSpace = 100;
// Button slot 0 from the view's right edge and top; slot k ≥ 1 from the view's centre.
constexpr double kCloseFromRight = 80, kCloseFromTop = 10, kConfirmRight = 70;
// The question's top from the view's top.
constexpr double kQuestionTop = 150;
// The dim covers the room and this much below it.
constexpr double kDimBelowRoom = 400;

constexpr input::Direction kStickWays[] = {input::kMoveLeft, input::kMoveRight, input::kMoveUp,
                                           input::kMoveDown};

Value Buttons(Inst self) {
    return fn::array_length_1d(self[menu]);
}

// Slot 0 is the close button in the corner; later slots step left from the centre. In a view 1280
// wide, slot 0 is at 1280 - 80 = 1200 and slot 1 at 640 - 100 + 70 = 610.
Value SlotX(Inst self, const Value& k) {
    if (k == 0) return global[view_wview][0] - kCloseFromRight;
    return global[view_wview][0] / 2 - k * self[space] + kConfirmRight;
}

Value SlotY(const Value& k) {
    if (k == 0) return global[view_yview][0] + kCloseFromTop;
    return global[view_hview][0] / 2;
}

// Made in the first open step, woken in every later one (others may have put them to sleep).
void KeepHitBoxes(Inst self) {
    if (self[criouBotoes]) {
        for (int k = 0; Buttons(self) > k; ++k)
            fn::instance_activate_object(self[botao][k]);
        return;
    }
    for (int k = 0; Buttons(self) > k; ++k)
        self[botao][k] = fn::instance_create(SlotX(self, k), SlotY(k), obj::oHitConfirmacao);
    self[criouBotoes] = 1;
}

// Clearing criouBotoes makes the next open step build new boxes instead of waking destroyed ones.
void RemoveHitBoxes(Inst self) {
    for (int k = 0; Buttons(self) > k; ++k)
        for ([[maybe_unused]] Inst box : With(self[botao][k].Get()))
            fn::instance_destroy();
    self[criouBotoes] = 0;
}

bool PointerOver(Inst self, int k) {
    return input::PointerOver(self[botao][k]);
}

// Left and right move with wrap-around; up and down, after them, toggle between the two buttons.
void MoveSelection(Inst self, const Dialog& dialog) {
    // A positive leftSense swaps the pair, so that left raises mpos, matching slot 1 lying to the
    // left of slot 0.
    const Value h = dialog.leftSense > 0 ? input::Move(self, input::kMoveRight, input::kMoveLeft)
                                         : input::Move(self, input::kMoveLeft, input::kMoveRight);
    const Value v = input::Move(self, input::kMoveUp, input::kMoveDown);
    if (h != 0 || v != 0) input::ParkPointer();
    if (h != 0) {
        self[mpos] += h;
        input::Wrap(self, Buttons(self));
    }
    // This reads mpos after the horizontal move, so a sideways and a vertical press in one step
    // cancel out: 0 goes to 1 and back to 0.
    if (v != 0) self[mpos] = self[mpos] == 0 ? 1 : 0;
}

void TakeMouse(Inst self, const Dialog& dialog) {
    if (fn::mouse_check_button_released(mb_left))
        for (int k = 0; Buttons(self) > k; ++k)
            if (PointerOver(self, k)) {
                // The selection is set before the script runs because Choose decides by mpos.
                self[mpos] = k;
                dialog.script();
            }
    for (int k = 0; Buttons(self) > k; ++k)
        if (PointerOver(self, k)) self[mpos] = k;
}

void DrawDimAndWindow(Inst self, const Dialog& dialog) {
    // The veil gains 0.05 a draw, reaching 0.8 after about 16 draws, and is then held there. Step
    // does not wait for it.
    if (self[atualAlpha] < self[maximoAlpha])
        self[atualAlpha] += self[aumentaAlpha];
    else
        self[atualAlpha] = self[maximoAlpha];
    fn::draw_set_alpha(self[atualAlpha]);
    fn::draw_rectangle_colour(0, 0, global[room_width], global[room_height] + kDimBelowRoom, c_black, c_black,
                              c_black, c_black, false);
    // The draw alpha persists between calls, so without this the question would be as faint as the
    // veil.
    fn::draw_set_alpha(1);
    fn::draw_self();
    fn::draw_set_font(fnt::fSmall);
    fn::draw_set_valign(fa_top);
    fn::draw_set_halign(fa_center);
    // With no text for the current language the question is left out, but the window and buttons
    // still appear.
    if (const char* text = InLanguage(dialog.english, dialog.portuguese))
        DrawShadowedText(global[view_wview][0] / 2, global[view_yview][0] + kQuestionTop, text, 1);
}

void DrawButtons(Inst self) {
    fn::draw_sprite(spr::sSelecionaConfirmacao, 0, SlotX(self, self[mpos]), SlotY(self[mpos]));
    for (int k = 0; Buttons(self) > k; ++k)
        fn::draw_sprite(self[menu][k], 0, SlotX(self, k), SlotY(k));
}

} // namespace

void OpenDialog(GlobalVar<VarKind::Real> open, ObjectId dialog) {
    global[open] = 1;
    if (!fn::instance_exists(dialog))
        fn::instance_create(global[view_wview][0] / 2, global[view_hview][0] / 2, dialog);
}

void Create(Inst self) {
    self[nivelAlpha] = kFadeFrom;
    self[aumentaAlpha] = kFadeStep;
    self[maximoAlpha] = kFadeTo;
    self[atualAlpha] = self[nivelAlpha];
    {
        const save::Bracket file;
        global[idioma] = file.Read(save::kIdioma);
    }
    self[criouBotoes] = 0;
    self[menu][0] = spr::sBotaoFecha;
    self[menu][1] = spr::sBotaoConfirma;
    self[space] = kSpace;
    // The selection starts on the close button, so confirming straight away cancels.
    self[mpos] = 0;
    SetUpGamepad();
    for (const input::Direction& way : kStickWays)
        input::ResetStick(self, way.stick);
}

void Step(Inst self, const Dialog& dialog) {
    self[x] = global[view_wview][0] / 2;
    self[y] = global[view_hview][0] / 2;
    // instance_destroy does not end the running event, so the code below still gets to remove the
    // hit boxes.
    if (!global[dialog.open]) fn::instance_destroy();
    if (!global[dialog.open]) {
        if (self[criouBotoes]) RemoveHitBoxes(self);
        return;
    }
    KeepHitBoxes(self);
    // The sticks are updated before the options check, so their state stays current while the
    // options menu holds the input.
    for (const input::Direction& way : kStickWays)
        input::UpdateStick(self, way.stick);
    if (global[options]) return;
    MoveSelection(self, dialog);
    if (input::Confirm(self) == 1) dialog.script();
    TakeMouse(self, dialog);
}

void DrawGui(Inst self, const Dialog& dialog) {
    if (global[dialog.open]) DrawDimAndWindow(self, dialog);
    if (!global[dialog.open]) self[atualAlpha] = self[nivelAlpha];
    if (global[dialog.open]) DrawButtons(self);
}

void Choose(Inst self, const Dialog& dialog, void (*confirm)()) {
    // A confirm and a mouse release can both arrive in one step; once the first has closed the
    // dialog, the second does nothing.
    if (!global[dialog.open]) return;
    if (self[mpos] == 0) {
        global[dialog.open] = 0;
        PlayEffect(snd::xSelect);
    } else if (self[mpos] == 1) {
        // The flag is not cleared here, so closing after a yes is left to the callback.
        confirm();
    }
}

void Ask(const char* english, const char* portuguese, void (*confirm)()) {
    const char* question = InLanguage(english, portuguese);
    // A null question skips the message box and counts as a no.
    if (question && fn::show_question(question)) confirm();
}

} // namespace game::confirm
