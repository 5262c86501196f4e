// The sprite table ("SPRT"): stable indices, generated names "__newsprite%d", and a name map for
// Sprite_Find that every load, add and duplicate registers and every delete removes. Each sprite
// knows its slot's name and index.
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
// A copy under a generated name whose frames are bitmaps of its own; -1 for a bad source.
int Sprite_Duplicate(int index);
bool Sprite_Assign(int destination, int source);

// How an image file becomes frames.
struct SpriteFileOptions {
    int frames = 1;
    bool precise = false;
    bool removeBackground = false;
    bool smooth = false;
    bool preload = true;
    int xOrigin = 0, yOrigin = 0;
};
// A local file (the save folder first, then the program folder; ".tns" files as vector sprites) as
// a new sprite; -1, with no slot left behind, when it is found nowhere or does not load.
int Sprite_Add(const char* file, const SpriteFileOptions& options);
// The same into an existing slot (an empty one gets a sprite); the instances showing or masked by
// it recompute their boxes. The loader's result; false for an index out of range.
bool Sprite_Replace(int index, const char* file, const SpriteFileOptions& options);

// Every instance of the current room (active, then deactivated) that shows the sprite recomputes its
// box and moves in the spatial index; instances masked by it are not touched.
void Sprite_RefreshInstanceBBoxes(int index);

void Sprite_Load(const GameChunk& chunk);
// Frees every sprite with its name and empties the name map.
void Sprite_Reset();
