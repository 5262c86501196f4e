// The sprite table ("SPRT"): stable indices, generated names "__newsprite%d", and a name map for
// Sprite_Find that every load, add and duplicate registers and every delete removes.
#pragma once

#include "Files/Runner/Runner_Form.h"
#include "Files/Sprite/Sprite_Class.h"

int Sprite_Count();
bool Sprite_Exists(int index);
CSprite* Sprite_Get(int index);
const char* Sprite_GetName(int index);
int Sprite_Find(const char* name);
// Appends an empty sprite; returns its index.
int Sprite_New();
bool Sprite_Delete(int index);
int Sprite_Duplicate(int index);
bool Sprite_Assign(int destination, int source);

void Sprite_Load(const GameChunk& chunk);
// Frees every sprite with its name and empties the name map.
void Sprite_Reset();
