// The room table: one template room per room of the game data file, the rooms made at run time, and
// the room order (the order in which the rooms are played, read from the general-information chunk).
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Room/Room_Class.h"
#include "Files/Runner/Runner_Form.h"

int Room_Count();
bool Room_Exists(int index);
CRoom* Room_Get(int index);
const char* Room_GetName(int index);
int Room_Find(const char* name);
// room_add: a new room made by CRoom::Create under "__newroom%d"; returns its index.
int Room_Add();
// room_duplicate: -1 for a bad source; else a copy without instances that owns its records.
int Room_Duplicate(int index);
// room_assign: false unless both slots are filled; else the destination slot gets a new room, a
// copy of the source without live instances (the room it replaces is freed).
bool Room_Assign(int destination, int source);

// The ROOM chunk loader.
void Room_Load(const GameChunk& chunk);
// Empties the table, the names, the room order and the rooms' code records (start of the full
// walk, and shutdown).
void Room_Reset();
// The code record of a room's or an instance record's code index, owned by the room table; null for
// -1, or when the game has no code to run.
CCode* Room_MakeCode(int index);

void Room_SetOrder(std::vector<int> order);
const std::vector<int>& Room_Order();
int Room_First();
int Room_Last();
int Room_Previous(int room);
int Room_Next(int room);

// What the rooms ask of the drawing side: a background's size (for the stretch flag of a room's
// background slot); false when it is not known.
struct RoomServices {
    bool (*backgroundSize)(int index, int& width, int& height) = nullptr;
};
RoomServices& Room_Services();
