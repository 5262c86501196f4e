/*
 * Holds the one runtime state and handles its start, marking and shutdown, along with two lookups
 * that spare repeated searches of the name tables. Reset releases what the state holds, while
 * forgetting is for use after the collector has freed the objects; both end by assigning a default
 * state. That last step also clears the cached slots and literal names, so later lookups search
 * again. During a collection, the marking function reports the prototypes, accessor pairs and
 * thrown value as roots.
 */
#include "Files/Javascript/JS_Runtime.h"

#include <cstring>

#include "Files/Code/Code_GC.h"
#include "Files/Code/Code_Object.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_PropertyIterator.h"
#include "Files/Javascript/JS_Shape.h"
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

// The helpers find their data through the runtime state, so they must run before the final
// assignment wipes the pointers they need.
void JS_ResetRuntime() {
    JSRuntime& runtime = JS_Runtime();
    JS_FreeSpareTryHandlers();
    FreeValue(runtime.thrown);
    JS_ClearUnitsCache();
    TNObjectBase::ReleasePattern(runtime.instanceAccessorPattern); // instances may still read it
    JS_FreeShapes();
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
    // Only the pair is an object to mark; the slot beside it is a plain number.
    for (const auto& [slot, pair] : runtime.instanceAccessors)
        marker.MarkObject(pair);
    marker.MarkValue(runtime.thrown);
    CPropertyIterator::MarkAll(marker);
}

// Unlike a reset, this must not touch objects, which are already gone. Strings, shapes and spare
// handlers are outside the collector's work and are still freed here.
void JS_ForgetRuntimeObjects() {
    JSRuntime& runtime = JS_Runtime();
    JS_FreeSpareTryHandlers();
    FreeValue(runtime.thrown); // a string or array; objects went with the collector
    JS_ClearUnitsCache();
    JS_FreeShapes();
    runtime = JSRuntime{};
}

// A failed search leaves the cache negative, so the next call tries again; slot 0 is a valid
// answer and is kept.
int32_t JS_CachedSlot(int32_t& cache, const char* name) {
    if (cache < 0) cache = Variable_FindSlot(nullptr, name);
    return cache;
}

// Each name has one possible entry, picked from its length, first and last byte, and a newcomer
// overwrites it. For "x" that is ((1 * 33 + 120) * 33 + 120) % 32 = 17.
int32_t JS_LiteralNameSlot(TNObjectBase* object, const char* name) {
    const size_t length = std::strlen(name);
    // The entry needs room for the terminating zero, so names of up to 23 bytes are cached. An
    // empty name has no first or last byte to hash.
    if (length == 0 || length >= sizeof(JSRuntime::LiteralName::text)) return Variable_FindOrAddSlot(object, name);
    const size_t first = static_cast<unsigned char>(name[0]), last = static_cast<unsigned char>(name[length - 1]);
    const size_t at = ((length * 33 + first) * 33 + last) % JSRuntime::kLiteralNamesSize;
    JSRuntime::LiteralName& entry = JS_Runtime().literalNames[at];
    // The slot test rejects an entry never filled, whose generation of 0 proves nothing. Comparing
    // length + 1 bytes includes the zero, so a mere prefix does not match.
    if (entry.slot >= 0 && entry.generation == Variable_NameGeneration() &&
        std::memcmp(entry.text, name, length + 1) == 0)
        return entry.slot;
    const int32_t slot = Variable_FindOrAddSlot(object, name);
    if (slot < 0) return slot;
    std::memcpy(entry.text, name, length + 1);
    entry.slot = slot;
    // Read after the lookup, so the entry carries the generation in force once the name has its
    // slot.
    entry.generation = Variable_NameGeneration();
    return slot;
}
