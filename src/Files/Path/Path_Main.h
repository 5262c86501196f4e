// The path table ("PATH"): one path per record, stable indices, generated names "__newpath%d".
#pragma once

#include "Files/Path/Path_Class.h"
#include "Files/Runner/Runner_Form.h"

int Path_Count();
bool Path_Exists(int index);
CPath* Path_Get(int index);
const char* Path_GetName(int index);
int Path_Find(const char* name);
// Appends a new empty path; returns its index.
int Path_Add();
bool Path_Delete(int index);
int Path_Duplicate(int index);
// Refuses a path assigned to itself ("ERROR: Can not assign a path to itself!").
bool Path_Assign(int destination, int source);

// The PATH chunk loader: count, then record offsets; each record is {name, kind, closed,
// precision, point count, points}.
void Path_Load(const GameChunk& chunk);
// Frees every path with its name.
void Path_Reset();
