/*
 * Resolves function names of a data file with bytecode and links their call sites, then hands over
 * the local-variable names of its scripts. Both entry points read 12-byte entries through one
 * shared routine and one set of chains per chunk; the newer layout adds a leading count and the
 * tables behind the entries.
 */
#include "Files/Runner/Runner_Functions.h"

#include <vector>

#include "Files/Function/Function_Builtin.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_Occurrences.h"
#include "Files/Variable/Variable_Names.h"

namespace {
constexpr uint32_t kEntrySize = 12;
constexpr uint32_t kLocalSize = 8; // index and name

// The words at +4 and +8 are the occurrence count and the first occurrence, and the link call
// takes them in the opposite order. A missing name refuses the file, while an unknown one abandons
// the load.
void LinkFunction(const GameChunk& chunk, OccurrenceChains& chains, uint64_t at) {
    const char* name = chunk.Text(at);
    if (!name) chunk.Fail(chunk.Start() + at, "function without a name");
    int id = -1;
    if (!Function_Find(name, &id)) Runner_FailLink("function", name, false);
    chains.Link(chunk.Start() + at + 4, chunk.U32(at + 8), chunk.U32(at + 4), static_cast<uint32_t>(id),
                kFunctionCoding);
}

struct LocalTable {
    const char* script;
    std::vector<const char*> names; // by local index; null where the table names none
};

// One table from `at`; returns the position after it.
uint64_t ReadLocalTable(const GameChunk& chunk, uint64_t at, LocalTable& table) {
    table.script = chunk.Text(at);
    const uint32_t count = chunk.U32(at + 4);
    at += 8;
    chunk.Bytes(at, uint64_t{count} * kLocalSize); // every pair is there before the table is sized
    table.names.assign(count, nullptr);
    for (uint32_t i = 0; i < count; ++i, at += kLocalSize) {
        const uint32_t index = chunk.U32(at);
        // Guards the write below: the vector has exactly `count` slots. An index that appears
        // twice keeps its later name.
        if (index >= count) chunk.Fail(chunk.Start() + at, "local variable index outside its table");
        table.names[index] = chunk.Text(at + 4);
    }
    return at;
}

void LoadLocals(const GameChunk& chunk, uint64_t at) {
    if (at == chunk.Length()) return;
    const uint32_t count = chunk.U32(at);
    at += 4;
    chunk.Bytes(at, uint64_t{count} * 8); // the smallest table is two words
    std::vector<LocalTable> tables(count);
    for (LocalTable& table : tables)
        at = ReadLocalTable(chunk, at, table);
    std::vector<VariableLocalsEntry> entries;
    entries.reserve(tables.size());
    // The entries borrow the name arrays in `tables`, so they are built after the last table is
    // filled.
    for (const LocalTable& table : tables)
        entries.push_back({table.script, static_cast<int>(table.names.size()), table.names.data()});
    Variable_LoadLocals(entries.data(), static_cast<int>(entries.size()));
}
} // namespace

void FUNC_Load(const GameChunk& chunk) {
    const uint32_t count = chunk.U32(0);
    chunk.Bytes(4, uint64_t{count} * kEntrySize);
    OccurrenceChains chains(chunk);
    for (uint32_t e = 0; e < count; ++e)
        LinkFunction(chunk, chains, 4 + uint64_t{e} * kEntrySize);
    LoadLocals(chunk, 4 + uint64_t{count} * kEntrySize);
}

void FUNC_LoadOld(const GameChunk& chunk) {
    OccurrenceChains chains(chunk);
    // Division rounds down: a 30-byte chunk yields 2 entries and its last 6 bytes are ignored.
    const uint64_t entries = chunk.Length() / kEntrySize;
    for (uint64_t e = 0; e < entries; ++e)
        LinkFunction(chunk, chains, e * kEntrySize);
}
