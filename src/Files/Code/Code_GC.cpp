/*
 * Finds the script objects that the roots still reach and frees the others in the object table,
 * apart from instances. GarbageCollect takes a new collection number, GCMarker queues what the
 * roots refer to, and Drain follows the queue, setting the bit of each table id that Sweep then
 * reads. Marking calls only queue, so a mark counts for the sweep only after Drain has run.
 * Separate shutdown calls empty the table and rebuild the generation records.
 */
#include "Files/Code/Code_GC.h"

#include <cstring>

#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Object.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Code/Code_Record.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Variable_Global.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr uint32_t kGenerationCapacity = 16;

struct Collector {
    GCGeneration generations[kGCGenerations];
    int32_t sweepPosition = 0;
    int32_t sweepStep = 0;
};

Collector& State() {
    static Collector collector;
    return collector;
}

bool HoldsObject(const ScriptValue& value) {
    return (value.Kind() == VALUE_OBJECT || value.Kind() == VALUE_ACCESSOR) && value.obj;
}

// Every value of every container, under "DsMutex" (the containers' walk takes it).
void MarkContainers(GCMarker& marker) {
    struct Visitor final : IDsValueVisitor {
        explicit Visitor(GCMarker& m) : marker(m) {}
        void Visit(const ScriptValue& value) override { marker.MarkValue(value); }
        GCMarker& marker;
    } visitor(marker);
    DS_MarkAll(visitor);
}

// The locals and arguments of every running interpreter context and call.
void MarkInterpreter(GCMarker& marker) {
    const ScriptArguments& current = Script_CurrentArguments();
    for (int i = 0; i < current.count; ++i) {
        if (current.values)
            marker.MarkValue(current.values[i]);
        else if (current.pointers)
            marker.MarkValue(*current.pointers[i]);
    }
    marker.MarkValue(VM_PendingException().value);
    // Self and other may be any object while a function runs with it as its this.
    const auto markSelf = [&marker](CInstance* self) { marker.MarkObject(Instance_SelfObject(self)); };
    // Contexts nest through outer, and the calls suspended inside one context sit in its frames,
    // so both chains are walked. An object held only by a caller's local would otherwise be swept.
    for (const VMExecContext* ctx = VMCurrentContext(); ctx; ctx = ctx->outer) {
        marker.MarkObject(ctx->locals);
        markSelf(ctx->self);
        markSelf(ctx->other);
        for (int i = 0; ctx->args && i < ctx->argCount; ++i)
            marker.MarkValue(ctx->args[i]);
        for (const uint8_t* frame = ctx->frame; frame; frame = VM_CallerFrame(ctx, frame)) {
            const VMCallFrame record = VM_LoadFrame(frame);
            marker.MarkObject(record.locals);
            markSelf(record.self);
            markSelf(record.other);
        }
    }
}

void MarkRoots(GCMarker& marker) {
    marker.MarkObject(Variable_GlobalObject());
    marker.MarkObject(Variable_ScopeChain());
    const ObjectTable& table = Code_ObjectTable();
    for (int32_t i = 0; i < table.capacity; ++i)
        if (table.items[i] && table.items[i]->objectKind == TNObjectBase::kKindInstance)
            marker.MarkObject(table.items[i]);
    const GCServices& services = GC_Services();
    if (services.layerScriptInstance) marker.MarkObject(services.layerScriptInstance());
    if (services.cameraScriptInstance) marker.MarkObject(services.cameraScriptInstance());
    for (int i = 0; i < GC_RootCount(); ++i)
        marker.MarkObject(GC_RootAt(i));
    if (services.markRuntimeObjects) services.markRuntimeObjects(marker);
    MarkInterpreter(marker);
    marker.Drain();
    // The second Drain is needed because the container walk queues new work after the first has
    // emptied the lists. Without it those objects would get no bit and be freed.
    MarkContainers(marker);
    marker.Drain();
}

// Frees every entry the mark missed. Instances stay with their rooms, and objects made during
// this collection (by a dispose hook) were never part of it.
void Sweep(const GCMarker& marker, uint32_t collection) {
    const ObjectTable& table = Code_ObjectTable();
    const int32_t limit = marker.Capacity();
    for (int32_t i = 0; i < limit && i < table.capacity; ++i) {
        TNObjectBase* object = table.items[i];
        if (!object || marker.IsMarked(i) || object->objectKind == TNObjectBase::kKindInstance) continue;
        // Covers a new object that took a slot inside the marked range: it has no bit, but its
        // number equals the current collection.
        if (object->creationCollection == collection) continue;
        ObjectTable_FreeObject(object);
    }
}
} // namespace

GCMarker::GCMarker(uint32_t collection, int32_t capacity) : collection_(collection), capacity_(capacity) {
    // Rounds up to whole words: a capacity of 40 gives 2 words, with bits 40 to 63 preset below.
    // The 4 extra bytes keep the request above zero for an empty table.
    const size_t words = (static_cast<size_t>(capacity) + 31) / 32;
    bitmap_ = static_cast<uint32_t*>(MemAllocOrDie(words * 4 + 4, __FILE__, __LINE__, true));
    // Bits past the table's end count as reached.
    for (int32_t i = capacity; i < static_cast<int32_t>(words * 32); ++i)
        bitmap_[i / 32] |= 1u << (i % 32);
}

GCMarker::~GCMarker() {
    MemFree(bitmap_);
}

