#pragma once

namespace game {

void ComposeWithShader();

} // namespace game
