// The underwater and light-ray composition's own object (no room holds it and nothing in the game
// makes it): on Windows with `detalhes` it turns the runner's copy of the picture off, finds the
// shaders' handles and composes the picture itself after every draw.
#include "Game/Face/Face.h"
#include "Game/ScreenAndAmbience/ShaderComposition.h"

namespace game {

namespace {
constexpr int kOsWindows = 0; // os_windows

bool Composing() {
    return global[os_type] == kOsWindows && global[shader];
}
} // namespace

GAME_EVENT(oShader, Create_0) {
    if (global[os_type] != kOsWindows) {
        fn::instance_destroy();
        return;
    }
    if (!global[detalhes]) {
        global[shader] = 0;
        fn::instance_destroy();
        return;
    }
    global[shader] = 1;
    fn::application_surface_draw_enable(false);
    PrepareShaderComposition();
    self[seconds] = 0;
}

GAME_EVENT(oShader, Step_0) {
    if (Composing()) self[seconds] += 1 / global[room_speed];
}

GAME_EVENT(oShader, Draw_77) {
    if (Composing()) ComposeWithShader();
}

} // namespace game
