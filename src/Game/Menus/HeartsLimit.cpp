/*
 * Clamps from above only: 0 gives 2, 1 stays 1, 4 stays 4, 9 gives 5.
 */
#include "Game/Menus/HeartsLimit.h"

namespace game {

Value HeartsLimit(const Value& storedMaximum) {
    if (storedMaximum == 0) return Value(kStartingHearts);
    if (storedMaximum <= kMostHearts) return storedMaximum;
    return Value(kMostHearts);
}

} // namespace game
