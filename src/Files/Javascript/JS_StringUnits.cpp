/*
 * Caches UTF-16 copies in a fixed ring inside the runtime, matched by the address of the string
 * record, so equal texts in two records get two copies. Each filled entry owns one reference to
 * its record and one to its copy, and a miss replaces the entry that unitsNext points at.
 */
#include "Files/Javascript/JS_StringUnits.h"

#include "Files/Javascript/JS_Runtime.h"
#include "Platform/MemoryManager.h"

namespace {
void ReleaseText(RefString* text) {
    if (!text) return;
    ScriptValue value = MakeKind(VALUE_STRING);
    value.str = text;
    FreeValue(value);
}
} // namespace

JSUnits* JS_AcquireUnits(const ScriptValue& text) {
    RefString* record = text.Kind() == VALUE_STRING ? text.str : nullptr;
    if (!record) return MemNew<JSUnits>(Value_GetStringText(text));
    JSRuntime& runtime = JS_Runtime();
    for (int i = 0; i < JSRuntime::kUnitsCacheSize; ++i) {
        if (runtime.unitsTexts[i] == record) {
            ++runtime.units[i]->refCount;
            return runtime.units[i];
        }
    }
    auto* units = MemNew<JSUnits>(record->text ? record->text : "");
    const int entry = runtime.unitsNext;
    runtime.unitsNext = (entry + 1) % JSRuntime::kUnitsCacheSize;
    ReleaseText(runtime.unitsTexts[entry]);
    JS_ReleaseUnits(runtime.units[entry]);
    // Holding the record keeps its address from being reused for another text while it serves as
    // the key.
    ++record->refCount;
    runtime.unitsTexts[entry] = record;
    runtime.units[entry] = units;
    // The initial count of 1 belongs to the cache; this one is the caller's.
    ++units->refCount;
    return units;
}

void JS_ReleaseUnits(JSUnits* units) {
    if (units && --units->refCount == 0) MemDelete(units);
}

void JS_ClearUnitsCache() {
    JSRuntime& runtime = JS_Runtime();
    for (int i = 0; i < JSRuntime::kUnitsCacheSize; ++i) {
        ReleaseText(runtime.unitsTexts[i]);
        JS_ReleaseUnits(runtime.units[i]);
        runtime.unitsTexts[i] = nullptr;
        runtime.units[i] = nullptr;
    }
}
