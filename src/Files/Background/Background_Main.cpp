/*
 * Keeps the backgrounds in one table, made on first use, and forwards lookups, copies and deletion
 * to it by index. Loading from a file fills a background that already sits in the table, so adding
 * one appends the slot first and erases it on failure.
 */
#include "Files/Background/Background_Main.h"

#include "Files/IO/Win32/LoadSave.h"
#include "Files/Runner/Runner_AssetTable.h"

namespace {
AssetTable<CBackground>& Backgrounds() {
    static AssetTable<CBackground> table("__newbackground%d");
    return table;
}

bool LoadLocal(CBackground& background, const char* file, const BackgroundFileOptions& o) {
    // The path is tested first because LoadFromFile frees the texture even when it fails; a
    // missing file thus leaves a replaced background untouched. Alpha from the file is kept
    // exactly when the background colour is not removed.
    return !MapExistingPath(file).empty() &&
           background.LoadFromFile(file, o.removeBackground, o.smooth, o.preload, !o.removeBackground);
}
} // namespace

int Background_Count() {
    return Backgrounds().Count();
}
bool Background_Exists(int index) {
    return Backgrounds().Exists(index);
}
CBackground* Background_Get(int index) {
    return Backgrounds().Get(index);
}
const char* Background_GetName(int index) {
    return Backgrounds().GetName(index);
}
int Background_Find(const char* name) {
    return Backgrounds().Find(name);
}
int Background_New() {
    return Backgrounds().Append(MakeMem<CBackground>());
}
bool Background_Delete(int index) {
    return Backgrounds().Delete(index);
}
int Background_Duplicate(int index) {
    const int copy = Backgrounds().Duplicate(index);
    // Gives a copy that shares the source's page entry pixels of its own; one that already has a
    // bitmap is left alone.
    if (copy >= 0) Backgrounds().Get(copy)->MakeBitmapFromPage();
    return copy;
}
bool Background_Assign(int destination, int source) {
    return Backgrounds().Assign(destination, source);
}

int Background_Add(const char* file, const BackgroundFileOptions& options) {
    if (!file) return -1;
    AssetTable<CBackground>& table = Backgrounds();
    const int index = table.Append(MakeMem<CBackground>());
    if (!LoadLocal(*table.Get(index), file, options)) {
        table.Erase(index);
        return -1;
    }
    return index;
}

bool Background_Replace(int index, const char* file, const BackgroundFileOptions& options) {
    AssetTable<CBackground>& table = Backgrounds();
    if (!file || !table.InRange(index)) return false;
    // An index in range can still name an empty slot.
    if (!table.Exists(index)) table.Refill(index, MakeMem<CBackground>());
    return LoadLocal(*table.Get(index), file, options);
}

void Background_Load(const GameChunk& chunk) {
    Backgrounds().Load(chunk);
}
void Background_Reset() {
    Backgrounds().Clear();
}
