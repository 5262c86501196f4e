// The underwater and light-ray composition over the game picture, which the screen controllers'
// Post-Draw reaches while the shader feature is on (never in this game: only oShader turns it on,
// and nothing creates oShader). Runs on the calling controller, in its Post-Draw.
#pragma once

namespace game {

void ComposeWithShader();

} // namespace game
