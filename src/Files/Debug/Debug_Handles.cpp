/*
 * Turns a handle back into a pointer by comparing it with the addresses of live data, so the
 * number itself is never dereferenced. Objects are matched against the table's entries; arrays
 * take a walk through the variables of the table's objects, then the arguments of the running
 * contexts. No match gives null.
 */
#include "Files/Debug/Debug_Handles.h"

#include "Files/Code/Code_ObjectTable.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Debug/Debug_Snapshot.h"

namespace {
// Depth 0 is the variable's own array. The limit also ends the recursion when an array contains
// itself.
constexpr int kNestingLimit = 64; // arrays nested deeper are not searched

bool Holds(const ScriptValue& value, uintptr_t wanted, RefArray*& found, int depth) {
    if (value.Kind() != VALUE_ARRAY || !value.arr || depth > kNestingLimit) return false;
    if (reinterpret_cast<uintptr_t>(value.arr) == wanted) {
        found = value.arr;
        return true;
    }
    for (int32_t r = 0; r < value.arr->rowCount; ++r) {
        const ArrayRow& row = value.arr->rows[r];
        for (int32_t i = 0; i < row.length; ++i)
            if (Holds(row.items[i], wanted, found, depth + 1)) return true;
    }
    return false;
}
} // namespace

TNObjectBase* Debug_FindObject(uint64_t handle) {
    if (handle == 0) return nullptr;
    const ObjectTable& table = Code_ObjectTable();
    // Runs over the whole capacity because slots may be empty.
    for (int32_t i = 0; i < table.capacity; ++i)
        if (table.items[i] && reinterpret_cast<uintptr_t>(table.items[i]) == handle) return table.items[i];
    return nullptr;
}

RefArray* Debug_FindArray(uint64_t handle) {
    if (handle == 0) return nullptr;
    const auto wanted = static_cast<uintptr_t>(handle);
    RefArray* found = nullptr;
    const ObjectTable& table = Code_ObjectTable();
    for (int32_t i = 0; i < table.capacity && !found; ++i)
        Debug_ForEachVariable(table.items[i], [&](int32_t, const ScriptValue& value) {
            // The callback has no way to stop the visit, so after a match the remaining variables
            // are skipped here and the outer loop then ends.
            if (!found) Holds(value, wanted, found, 0);
        });
    for (const VMExecContext* ctx = VMCurrentContext(); ctx && !found; ctx = ctx->outer)
        for (int32_t n = 0; n < ctx->argCount && !found; ++n)
            Holds(ctx->args[n], wanted, found, 0);
    return found;
}
