// The liquids' surface strips and bodies (water, lava, syrup) animate one frame every two steps from
// frame 0, so that the tiles of a kind stay in step; the splashes play their frames once and go.
#include "Game/Face/Face.h"

namespace game {

namespace {
void Animate(Inst self) {
    self[image_index] = 0;
    self[image_speed] = 0.5;
}

void Splash(Inst self) {
    self[image_speed] = 1;
    self[image_index] = 0;
}
} // namespace

GAME_EVENT(oAguaTopoAnimada, Create_0) {
    Animate(self);
}
GAME_EVENT(oAguaBaixoAnimada, Create_0) {
    Animate(self);
}
GAME_EVENT(oLavaTopoAnimada, Create_0) {
    Animate(self);
}
GAME_EVENT(oLavaBaixoAnimada, Create_0) {
    Animate(self);
}
GAME_EVENT(oCaldaTopoAnimada, Create_0) {
    Animate(self);
}
GAME_EVENT(oCaldaBaixoAnimada, Create_0) {
    Animate(self);
}

GAME_EVENT(oSplashWater, Create_0) {
    Splash(self);
}
GAME_EVENT(oSplashWater, Other_7) {
    fn::instance_destroy();
}
GAME_EVENT(oSplashSoda, Create_0) {
    Splash(self);
}
GAME_EVENT(oSplashSoda, Other_7) {
    fn::instance_destroy();
}

} // namespace game
