// The world map as a player comes to it, for tests of what is on it:
//
//     Play play(OnTheWorldMap({.setUp = StartUpGlobals()}));
//
// room_map1, whose level menu oMenuFases makes the level cursor on the node of the last level played
// (the first node, (128, 192), with no progress saved).
#pragma once

#include "Game/support/Play.h"

namespace tarn::test {

inline constexpr double kFirstNodeX = 128, kFirstNodeY = 192;

PlayOptions OnTheWorldMap(PlayOptions options = {});

} // namespace tarn::test