bool GCMarker::IsMarked(int32_t id) const {
    return id >= 0 && id < capacity_ && (bitmap_[id / 32] >> (id % 32) & 1u);
}

void GCMarker::MarkObject(TNObjectBase* object) {
    // A stamp equal to the current number means the object is already queued or followed. In
    // collection 5 an object stamped 4 is queued and restamped, and a second visit stops here,
    // which is what ends cycles.
    if (!object || object->markGeneration >= collection_) return;
    object->markGeneration = collection_;
    object->objectFlags &= ~TNObjectBase::kFlagUnmarked;
    objects_.push_back(object);
}

// Arrays are not stamped, so the set of seen addresses does that job and ends the walk of an array
// that contains itself.
void GCMarker::MarkValue(const ScriptValue& value) {
    if (HoldsObject(value)) {
        MarkObject(value.obj);
    } else if (value.Kind() == VALUE_ARRAY && value.arr && seenArrays_.insert(value.arr).second) {
        arrays_.push_back(value.arr);
    }
}

void GCMarker::Follow(TNObjectBase* object) {
    if (object->objectKind == TNObjectBase::kKindCallable) {
        const auto* reference = static_cast<const CScriptRef*>(object);
        MarkValue(reference->scope);
        MarkValue(reference->boundThis);
    }
    // An object whose id lies outside the bitmap gets no bit, but what it holds is still followed.
    if (object->tableId >= 0 && object->tableId < capacity_)
        bitmap_[object->tableId / 32] |= 1u << (object->tableId % 32);
    MarkObject(object->prototype);
    MarkObject(object->outerScope); // a closure's locals keep the locals they were made in
    if (object->map) {
        int index = 0;
        while (ScriptValue** cell = object->map->Next(index, nullptr))
            MarkValue(**cell);
    }
    // Goes through the whole capacity, not just slotCount, so every slot up to it has to hold a
    // valid value.
    for (int32_t i = 0; object->slots && i < object->slotCapacity; ++i)
        MarkValue(object->slots[i]);
}

void GCMarker::FollowArray(const RefArray* array) {
    for (int32_t r = 0; r < array->rowCount; ++r) {
        const ArrayRow& row = array->rows[r];
        for (int32_t c = 0; row.items && c < row.length; ++c)
            MarkValue(row.items[c]);
    }
}

void GCMarker::Drain() {
    while (!objects_.empty() || !arrays_.empty()) {
        if (!arrays_.empty()) {
            const RefArray* array = arrays_.back();
            arrays_.pop_back();
            FollowArray(array);
            continue;
        }
        TNObjectBase* object = objects_.back();
        // Taken off before following, since Follow pushes to the same list. Working from lists
        // keeps a long chain of objects from deepening the call stack.
        objects_.pop_back();
        Follow(object);
    }
}

void GC_MarkValue(const ScriptValue& value, GCMarker& marker) {
    marker.MarkValue(value);
}

bool GarbageCollect(TNObjectBase* target) {
    if (!GC_IsEnabled()) return false;
    // Moves on even when only a target is asked about: with the old number, stamps left by the
    // last mark would make MarkObject skip live objects.
    const uint32_t collection = ++GC_CollectionCount();
    GCMarker marker(collection, Code_ObjectTable().capacity);
    MarkRoots(marker);
    if (target) return !marker.IsMarked(target->tableId);
    Collector& state = State();
    state.sweepPosition = 0;
    state.sweepStep = marker.Capacity();
    Sweep(marker, collection);
    return false;
}

void GC_Collect() {
    GarbageCollect(nullptr);
}

void GC_FreeAllObjects() {
    if (!GC_IsEnabled()) return;
    GC_DisposeEnabled() = false;
    ObjectTable& table = Code_ObjectTable();
    while (table.count > 0) {
        // Passes repeat until the table is empty or a pass no longer lowers the count: a count
        // going 10, 3, 3 ends the loop after the second pass.
        const int32_t before = table.count;
        for (int32_t i = 0; i < table.capacity; ++i)
            if (TNObjectBase* object = table.items[i]) ObjectTable_FreeObject(object);
        if (table.count >= before) break;
    }
    // These pointers may refer to objects the loop freed, so they are dropped before dispose calls
    // are allowed again.
    Variable_ForgetGlobalObject();
    Variable_ScopeChain() = nullptr;
    if (GC_Services().forgetRuntimeObjects) GC_Services().forgetRuntimeObjects();
    GC_DisposeEnabled() = true;
}

GCGeneration* GC_Generations() {
    Collector& state = State();
    for (GCGeneration& record : state.generations)
        if (!record.objects)
            record.objects = MemNew<OpenHashMap<int32_t, TNObjectBase*>>(kGenerationCapacity);
    return state.generations;
}

void GC_NumberGenerations() {
    GCGeneration* records = GC_Generations();
    for (int g = 0; g < kGCGenerations; ++g)
        records[g].generation = g;
}

void GC_FreeAllPools() {
    if (!GC_IsEnabled()) return;
    Collector& state = State();
    state.sweepPosition = 0;
    state.sweepStep = 0;
    for (GCGeneration& record : state.generations) {
        // An empty map takes the old one's place at once, ready for further use; generation keeps
        // its number.
        MemDelete(record.objects);
        record.objects = MemNew<OpenHashMap<int32_t, TNObjectBase*>>(kGenerationCapacity);
        record.count = 0;
        record.limit = 0;
    }
}

GCServices& GC_Services() {
    static GCServices services;
    return services;
}
