#include "Files/Javascript/JS_Runtime.h"

#include "Files/Code/Code_GC.h"
#include "Files/Code/Code_Object.h"
#include "Files/Javascript/JS_PropertyIterator.h"
#include "Files/Javascript/JS_StringUnits.h"
#include "Files/Variable/Variable_Names.h"
#include "Platform/MemoryManager.h"

namespace {
// Made before main: the calls read it on every call, with no guard to test.
constinit JSRuntime g_runtime;
} // namespace

JSRuntime& JS_Runtime() {
    return g_runtime;
}

void JS_ResetRuntime() {
    JSRuntime& runtime = JS_Runtime();
    FreeValue(runtime.thrown);
    JS_ClearUnitsCache();
    TNObjectBase::ReleasePattern(runtime.instanceAccessorPattern); // instances may still read it
    runtime = JSRuntime{};
}

void JS_MarkRuntimeObjects(GCMarker& marker) {
    const JSRuntime& runtime = JS_Runtime();
    marker.MarkObject(runtime.objectPrototype);
    marker.MarkObject(runtime.functionPrototype);
    marker.MarkObject(runtime.arrayPrototype);
    marker.MarkObject(runtime.arrayLengthAccessor);
    marker.MarkObject(runtime.booleanPrototype);
    marker.MarkObject(runtime.numberPrototype);
    marker.MarkObject(runtime.stringPrototype);
    marker.MarkObject(runtime.regExpPrototype);
    for (TNObjectBase* prototype : runtime.errorPrototypes)
        marker.MarkObject(prototype);
    marker.MarkObject(runtime.datePrototype);
    for (const auto& [slot, pair] : runtime.instanceAccessors)
        marker.MarkObject(pair);
    marker.MarkValue(runtime.thrown);
    CPropertyIterator::MarkAll(marker);
}

void JS_ForgetRuntimeObjects() {
    JSRuntime& runtime = JS_Runtime();
    FreeValue(runtime.thrown); // a string or array; objects went with the collector
    JS_ClearUnitsCache();
    runtime = JSRuntime{};
}

int32_t JS_CachedSlot(int32_t& cache, const char* name) {
    if (cache < 0) cache = Variable_FindSlot(nullptr, name);
    return cache;
}
