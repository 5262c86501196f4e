// oCamera, the world map's input object for the view: it makes sure the level menu exists, tunes
// pad 0, and each Step leaves for the title (B, Select, Escape or Backspace), opens the inventory
// (I or Y, while the map's navigation is free and the inventory hotspot is there) and switches the
// smooth camera's following off while the mouse's left button or a pan control is held (the pan
// itself is smooth_cam's, in the screen controller's End Step). While a room change's overlay is
// on the screen, leaving and the inventory do nothing: one change at a time, and nothing written,
// counted or reported for a change that will not happen. Its System Event is the one gamepad
// handler (GamepadCarriers.cpp).
#include "Game/Inventory/EnterInventory.h"
#include "Game/Menus/GamepadSetUp.h"
#include "Game/PlayerAndLevel/Camera.h"
#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {
namespace {

constexpr int kInventoryKey = 73; // I

void ReadTheControls(Inst self) {
    self[key_sair] = fn::gamepad_button_check_pressed(self[pad], gp_face2) ||
                     fn::gamepad_button_check_pressed(self[pad], gp_select) ||
                     fn::keyboard_check_pressed(vk_escape) || fn::keyboard_check_pressed(vk_backspace);
    self[key_caminhaEsquerda] = MapPanLeftHeld(self[pad]);
    self[key_caminhaDireita] = MapPanRightHeld(self[pad]);
    self[key_inventory] =
        fn::keyboard_check_pressed(kInventoryKey) || fn::gamepad_button_check_pressed(self[pad], gp_face4);
}

bool OverlayOnScreen() {
    return static_cast<bool>(fn::instance_exists(obj::oTransicao));
}

void LeaveTheMap() {
    global[roomAnterior] = fn::room_get_name(global[room]);
    ChangeRoomFromSelf(rm::room_title);
    global[options] = 0;
    global[comoJogar] = 0;
    global[paused] = 1;
}

bool InventoryOpens(Inst self) {
    return self[key_inventory] && global[liberaNavegacao] && fn::instance_exists(obj::oEnterInventory) &&
           !OverlayOnScreen();
}

// The visit counted and reported, then the one way into the inventory (its sound, its first visit
// recorded, the overlay kept in `i`).
void OpenTheInventory(Inst self) {
    self[mEntrouInventarioPersonagem] += 1;
    fn::GoogleAnalytics_SendEventExt("ui_action", "entrou_inventario_personagem", "extended",
                                     self[mEntrouInventarioPersonagem]);
    EnterInventory();
}

void StopFollowing() {
    global[view_object][0] = noone;
    if (global[smoothCam] && fn::instance_exists(obj::oScreenResizeNoControls))
        Of(obj::oScreenResizeNoControls)[camFollow] = 0;
}

} // namespace

GAME_EVENT(oCamera, Create_0) {
    if (!fn::instance_exists(obj::oMenuFases)) fn::instance_create(0, 0, obj::oMenuFases);
    SetUpGamepad(0);
    self[mEntrouInventarioPersonagem] = 0;
}

GAME_EVENT(oCamera, Step_0) {
    ReadTheControls(self);
    if (self[key_sair] && !OverlayOnScreen()) LeaveTheMap();
    if (InventoryOpens(self)) OpenTheInventory(self);
    if (fn::mouse_check_button(mb_left)) StopFollowing();
    if (self[key_caminhaEsquerda]) StopFollowing();
    if (self[key_caminhaDireita]) StopFollowing();
}

// The mouse pan reads the button in the Step; the button's own events and the GUI layer do nothing.
GAME_EVENT(oCamera, Mouse_50) {}
GAME_EVENT(oCamera, Mouse_56) {}
GAME_EVENT(oCamera, Draw_64) {}

} // namespace game
