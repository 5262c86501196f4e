// The background table ("BGND"): stable indices, generated names "__newbackground%d".
#pragma once

#include "Files/Background/Background_Class.h"
#include "Files/Runner/Runner_Form.h"

int Background_Count();
bool Background_Exists(int index);
CBackground* Background_Get(int index);
const char* Background_GetName(int index);
int Background_Find(const char* name);
// Appends an empty background; returns its index.
int Background_New();
bool Background_Delete(int index);
int Background_Duplicate(int index);
bool Background_Assign(int destination, int source);

void Background_Load(const GameChunk& chunk);
void Background_Reset();
