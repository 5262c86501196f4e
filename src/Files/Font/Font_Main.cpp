#include "Files/Font/Font_Main.h"

#include <cstring>

#include "Files/Runner/Runner_AssetTable.h"

namespace {
constexpr int kCapacityStep = 5;

struct FontTable {
    AssetTable<CFontCV> fonts{"__newfont%d", kCapacityStep};
    uint16_t characters[kFontCharacterTableSize] = {};
};

FontTable& Fonts() {
    static FontTable table;
    return table;
}
} // namespace

int Font_Count() {
    return Fonts().fonts.Count();
}
int Font_Capacity() {
    return Fonts().fonts.Capacity();
}
bool Font_Exists(int index) {
    return Fonts().fonts.Exists(index);
}
CFontCV* Font_Get(int index) {
    return Fonts().fonts.Get(index);
}
const char* Font_GetName(int index) {
    return Fonts().fonts.GetName(index);
}
int Font_Find(const char* name) {
    return Fonts().fonts.Find(name);
}

int Font_Append(MemPtr<CFontCV> font) {
    return Fonts().fonts.Append(std::move(font));
}
bool Font_Delete(int index) {
    return Fonts().fonts.Delete(index);
}
int Font_Duplicate(int index) {
    return Fonts().fonts.Duplicate(index);
}
bool Font_Assign(int destination, int source) {
    return Fonts().fonts.Assign(destination, source);
}

int Font_CharacterCode(int i) {
    return i >= 0 && i < kFontCharacterTableSize ? Fonts().characters[i] : -1;
}

void Font_Load(const GameChunk& chunk) {
    FontTable& table = Fonts();
    const uint64_t tableSize = sizeof table.characters;
    if (chunk.Length() < tableSize)
        chunk.Fail(chunk.Start(), "the chunk is shorter than its character table");
    std::memcpy(table.characters, chunk.Bytes(chunk.Length() - tableSize, tableSize), tableSize);
    table.fonts.Load(chunk);
}

void Font_Reset() {
    Fonts().fonts.Clear();
}
