// The underwater and light-ray composition, over the finished picture in a Post-Draw event: the
// application surface copied into the calling instance's `surfWater`, drawn back through
// `shUnderWater` (the wobble), then `shGodRays` (the rays) over it. The calling instance holds the
// shaders' handles (`shResolutionWater`, `shGlobalTimeWater`, `shTexWater`, `shResolution`,
// `shGlobalTime`) and the shader time `seconds`; oShader and the screen controllers' composition
// steps call it.
#include "Game/ScreenAndAmbience/ShaderComposition.h"

#include "Game/Face/Face.h"

namespace game {

namespace {
constexpr int kWaterSide = 1024;

// A filled rectangle from the view's corner to the point of the view's size (so the second corner
// stays put when the view scrolls).
void FillView() {
    fn::draw_rectangle(global[view_xview][0], global[view_yview][0], global[view_wview][0],
                       global[view_hview][0], false);
}
} // namespace

void ComposeWithShader() {
    const Inst self = Self();
    if (!fn::surface_exists(self[surfWater])) self[surfWater] = fn::surface_create(kWaterSide, kWaterSide);
    fn::surface_set_target(self[surfWater]);
    fn::draw_surface_stretched(global[application_surface], 0, 0, kWaterSide, kWaterSide);
    fn::surface_reset_target();

    fn::shader_set(sh::shUnderWater);
    fn::shader_set_uniform_f(self[shResolutionWater], global[view_wview][0], global[view_hview][0]);
    fn::shader_set_uniform_f(self[shGlobalTimeWater], self[seconds]);
    fn::texture_set_stage(self[shTexWater], fn::surface_get_texture(self[surfWater]));
    FillView();
    fn::shader_reset();

    fn::shader_set(sh::shGodRays);
    fn::shader_set_uniform_f(self[shResolution], global[view_wview][0], global[view_hview][0]);
    fn::shader_set_uniform_f(self[shGlobalTime], self[seconds]);
    FillView();
    fn::shader_reset();
}

} // namespace game
