// The game link record: what the linked game hands the runner. Its first two words say where the
// data file that the executable carries lies (null and 0 for a runner without embedded data); the
// others describe the linked game's compiled code: its variable slots, the names through which
// compiled code reaches variables and builtins by id, and its compiled functions.
#pragma once

#include <cstdint>

struct CompiledFunctionEntry;

// A name that compiled code refers to by id. The tables are arrays ended by a record whose name is
// null; the runner writes the ids when it links the game.
struct LinkVariableName {
    const char* name;
    int32_t id; // -1: look the name up among the builtin variables
};

struct LinkBuiltinName {
    const char* name;
    int32_t id; // filled in by the runner (-1 when no function has the name)
};

// One {name, function} pair per code index, in the code-index order of the data file: the scripts,
// then the object events, then the rooms' creation codes.
using CompiledFunctionTable = const CompiledFunctionEntry*;

struct GameLinkRecord {
    uint8_t* data = nullptr; // the embedded data file
    uint64_t size = 0;       // its size including the 8-byte FORM header
    int32_t globalSlots = 0;
    int32_t instanceSlots = 0;
    int32_t functionCount = 0;
    LinkVariableName* variableNames = nullptr;
    LinkBuiltinName* builtinNames = nullptr;
    CompiledFunctionTable functions = nullptr;
    void* stackTraceHead = nullptr;
};

// Fills the record: the embedded data when the executable carries some, then the linked game's
// own words when a game is linked in, then what the override changes; the call stack then lives
// in the head the record names, when it names one.
void Link_Init(GameLinkRecord& record);
// A program may replace words of the linked game's part for the runs it starts (a test that runs
// a small game of its own in a program that links the game): null leaves the record as filled.
using LinkOverride = void (*)(GameLinkRecord& record);
LinkOverride& Link_Override();

// The linked game's part of the record, defined by the game when one is linked in. The runner's
// references to it are weak (Runner_LinkWeak.h): a runner without a game links without it.
void Game_LinkInit(GameLinkRecord& record);

// The full walk's steps for the linked game. Before the chunks: the name tables are sized from the
// record's slot counts (the tables keep what the variable chunk gave when a count is not positive;
// the global count only while no global object exists), the first instance-count names become the
// instance slots and the first global-count names the global slots, a record with id -1 takes its
// builtin variable's id; nothing of this without a variable-name table. Then the global object is
// made with max(global count, instance count) unset slots. With script objects on, a name on a
// slot they reserve (Variable_ReserveObjectSlots) is shown as a fatal load error and the load is
// abandoned: false.
bool Link_PrepareVariables(GameLinkRecord& record);
// After the chunks: every variable-name record takes the id its name has now (a builtin variable's
// id, else its instance slot's, else its global slot's, each slot + 100,000; -1 when it has none),
// and every builtin-name record the function id of its name (Function_Find). A builtin name that
// no function has is a fatal load error ("Error on load\nUnable to find function %s\n") that
// abandons the load: false.
bool Link_ResolveNames(GameLinkRecord& record);
