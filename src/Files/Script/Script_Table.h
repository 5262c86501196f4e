// The script table's state itself, for the interpreter: every script call looks its script up here,
// inline, with no call of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Runner/Runner_AssetTable.h"
#include "Files/Script/Script_Class.h"

// When a state goes, the scripts left in it (those Script_FreeAll has not freed) go with it, each
// with its code record.
struct ScriptState {
    AssetTable<CScript> table{"__newscript%d"};
    std::vector<int32_t> globalInitialisers; // the code indices of "GLOB"
};

namespace script_table_detail {
// Made before main, so that the look-up on every call needs no guard.
inline ScriptState state;
} // namespace script_table_detail

[[gnu::always_inline]] inline ScriptState& Script_State() {
    return script_table_detail::state;
}

// Script_Get, inline: null out of range.
[[gnu::always_inline]] inline CScript* Script_Lookup(int index) {
    return Script_State().table.Get(index);
}

// Moves on whenever a script of the table changes: a call that keeps what it found may keep it
// until then.
[[gnu::always_inline]] inline uint64_t Script_Generation() {
    return Script_State().table.Generation();
}
