/*
 * Keeps the paths in one function-local static table, built on the first call to Paths(), and
 * forwards the free functions to it.
 */
#include "Files/Path/Path_Main.h"

#include "Files/Code/Code_Error.h"
#include "Files/Runner/Runner_AssetTable.h"

namespace {
AssetTable<CPath>& Paths() {
    static AssetTable<CPath> table("__newpath%d");
    return table;
}
} // namespace

int Path_Count() {
    return Paths().Count();
}
bool Path_Exists(int index) {
    return Paths().Exists(index);
}
CPath* Path_Get(int index) {
    return Paths().Get(index);
}
const char* Path_GetName(int index) {
    return Paths().GetName(index);
}
int Path_Find(const char* name) {
    return Paths().Find(name);
}
int Path_Add() {
    return Paths().Append(MakeMem<CPath>());
}
bool Path_Delete(int index) {
    return Paths().Delete(index);
}
int Path_Duplicate(int index) {
    return Paths().Duplicate(index);
}

// The index comparison comes before any lookup, so Path_Assign(7, 7) shows the error and returns
// false whether or not path 7 exists.
bool Path_Assign(int destination, int source) {
    if (destination == source) {
        ShowRuntimeError("ERROR: Can not assign a path to itself!", false);
        return false;
    }
    return Paths().Assign(destination, source);
}

void Path_Load(const GameChunk& chunk) {
    Paths().Load(chunk);
}

void Path_Reset() {
    Paths().Clear();
}
