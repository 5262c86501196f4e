/*
 * Reads the language chunk into one static table and answers lookups from it by index. Names, keys
 * and texts are stored as pointers and not copied, so the game data must stay loaded while the
 * table or a returned pointer is in use. Lookups of a key, name, region or text give null for an
 * index out of range.
 */
#include "Files/Language/Language_Main.h"

#include <vector>

namespace {
struct Language {
    const char* name = nullptr;
    const char* region = nullptr;
    std::vector<const char*> texts;
};

struct LanguageTables {
    std::vector<const char*> keys;
    std::vector<Language> languages;
    int current = -1;
};

LanguageTables& Languages() {
    static LanguageTables tables;
    return tables;
}

std::vector<const char*> ReadTexts(const DataRecord& record, uint64_t at, uint32_t count) {
    // Widened to 64 bits before multiplying, since a count of 0x40000000 would wrap to 0 in 32.
    record.Bytes(at, uint64_t{count} * 4);
    std::vector<const char*> texts(count);
    for (uint32_t i = 0; i < count; ++i)
        texts[i] = record.Text(at + uint64_t{i} * 4);
    return texts;
}

bool InRange(int i, size_t count) {
    return i >= 0 && static_cast<size_t>(i) < count;
}
} // namespace

void Language_Load(const GameChunk& chunk) {
    LanguageTables& tables = Languages();
    // Clearing comes before the counts are checked, so a chunk without languages or entries leaves
    // an empty table and current at -1. The reference above stays valid because the table is
    // reassigned in place.
    Language_Free();
    const int32_t languageCount = chunk.I32(4);
    const int32_t entryCount = chunk.I32(8);
    if (languageCount <= 0 || entryCount <= 0) return;
    const auto entries = static_cast<uint32_t>(entryCount);
    tables.keys = ReadTexts(chunk, 12, entries);
    // With two entries the keys lie at 12 and 16, the first language at 20, its texts at 28 and
    // 32, and the next language at 36.
    uint64_t at = 12 + uint64_t{entries} * 4;
    for (int32_t i = 0; i < languageCount; ++i) {
        Language language;
        language.name = chunk.Text(at);
        language.region = chunk.Text(at + 4);
        language.texts = ReadTexts(chunk, at + 8, entries);
        tables.languages.push_back(std::move(language));
        at += 8 + uint64_t{entries} * 4;
    }
    tables.current = 0;
}

void Language_Free() {
    // Frees the vectors only; the strings belong to the game data.
    Languages() = LanguageTables{};
}

int Language_Count() {
    return static_cast<int>(Languages().languages.size());
}
int Language_EntryCount() {
    return Languages().languages.empty() ? 0 : static_cast<int>(Languages().keys.size());
}
int Language_Current() {
    return Languages().current;
}

const char* Language_Key(int entry) {
    const LanguageTables& tables = Languages();
    return InRange(entry, tables.keys.size()) ? tables.keys[entry] : nullptr;
}

const char* Language_Name(int language) {
    const LanguageTables& tables = Languages();
    return InRange(language, tables.languages.size()) ? tables.languages[language].name : nullptr;
}

const char* Language_Region(int language) {
    const LanguageTables& tables = Languages();
    return InRange(language, tables.languages.size()) ? tables.languages[language].region : nullptr;
}

const char* Language_Text(int language, int entry) {
    const LanguageTables& tables = Languages();
    if (!InRange(language, tables.languages.size())) return nullptr;
    const std::vector<const char*>& texts = tables.languages[language].texts;
    // Each language holds one text per key, so an entry valid for Language_Key is valid here too.
    return InRange(entry, texts.size()) ? texts[entry] : nullptr;
}
