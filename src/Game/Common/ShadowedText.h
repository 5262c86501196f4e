// A text drawn over its own drop shadow, as the game writes its floating points and its notices:
// the shadow in black 3 pixels right and down at 30 % of the opacity, then the text in white at
// the opacity. The drawing state is left white at that opacity.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// The font, alignment and opacity the game's floating texts use: fItens, centred on their point.
void SetFloatingTextFont();
void DrawShadowedText(const Value& x, const Value& y, const Value& text, const Value& alpha);

} // namespace game
