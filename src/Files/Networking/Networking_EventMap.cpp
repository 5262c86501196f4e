/*
 * Holds one index, -1 at first, that callers change through the reference.
 */
#include "Files/Networking/Networking_EventMap.h"

int32_t& NetworkEventMapIndex() {
    static int32_t index = -1;
    return index;
}
