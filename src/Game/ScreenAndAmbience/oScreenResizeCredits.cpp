// oScreenResizeCredits, the screen controller of room_credits: oScreenResize without the level's
// save data and banner. It fits the picture, tunes the gamepad, makes the credits menu, follows the
// player with the camera and leaves the credits on Escape, Backspace or the pad's face-2 or select
// button, at any time. Its Draw GUI is the credits room's HUD.
#include "Game/Face/Constants.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/Menus/MenuCreditos.h"
#include "Game/PlayerAndLevel/Camera.h"
#include "Game/ScreenAndAmbience/ScreenController.h"
#include "Game/ScreenAndAmbience/ShaderComposition.h"

namespace game {
namespace {

// A leave key pressed in this step, the first true of them in this order.
bool LeavePressed(Inst self) {
    return fn::gamepad_button_check_pressed(self[pad], gp_face2) ||
           fn::gamepad_button_check_pressed(self[pad], gp_select) || fn::keyboard_check_pressed(vk_escape) ||
           fn::keyboard_check_pressed(vk_backspace);
}

} // namespace

GAME_EVENT(oScreenResizeCredits, Create_0) {
    SetUpGamepad();
    ReadTouchKeysPreference();
    global[controles] = 0;
    ClearKeySamples();
    if (!fn::instance_exists(obj::oMenuCreditos)) fn::instance_create(0, 0, obj::oMenuCreditos);
    self[GUIsize] = 1;
    FitToTheWindow();
    fn::display_set_gui_maximise();
    global[shaders] = 0;
    init_smooth_cam(obj::oPlayer);
}

GAME_EVENT(oScreenResizeCredits, Step_0) {
    RefitWhenTheWindowChanges();
    self[key_sair] = LeavePressed(self);
    if (self[key_sair]) {
        self[mpos] = 0;
        scr_menu_creditos();
    }
    if (global[shaders]) AdvanceShaderClock(self, 1 / global[room_speed]);
}

GAME_EVENT(oScreenResizeCredits, Step_2) {
    smooth_cam();
}

GAME_EVENT(oScreenResizeCredits, Other_4) {
    smooth_cam_start();
}

GAME_EVENT(oScreenResizeCredits, Draw_77) {
    DrawThePicture(true);
    if (global[shaders]) ComposeWithShader();
}

} // namespace game
