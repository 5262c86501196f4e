// oScreenResizeNoControls, the screen controller of the rooms without player control: it fits the
// picture to the window and, on the world map, follows the level selector with the camera. It
// leaves the GUI layer, the touch keys, the player's control and the gamepads as earlier rooms
// left them.
#include "Game/PlayerAndLevel/Camera.h"
#include "Game/ScreenAndAmbience/ScreenController.h"

namespace game {
namespace {

bool OnTheWorldMap() {
    return global[room] == rm::room_map1;
}

} // namespace

GAME_EVENT(oScreenResizeNoControls, Create_0) {
    FitToTheWindow();
    if (OnTheWorldMap()) init_smooth_cam(obj::oSelecionaFase);
}

GAME_EVENT(oScreenResizeNoControls, Step_0) {
    RefitWhenTheWindowChanges();
}

GAME_EVENT(oScreenResizeNoControls, Step_2) {
    if (OnTheWorldMap()) smooth_cam();
}

GAME_EVENT(oScreenResizeNoControls, Other_4) {
    if (OnTheWorldMap()) smooth_cam_start();
}

GAME_EVENT(oScreenResizeNoControls, Draw_77) {
    DrawThePicture(false);
}

} // namespace game
