// The state that the room start and the room end share: the kept rooms, the current index and the
// carried persistent instances.
#pragma once

#include <vector>

#include "Files/Room/Room_Class.h"
#include "Platform/MemoryManager.h"

struct RoomRunState {
    std::vector<MemPtr<CRoom>> kept; // by room index
    int32_t currentIndex = -1;
    std::vector<CInstance*> carried; // owned copies
};
RoomRunState& Run_RoomState();

// The sweep of the current room, when there is one.
void Run_SweepCurrentRoom();
