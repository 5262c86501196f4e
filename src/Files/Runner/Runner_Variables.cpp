/*
 * Turns the variable chunk into name-table entries and linked operands in the bytecode. The newer
 * layout first sizes the tables from its header, then gives each entry's name an id and passes the
 * id with the entry's chain to one OccurrenceChains object. The older layout has no header or
 * scopes and finds ids by name alone. Both stop at the first entry that cannot be linked.
 */
#include "Files/Runner/Runner_Variables.h"

#include <cstring>
#include <string>

#include "Files/Base/Console.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_Occurrences.h"
#include "Files/Variable/Variable_Names.h"

namespace {
constexpr uint32_t kHeaderSize = 12;
constexpr uint32_t kEntrySize = 20;
constexpr uint32_t kOldEntrySize = 12;
constexpr int kDefaultInstanceCount = 2;
constexpr int kArgumentsSlot = 10000000;
constexpr int kAnyId = -6;

const char* EntryName(const GameChunk& chunk, uint64_t at) {
    const char* name = chunk.Text(at);
    if (!name) chunk.Fail(chunk.Start() + at, "variable without a name");
    return name;
}

// No file can describe more variables than it has words; a larger table would only exhaust memory.
void CheckCount(const GameChunk& chunk, uint64_t at, int64_t count) {
    // A file of 4000 bytes can therefore declare at most 1000 variables of a kind.
    if (count > static_cast<int64_t>(chunk.Form().Size() / 4))
        chunk.Fail(chunk.Start() + at, "variable count larger than the file can describe");
}

// An entry with id -6 carries no slot of its own. "arguments" is then sent to its fixed instance
// slot, so it gets the same id as the registration in VARI_Load; other names are searched without
// regard to the entry's scope.
int LookUp(const char* name, int scope, int id) {
    if (id == kAnyId) {
        if (std::strcmp(name, "arguments") == 0)
            return Variable_FindName(name, kScopeInstance, kArgumentsSlot);
        return Variable_FindName(name, kAnyId, kAnyId);
    }
    return Variable_FindName(name, scope, id);
}
} // namespace

void VARI_Load(const GameChunk& chunk) {
    const int32_t globals = chunk.I32(0);
    const int32_t instancesField = chunk.I32(4);
    const int32_t instances = instancesField == 0 ? kDefaultInstanceCount : instancesField;
    const int32_t locals = chunk.I32(8);
    CheckCount(chunk, 0, globals);
    CheckCount(chunk, 4, instances);
    CheckCount(chunk, 8, locals);
    // The tables must be sized before "arguments" or any entry is recorded in them.
    Variable_InitNameTables(globals, instances, locals);
    DebugConsole->Output("got %d global variables\n", globals);
    DebugConsole->Output("got %d instance variables\n", instances);
    DebugConsole->Output("got %d local variables\n", locals);
    Variable_FindName("arguments", kScopeInstance, kArgumentsSlot);
    const bool objectSlots = Runner_Game().header.scriptObjects;
    // Reserved before the entries are read, so that an instance variable claiming one of these
    // slots is refused in the loop below.
    if (objectSlots) Variable_ReserveObjectSlots();

    OccurrenceChains chains(chunk);
    // A remainder shorter than an entry is ignored: a chunk of 75 bytes holds (75 - 12) / 20 = 3
    // entries.
    const uint64_t entries = (chunk.Length() - kHeaderSize) / kEntrySize;
    for (uint64_t e = 0; e < entries; ++e) {
        const uint64_t at = kHeaderSize + e * kEntrySize;
        const char* name = EntryName(chunk, at);
        const int32_t scope = chunk.I32(at + 4);
        const int32_t index = chunk.I32(at + 8);
        if (scope == kScopeGlobal) CheckCount(chunk, at + 8, index);
        if (objectSlots && scope == kScopeInstance && !Variable_FitsObjectSlots(name, index))
            chunk.Fail(
                chunk.Start() + at,
                (std::string("variable ") + name + " takes a slot that script objects reserve").c_str());
        const int id = LookUp(name, scope, index);
        if (id < 0) Runner_FailLink("variable", name, true);
        // The count lies at +12 and the first offset at +16, the reverse of the argument order.
        // The id is known not to be negative here, so the cast keeps its value.
        chains.Link(chunk.Start() + at + 12, chunk.U32(at + 16), chunk.U32(at + 12),
                    static_cast<uint32_t>(id), kVariableCoding);
    }
}

void VARI_LoadOld(const GameChunk& chunk) {
    OccurrenceChains chains(chunk);
    const uint64_t entries = chunk.Length() / kOldEntrySize;
    for (uint64_t e = 0; e < entries; ++e) {
        const uint64_t at = e * kOldEntrySize;
        const char* name = EntryName(chunk, at);
        // These entries hold no scope or slot, so the name alone decides the id.
        const int id = Variable_FindId(name);
        if (id < 0) Runner_FailLink("variable", name, false);
        chains.Link(chunk.Start() + at + 4, chunk.U32(at + 8), chunk.U32(at + 4), static_cast<uint32_t>(id),
                    kOldVariableCoding);
    }
}
