// The game's part of the link record: its compiled functions by code index, the names through which
// its code reaches variables and builtins by id, the slot counts and the stack-trace head. The
// tables are made from the manifests (GameCodeIndex.h, GameVars.h) and the builtins' list
// (Builtins.def). A compiled function that is not written yet is referred to weakly and runs a
// function that does nothing, so the game grows object by object. This file is linked whole into
// tarn: the runner reaches Game_LinkInit through a weak reference, which alone would never pull it
// out of the archive.
#include "Game/Link/Game_Link.h"

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Record.h"
#include "Files/Runner/Runner_Link.h"
#include "Game/Face/Link.h"
#include "GameCodeIndex.h"
#include "GameVars.h"

namespace game::compiled {
#define TARN_GAME_WEAK(index, name) \
    void name(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) __attribute__((weak));
TARN_GAME_CODE(TARN_GAME_WEAK)
#undef TARN_GAME_WEAK
} // namespace game::compiled

namespace game::link {
#define TARN_GAME_VARIABLE(name, id) {name, id},
LinkVariableName variableNames[] = {TARN_GAME_VARIABLES(TARN_GAME_VARIABLE){nullptr, 0}};
#undef TARN_GAME_VARIABLE

#define GAME_BUILTIN(name, count) {#name, -1},
LinkBuiltinName builtinNames[] = {
#include "Game/Face/Builtins.def"
    {nullptr, 0}};
#undef GAME_BUILTIN
} // namespace game::link

namespace {
void NotWrittenYet(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {}

#define TARN_GAME_ENTRY(index, name) {#name, game::compiled::name},
CompiledFunctionEntry g_functions[] = {TARN_GAME_CODE(TARN_GAME_ENTRY)};
#undef TARN_GAME_ENTRY
static_assert(sizeof g_functions / sizeof g_functions[0] == TARN_GAME_CODE_COUNT);

// Where the compiled functions' frames hang: the runner reads the call stack through it.
ScriptCallFrame* g_stackTraceHead = nullptr;

} // namespace

std::vector<int> Game_UnwrittenCode() {
    std::vector<int> unwritten;
#define TARN_GAME_UNWRITTEN(index, name) \
    if (!game::compiled::name) unwritten.push_back(index);
    TARN_GAME_CODE(TARN_GAME_UNWRITTEN)
#undef TARN_GAME_UNWRITTEN
    return unwritten;
}

void Game_LinkInit(GameLinkRecord& record) {
    for (CompiledFunctionEntry& entry : g_functions)
        if (!entry.function) entry.function = NotWrittenYet;
    // Every name has one slot: the globals' and the instance names' both count all of them.
    record.globalSlots = TARN_GAME_SLOT_COUNT;
    record.instanceSlots = TARN_GAME_SLOT_COUNT;
    record.functionCount = TARN_GAME_CODE_COUNT;
    record.variableNames = game::link::variableNames;
    record.builtinNames = game::link::builtinNames;
    record.functions = g_functions;
    record.stackTraceHead = &g_stackTraceHead;
}
