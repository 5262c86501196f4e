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
// A copy under a generated name with a bitmap of its own; -1 for a bad source.
int Background_Duplicate(int index);
bool Background_Assign(int destination, int source);

// How an image file becomes a background.
struct BackgroundFileOptions {
    bool removeBackground = false;
    bool smooth = false;
    bool preload = true;
};
// A local file (the save folder first, then the program folder) as a new background; -1, with no
// slot left behind, when it is found nowhere or nothing in it decodes.
int Background_Add(const char* file, const BackgroundFileOptions& options);
// The same into an existing slot (an empty one gets a background); false for an index out of range.
bool Background_Replace(int index, const char* file, const BackgroundFileOptions& options);

void Background_Load(const GameChunk& chunk);
void Background_Reset();
