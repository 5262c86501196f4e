/*
 * Connects the runner with a game built into the program and with the names its code uses.
 * Link_Init fills the link record from embedded data, the game's own hook and an override, in that
 * order. The other two steps walk the record's name tables, first to give variables their slots
 * and later to store the final variable and function ids. Both report failure by returning false
 * after the load has been abandoned.
 */
#include "Files/Runner/Runner_LinkWeak.h"

#include "Files/Code/Code_GC.h"

#include <algorithm>
#include <string>

#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"

// The data file that a build embeds (see cmake/TarnEmbed.cmake); absent in a runner without one.
extern "C" {
// An undefined weak symbol has a null address, so the program links without embedded data and
// Link_Init can test for it.
extern uint8_t tarn_embedded_game_data[] __attribute__((weak));
extern uint8_t tarn_embedded_game_end[] __attribute__((weak));
}

namespace {
// Visits the records of a table up to its terminating record (a null name).
template <typename Record, typename Visit>
void ForEachName(Record* table, Visit&& visit) {
    if (!table) return;
    for (int i = 0; table[i].name; ++i)
        visit(i, table[i]);
}
} // namespace

void Link_Init(GameLinkRecord& record) {
    record = GameLinkRecord{};
    uint8_t* const start = tarn_embedded_game_data;
    uint8_t* const end = tarn_embedded_game_end;
    if (start && end > start) {
        record.data = start;
        record.size = static_cast<uint64_t>(end - start);
    }
    if (Game_LinkInit) Game_LinkInit(record);
    // Runs last, so it can replace what the embedded data and the game's hook stored. The stack
    // head is read after it for the same reason.
    if (const LinkOverride override = Link_Override()) override(record);
    if (record.stackTraceHead) CallStack_UseHead(static_cast<ScriptCallFrame**>(record.stackTraceHead));
}

bool Link_PrepareVariables(GameLinkRecord& record) {
    int globals = Variable_GlobalVariableCount();
    int instances = Variable_InstanceVariableCount();
    if (record.variableNames) {
        // The table's slot count for globals applies just while no global object exists; otherwise
        // the current count stands.
        if (!Variable_GlobalObject() && record.globalSlots > 0) globals = record.globalSlots;
        if (record.instanceSlots > 0) instances = record.instanceSlots;
        Variable_InitNameTables(globals, instances, 0);
        const bool objectSlots = Runner_Game().header.scriptObjects;
        if (objectSlots) Variable_ReserveObjectSlots();
        const char* misplaced = nullptr;
        ForEachName(record.variableNames, [&](int i, LinkVariableName& variable) {
            // A name that does not fit the reserved slots is skipped and the walk goes on, but the
            // first such name is kept for the message.
            if (objectSlots && i < instances && !Variable_FitsObjectSlots(variable.name, i)) {
                if (!misplaced) misplaced = variable.name;
                return;
            }
            // A record's position is its slot number, in both scopes. With 10 instance and 4
            // global slots, record 6 is entered for instances alone.
            if (i < instances) Variable_FindName(variable.name, kScopeInstance, i);
            if (i < globals) Variable_FindName(variable.name, kScopeGlobal, i);
            if (variable.id == -1) variable.id = Variable_BuiltIn_Find(variable.name);
        });
        if (misplaced) {
            const std::string message = std::string("Error on load\nVariable ") + misplaced +
                                        " takes a slot that script objects reserve\n";
            ShowError(message.c_str(), true);
            Runner_AbandonLoad();
            return false;
        }
    }
    GC_NumberGenerations();
    // Sized for the larger of the two counts: 40 globals and 64 instance variables give 64.
    Variable_CreateGlobalObject(std::max(globals, instances));
    return true;
}

bool Link_ResolveNames(GameLinkRecord& record) {
    ForEachName(record.variableNames, [](int, LinkVariableName& variable) {
        variable.id = Variable_FindByType(variable.name, kVariableTypeAny);
    });
    const char* unknown = nullptr;
    ForEachName(record.builtinNames, [&unknown](int, LinkBuiltinName& builtin) {
        // Starting from -1 marks a name as unknown if the lookup leaves the id alone. The
        // remaining names are still resolved after a miss, and the first one is reported.
        int id = -1;
        Function_Find(builtin.name, &id);
        builtin.id = id;
        if (id < 0 && !unknown) unknown = builtin.name;
    });
    if (!unknown) return true;
    // Compiled code would call through the unresolved id: the load stops here instead.
    const std::string message = std::string("Error on load\nUnable to find function ") + unknown + "\n";
    ShowError(message.c_str(), true);
    Runner_AbandonLoad();
    return false;
}

LinkOverride& Link_Override() {
    // Constant initialisation means no start-up code resets this pointer, so it can be assigned
    // through the returned reference even during static initialisation.
    static constinit LinkOverride override = nullptr;
    return override;
}
