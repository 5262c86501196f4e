// The night of the day and night cycle drawn as the game's data describes it, with a layer as large
// as the room (the game's own oTempo draws one as large as the view instead): for tests and
// benchmarks that hold the two side by side, in a room small enough for such a layer.
#pragma once

#include "Game/Face/Face.h"

namespace tarn::test {

// As game code, in a Draw event: the layer (made on first use, kept in `layer`) cleared to black,
// every lamp post's glow cut out of it at the post, drawn over the room at `darkness`.
void DrawRoomSizedNight(int& layer, const game::Value& darkness);

} // namespace tarn::test
