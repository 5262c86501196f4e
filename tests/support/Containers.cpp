/*
 * Gives container tests readable text for values and maps, and cleans up after them. Describe is
 * the common text form for single values, which MapValue reuses, while MapEntries has its own
 * plainer format. Strings made for a test are held by Values and released together in its
 * destructor.
 */
#include "support/Containers.h"

#include <algorithm>
#include <cstdio>

#include "Platform/MemoryManager.h"

namespace tarn::test {

// Containers and precision are global, so without this reset one test's leftovers would reach the
// next.
FreshContainers::~FreshContainers() {
    DS_FreeAll();
    DS_SetPrecision(1e-8);
}

std::string TakeText(char* text) {
    std::string copy = text ? text : "(null)";
    MemFree(text);
    return copy;
}

std::string Describe(const ScriptValue& value) {
    char number[64];
    switch (value.Kind()) {
    case VALUE_REAL:
        // Seventeen significant digits tell any two different doubles apart: 3 prints as "3", but
        // 0.1 as "0.10000000000000001".
        std::snprintf(number, sizeof number, "%.17g", value.real);
        return number;
    case VALUE_STRING: {
        const char* text = Value_GetStringText(value);
        return text ? "'" + std::string(text) + "'" : "(missing)";
    }
    case VALUE_INT32:
        return "i" + std::to_string(value.i32);
    case VALUE_UNDEFINED:
        return "u";
    default:
        return "kind " + std::to_string(value.kind);
    }
}

std::vector<std::string> MapEntries(int index) {
    std::vector<std::string> entries;
    const CDS_Map* map = DS_GetMap(index);
    if (!map) return entries;
    for (const ScriptValue* key = map->FindFirst(); key; key = map->FindNext(*key)) {
        const ScriptValue& value = map->Find(*key)->value;
        char number[32];
        std::snprintf(number, sizeof number, "%g", value.real);
        const char* keyText = Value_GetStringText(*key);
        const char* text = Value_GetStringText(value);
        // Replaces the "%g" text, which was made from the real field and does not hold for a
        // 64-bit integer.
        if (value.Kind() == VALUE_INT64) std::snprintf(number, sizeof number, "%lld", static_cast<long long>(value.i64));
        entries.push_back(std::string(keyText ? keyText : "") + "=" +
                          (value.Kind() == VALUE_STRING ? std::string(text ? text : "") : std::string(number)));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

Values::~Values() {
    for (ScriptValue& value : held_)
        FreeValue(value);
}

const ScriptValue& Values::Text(const char* text) {
    held_.push_back(MakeString(text));
    // A deque's push_back leaves references to earlier elements valid, so texts handed out before
    // stay usable.
    return held_.back();
}

ScriptValue Values::MarkedList(int index) {
    ScriptValue value = MakeReal(index);
    // The mark is a bit added to the kind, and the index stays readable as the real number.
    value.kind |= kValueMarkList;
    return value;
}

ScriptValue Values::MarkedMap(int index) {
    ScriptValue value = MakeReal(index);
    value.kind |= kValueMarkMap;
    return value;
}

} // namespace tarn::test

namespace tarn::test {
std::string MapValue(int map, const char* key) {
    const CDS_Map* found = DS_GetMap(map);
    if (!found) return "missing";
    ScriptValue name = MakeString(key);
    const DsMapEntry* entry = found->Find(name);
    // The key was only needed for the lookup; the entry belongs to the map and is still read
    // afterwards.
    FreeValue(name);
    return entry ? Describe(entry->value) : "missing";
}
} // namespace tarn::test
