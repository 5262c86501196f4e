// oTelaAjuda: the help pages, turned by the arrows, A and D, the D-pad, the stick or a click below
// the close button, and closed when Escape, Backspace (the close button's key) or the pad's face 2
// or select is let go. One analytics event per opening.
#include "Game/Face/Constants.h"
#include "Game/Menus/MenuComoJogar.h"
#include "Game/StoryAndLevelEnd/HelpPages.h"
#include "Game/StoryAndLevelEnd/HelpScreen.h"

namespace game {
using namespace help;

namespace {
constexpr double kCloseFromTheRight = 80, kCloseFromTheTop = 0.015, kCloseSize = 70;
constexpr double kEntriesApart = 60;
constexpr double kClickBelow = 90; // clear of the close button
constexpr double kVeil = 0.8;

// The virtual key and the drawn button share these coordinates, so a change moves both: in a view
// 1280 wide, x is 1200.
Value CloseX() {
    return global[view_wview][0] - kCloseFromTheRight;
}
Value CloseY() {
    return global[view_hview][0] * kCloseFromTheTop;
}

bool CloseReleased(Inst self) {
    const Value escape = fn::keyboard_check_released(vk_escape);
    const Value backspace = fn::keyboard_check_released(vk_backspace);
    const Value face2 = fn::gamepad_button_check_released(self[pad], gp_face2);
    const Value select = fn::gamepad_button_check_released(self[pad], gp_select);
    // Each check gives 1 in the step of its release, so the maximum is 1 if at least one was let
    // go.
    return fn::max(escape, backspace, face2, select, 0) == 1;
}

void ReportTheOpening(Inst self) {
    // Step calls this for as long as the help is open; the flag lets only the first call send,
    // with the count at 1.
    if (self[enviouAnalytics]) return;
    self[mAcessouAjuda] += 1;
    fn::GoogleAnalytics_SendEventExt("ui_action", "acessou_ajuda", "extended", self[mAcessouAjuda]);
    self[enviouAnalytics] = 1;
}

void TurnByAClick(Inst self) {
    // mouse_y is in room space, hence the view's top is added: with the view at y 200, a press
    // counts only below 290.
    if (global[mouse_y] > global[view_yview][0] + kClickBelow && fn::mouse_check_button_pressed(mb_left)) {
        self[paginaAtual] += 1;
        WrapThePage(self);
    }
}

} // namespace

void OpenHelpScreen() {
    // Set before the instance exists, because its Step destroys it while this is 0.
    global[comoJogar] = 1;
    if (!fn::instance_exists(obj::oTelaAjuda))
        fn::instance_create(global[view_wview][0] / 2, global[view_hview][0] / 2, obj::oTelaAjuda);
}

GAME_EVENT(oTelaAjuda, Create_0) {
    ReadTheLanguage();
    self[menu][0] = spr::sBotaoFecha;
    // A touch on the key's area registers as Backspace, which CloseReleased reads.
    self[key_fecha] = fn::virtual_key_add(CloseX(), CloseY(), kCloseSize, kCloseSize, vk_backspace);
    self[keyMenu][0] = self[key_fecha];
    self[space] = kEntriesApart;
    self[mpos] = 0;
    self[mAcessouAjuda] = 0;
    self[enviouAnalytics] = 0;
    SetUpPages(self);
    SetUpPadInput(self);
}

GAME_EVENT(oTelaAjuda, Step_0) {
    // Closing comes before the comoJogar test, so its result counts in the same step; no return
    // follows the destroy, so the page turns below still run.
    if (CloseReleased(self)) scr_menu_como_jogar();
    if (global[comoJogar]) ReportTheOpening(self);
    else fn::instance_destroy();
    TurnByTheArrows(self);
    TurnByAClick(self);
}

GAME_EVENT(oTelaAjuda, Draw_64) {
    if (global[comoJogar]) {
        DimTheScreen(kVeil);
        DrawThePage(self);
    }
    fn::draw_sprite(spr::sSelecionaConfirmacao, 0, CloseX(), CloseY() + self[mpos] * self[space]);
    // Any other language leaves the selection marker without its entries.
    if (!(global[idioma] == "ingles" || global[idioma] == "portugues")) return;
    const int entries = Trunc(fn::array_length_1d(self[menu]));
    for (int entry = 0; entry < entries; ++entry)
        fn::draw_sprite(self[menu][entry], 0, CloseX(), CloseY() + entry * self[space]);
}

} // namespace game
