/*
 * Lays two full-view shader passes over the finished picture. The handles, the picture's copy and
 * the clock live on the calling instance, so one controller's preparation does not serve another.
 * In a frame the copy is filled first, the underwater pass samples it, and the ray pass draws
 * last, over that result.
 */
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

void PrepareShaderComposition() {
    const Inst self = Self();
    self[shResolution] = fn::shader_get_uniform(sh::shGodRays, "iResolution");
    self[shGlobalTime] = fn::shader_get_uniform(sh::shGodRays, "iGlobalTime");
    self[shResolutionWater] = fn::shader_get_uniform(sh::shUnderWater, "iResolution");
    self[shGlobalTimeWater] = fn::shader_get_uniform(sh::shUnderWater, "iGlobalTime");
    self[shTexWater] = fn::shader_get_sampler_index(sh::shUnderWater, "texWater");
    self[surfWater] = fn::surface_create(kWaterSide, kWaterSide);
}

void ComposeWithShader() {
    const Inst self = Self();
    // An unset shTexWater marks an instance not yet prepared; the test has to come before
    // surfWater is first read below.
    if (Value(self[shTexWater]).Kind() == VALUE_UNSET) PrepareShaderComposition(); // a controller's first
    // Surfaces are volatile and their memory can be lost while the game runs, so the copy is
    // checked on every call.
    if (!fn::surface_exists(self[surfWater])) self[surfWater] = fn::surface_create(kWaterSide, kWaterSide);
    fn::surface_set_target(self[surfWater]);
    fn::draw_surface_stretched(global[application_surface], 0, 0, kWaterSide, kWaterSide);
    // Without the reset the passes below would draw into the copy instead of the screen.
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
