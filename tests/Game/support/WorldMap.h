// The world map as a player comes to it, for tests of what is on it:
//
//     Play play(OnTheWorldMap({.setUp = StartUpGlobals()}));
//
// room_map1 with the level cursor that the level menu oMenuFases makes in its Create: while that
// Create is not written, a stand-in of it makes one oSelecionaFase on the first node (128, 192)
// when none exists (the level menu's own Create does it once written). The options' own watch and
// onWatchedRun stay as given.
#pragma once

#include "Game/support/Play.h"

namespace tarn::test {

inline constexpr double kFirstNodeX = 128, kFirstNodeY = 192;

PlayOptions OnTheWorldMap(PlayOptions options = {});

} // namespace tarn::test
