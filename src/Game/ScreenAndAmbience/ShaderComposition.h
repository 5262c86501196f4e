// The underwater and light-ray composition over the finished picture: oShader's Post-Draw, and the
// screen controllers' Post-Draw while the shader feature is on (never in this game: only oShader
// turns it on, and nothing creates oShader).
#pragma once

namespace game {

// On the calling instance: the shaders' handles (`shResolution`, `shGlobalTime` of shGodRays;
// `shResolutionWater`, `shGlobalTimeWater`, `shTexWater` of shUnderWater) and the 1024 x 1024 copy
// of the picture `surfWater`.
void PrepareShaderComposition();

// In a Post-Draw, on the calling instance (prepared first if it never was): the application surface
// copied into `surfWater` (made again when lost), drawn back through shUnderWater (the wobble), then
// shGodRays (the rays) over it, with the shader time `seconds`.
void ComposeWithShader();

} // namespace game
