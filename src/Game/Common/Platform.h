// The platform the game runs on, as its code tests os_type: with the runtime's real comparison (this
// build always reads os_windows; the tests set the others).
#pragma once

#include <initializer_list>

#include "Game/Face/Constants.h"

namespace game {

bool OsTypeIs(int type);
bool OsTypeIsAnyOf(std::initializer_list<int> types);

} // namespace game
