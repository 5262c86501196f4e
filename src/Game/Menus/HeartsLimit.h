// The most hearts a player may have, from the maximum the unlocks stored ("desbloqueaveis"/
// "MaximoCoracoes"): 2 while none is stored (0), the stored one up to 5. The title sets maxHearts by
// it; the inventory's statistics show it.
#pragma once

#include "Game/Face/Face.h"

namespace game {

inline constexpr double kStartingHearts = 2, kMostHearts = 5;

Value HeartsLimit(const Value& storedMaximum);

} // namespace game
