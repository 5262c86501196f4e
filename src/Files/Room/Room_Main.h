// The room table: one template room per room of the game data file, and the room order (the order
// in which the rooms are played, read from the general-information chunk).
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

// The ROOM chunk loader.
void Room_Load(const GameChunk& chunk);
// Empties the table, the names and the room order (start of the full walk, and shutdown).
void Room_Reset();

void Room_SetOrder(std::vector<int> order);
const std::vector<int>& Room_Order();
int Room_First();
int Room_Last();
int Room_Previous(int room);
int Room_Next(int room);
