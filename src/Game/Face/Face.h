// The one door through which the game's code reaches the runner: values and their rules, the
// game's variables by name, instances, `With` and `Of`, the builtins as fn::name, the assets as
// obj::, spr::, snd::, rm::, fnt::, bg::, sh::, and the macros that define the compiled functions.
// Game code includes this (and other game code), never a runner header.
#pragma once

#include "Game/Face/Builtins.h"
#include "Game/Face/Code.h"
#include "Game/Face/Constants.h"
#include "Game/Face/InstanceDraw.h"
#include "GameAssetIds.h"
#include "GameVars.h"

namespace game {
using namespace g;
using namespace v;
using namespace b;
} // namespace game
