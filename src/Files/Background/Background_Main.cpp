#include "Files/Background/Background_Main.h"

#include "Files/Runner/Runner_AssetTable.h"

namespace {
AssetTable<CBackground>& Backgrounds() {
    static AssetTable<CBackground> table("__newbackground%d");
    return table;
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
    return Backgrounds().Duplicate(index);
}
bool Background_Assign(int destination, int source) {
    return Backgrounds().Assign(destination, source);
}
void Background_Load(const GameChunk& chunk) {
    Backgrounds().Load(chunk);
}
void Background_Reset() {
    Backgrounds().Clear();
}
