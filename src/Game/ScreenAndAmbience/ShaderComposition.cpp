#include "Game/ScreenAndAmbience/ShaderComposition.h"

namespace game {

// Nothing to compose until the shaders' own code is written.
void ComposeWithShader() {}

} // namespace game
