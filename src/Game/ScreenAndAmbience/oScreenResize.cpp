// oScreenResize, the screen controller of the level rooms: fits the view and the application
// surface to the window, prepares the globals of play, tunes the gamepad, lets a touch platform's
// player show or hide the touch keys, holds the special coins already taken and the level-won
// banner's state for the HUD, follows the player with the camera and puts the picture in the
// window. Its Draw GUI is the HUD's.
#include "Game/Common/Platform.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/PlayerAndLevel/Camera.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/ScreenAndAmbience/ScreenController.h"
#include "Game/ScreenAndAmbience/ShaderComposition.h"

namespace game {
namespace {

constexpr int kTouchKeysToggle = 73; // I, also the code of the HUD's own toggle key

// The level's special coins as the save file has them (taken in an earlier attempt too).
void ReadSpecialCoins(Inst self) {
    const save::Bracket file;
    for (int coin = 0; coin < save::kSpecialCoins; ++coin)
        self[pegouMoeda][coin] = file.Read(save::SpecialCoinKey(global[room], coin));
}

// The level-won banner at rest, at the centre of the view.
void PlaceTheBanner(Inst self) {
    self[incremento] = 0;
    self[posicaoFimX] = global[view_wview][0] / 2;
    self[posicaoFimY] = global[view_hview][0] / 2 - self[incremento];
    self[alphaFim] = 1;
}

// The two sticks of the analog touch pad, a layout the game never chooses ("digitalPad" is set just
// before), carried for its player code.
void SetUpAnalogPad(Inst self) {
    self[gui_x][0] = 120;
    self[gui_y][0] = fn::display_get_gui_height() - 120;
    self[gui_x][1] = fn::display_get_gui_width() - 120;
    self[gui_y][1] = fn::display_get_gui_height() - 120;
    for (const int stick : {0, 1}) {
        self[stick_x][stick] = self[gui_x][stick];
        self[stick_y][stick] = self[gui_y][stick];
    }
    self[st_radius] = 90;
}

// The dormant underwater and light-ray feature: on Windows while `shader` is on (nothing turns it
// on in this game).
bool ShaderOn() {
    return OsTypeIs(os_windows) && global[shader];
}

// A press of I or the pad's face-4 button shows or hides the touch keys, and the choice is saved.
void ToggleTouchKeys(Inst self) {
    self[key_touch] =
        fn::keyboard_check_pressed(kTouchKeysToggle) || fn::gamepad_button_check_pressed(self[pad], gp_face4);
    if (!self[key_touch]) return;
    const int shown = global[exibeVirtualKeys] ? 0 : 1;
    global[exibeVirtualKeys] = shown;
    const save::Bracket file;
    file.Write(save::kVirtualKeys, shown);
}

bool PlayerMayToggleTouchKeys() {
    return OnATouchPlatform() && !global[comoJogar] && !global[paused] && Trunc(global[controles]) > 0;
}

} // namespace

GAME_EVENT(oScreenResize, Create_0) {
    self[caixaHUD] = 0;
    ReadSpecialCoins(self);
    PlaceTheBanner(self);
    global[controlType] = "digitalPad";
    ReadTouchKeysPreference();
    global[controles] = 0;
    ClearKeySamples();
    if (global[controlType] == "analogPad") SetUpAnalogPad(self);
    self[GUIsize] = 1;
    FitToTheWindow();
    fn::display_set_gui_maximise();
    SetUpGamepad();
    if (OsTypeIs(os_windows)) global[shader] = 0;
    init_smooth_cam(obj::oPlayer);
}

GAME_EVENT(oScreenResize, Step_0) {
    RefitWhenTheWindowChanges();
    if (PlayerMayToggleTouchKeys()) ToggleTouchKeys(self);
    if (ShaderOn()) AdvanceShaderClock(self, 2 / global[room_speed]);
}

GAME_EVENT(oScreenResize, Step_2) {
    smooth_cam();
}

GAME_EVENT(oScreenResize, Other_4) {
    smooth_cam_start();
}

GAME_EVENT(oScreenResize, Other_5) {
    if (ShaderOn()) fn::application_surface_draw_enable(true);
}

GAME_EVENT(oScreenResize, Draw_77) {
    DrawThePicture(true);
    if (ShaderOn()) ComposeWithShader();
}

} // namespace game
