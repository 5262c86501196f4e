// The animated logos of the two intro screens: oLogo with its name line oNome, which plays once
// and holds its last frame, and oLogo2. Each keeps itself centred on the view.
#include "Game/Face/Face.h"
#include "Game/Menus/Intro.h"

namespace game {
namespace {
// The name line hangs from its top edge this far below the centre of the view.
constexpr double kNameLineBelow = 96;
constexpr int kNameLastFrame = 63;
} // namespace

GAME_EVENT(oLogo, Create_0) {
    if (!fn::instance_exists(obj::oNome))
        fn::instance_create(global[view_wview][0] / 2, global[view_hview][0] / 2 + kNameLineBelow, obj::oNome);
}

GAME_EVENT(oLogo, Step_0) {
    intro::CentreOnView(self);
}

GAME_EVENT(oNome, Create_0) {
    self[image_speed] = 0.6;
    self[image_index] = 0;
}

GAME_EVENT(oNome, Step_0) {
    intro::CentreOnView(self, kNameLineBelow);
}

GAME_EVENT(oNome, Other_7) {
    self[image_speed] = 0;
    self[image_index] = kNameLastFrame;
}

GAME_EVENT(oLogo2, Create_0) {
    self[image_speed] = 0.5;
}

GAME_EVENT(oLogo2, Step_0) {
    intro::CentreOnView(self);
}

} // namespace game
