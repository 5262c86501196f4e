/*
 * Compares os_type with the given platform numbers, reading it anew at each call; an empty list
 * matches nothing.
 */
#include "Game/Common/Platform.h"

#include "Game/Face/Face.h"

namespace game {

bool OsTypeIs(int type) {
    return global[os_type] == type;
}

bool OsTypeIsAnyOf(std::initializer_list<int> types) {
    const Value os = global[os_type];
    for (const int type : types)
        if (os == type) return true;
    return false;
}

} // namespace game
