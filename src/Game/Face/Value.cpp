/*
 * Truncates a runtime value to 32 bits, directly for reals and bools.
 */
#include "Game/Face/Value.h"

namespace game {

int32_t Trunc(const Value& v) {
    if (v.IsReal()) return TruncToInt32(v.raw().real);
    return ValueToInt32(const_cast<ScriptValue&>(v.raw()));
}

} // namespace game
