// The fullest level of the game loaded: of the rooms whose name holds "level" (room_level0 to
// room_level10 and the model rooms), the one whose records hold the most tiles and instances; -1
// when there is none. With room_map1 it is the densest room the game draws.
#pragma once

#include <cstring>

#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"

inline int FullestLevelRoom() {
    int best = -1, most = -1;
    for (int i = 0; i < Room_Count(); ++i) {
        const CRoom* room = Room_Get(i);
        if (!room || !room->name || std::strstr(room->name.get(), "level") == nullptr || !room->Records())
            continue;
        const int size = static_cast<int>(room->Records()->tiles.size() + room->Records()->instances.size());
        if (size > most) best = i, most = size;
    }
    return best;
}
