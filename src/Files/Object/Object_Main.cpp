/*
 * Holds the object records by index, together with the object count and a name index made on
 * demand. Deleting or replacing a record first detaches it from instances and child records, then
 * destroys it; the generation counters tell outside walks and cached handlers that the table
 * changed. Parents are linked in a separate pass once the records are in, because a child can come
 * before its parent.
 */
#include "Files/Object/Object_Main.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Run/Run_Event.h"
#include "Files/Runner/Runner_AssetTable.h"
#include "Platform/Hash.h"

namespace {
struct ObjectTableState {
    // Owns the records: they are released into it and destroyed through HashClear::Delete.
    Hash<CObject> records{kObjectTableBuckets};
    // Slots, not records: an index below the count may have no record.
    int count = 0;
    uint32_t spriteFlagWord = 0;
    // The first record of each name in table order, made again at the first lookup after the
    // records changed (the keys are views of the records' names).
    std::unordered_map<std::string_view, int> names;
    bool namesValid = false;
};

ObjectTableState& Table() {
    static ObjectTableState table;
    return table;
}
} // namespace

int Object_Count() {
    return Table().count;
}

void Object_SetCount(int count) {
    Table().count = count;
    // The count limits how far a parent chain is followed, so a lookup may end differently now.
    ++Object_HandlerGeneration();
}

bool Object_Exists(int index) {
    return Object_Get(index) != nullptr;
}

CObject* Object_Get(int index) {
    return Table().records.Find(index);
}

const char* Object_GetName(int index) {
    const CObject* object = Object_Get(index);
    return object && object->GetName() ? object->GetName() : kUndefinedAssetName;
}

int Object_FindByName(const char* name) {
    if (!name) return -1;
    ObjectTableState& table = Table();
    if (!table.namesValid) {
        table.names.clear();
        // try_emplace keeps the first entry, so if objects 3 and 7 share a name, the lookup gives
        // 3.
        for (const CObject* object : table.records)
            if (object->GetName()) table.names.try_emplace(std::string_view(object->GetName()), object->index);
        table.namesValid = true;
    }
    const auto found = table.names.find(std::string_view(name));
    return found == table.names.end() ? -1 : found->second;
}

namespace {
// Every instance in the record's lists leaves them and the lists of the record's ancestors (the
// chain is cut there); descendants stay in their own objects' lists. No instance keeps the record.
void DetachFromRecord(CObject& record) {
    // Copied first, because removing an instance changes the list being read.
    std::vector<CInstance*> members(record.instancesRecursive.begin(), record.instancesRecursive.end());
    for (CInstance* instance : members)
        record.RemoveInstance(instance);
    // Only the pointer is dropped. The children keep their parentIndex, so Object_LinkParents can
    // attach them to a later record under the same index.
    for (CObject* object : Table().records)
        if (object->parent == &record) object->parent = nullptr;
    const auto forget = [&record](CInstance* instance) {
        if (instance->object == &record) instance->object = nullptr;
        if (instance->previousObject == &record) instance->previousObject = nullptr;
    };
    for (CInstance* instance : members)
        forget(instance);
    for (CInstance* instance : Instance_IdMap()) // deactivated ones are in no object list
        forget(instance);
}
} // namespace

void Object_Insert(int index, MemPtr<CObject> record) {
    ObjectTableState& table = Table();
    if (CObject* previous = table.records.Find(index)) {
        // Has to come before the delete, while the old record's lists can still be read and before
        // pointers to it would dangle.
        DetachFromRecord(*previous);
        table.records.Delete(index, HashClear::Delete);
        ++Object_TableGeneration();
    }
    record->index = index;
    table.records.Insert(index, record.release());
    ++Object_HandlerGeneration();
    // The name keys may view the text of a record just destroyed, so they are not searched again
    // before a rebuild.
    table.namesValid = false;
    // Inserting at 7 with a count of 5 makes the count 8; an insert below the count leaves it
    // alone.
    if (table.count <= index) table.count = index + 1;
}

void Object_LinkParents() {
    for (CObject* object : Table().records) {
        const int parent = object->parentIndex;
        if (parent >= 0 && parent <= 99999)
            if (CObject* record = Object_Get(parent)) object->parent = record;
    }
}

void Object_Reset() {
    ObjectTableState& table = Table();
    ++Object_TableGeneration();
    ++Object_HandlerGeneration();
    table.records.Clear(HashClear::Delete);
    table.namesValid = false;
    table.count = 0;
    Event_FreeRetiredCode();
}

void Object_FreeAll() {
    Object_Reset();
}

uint32_t Object_SpriteFlagWord() {
    return Table().spriteFlagWord;
}

void Object_NoteSpriteFlag(uint32_t bit) {
    // Bits accumulate: a word without the flag does not clear it, and neither does Object_Reset.
    Table().spriteFlagWord |= bit;
}

bool Object_Prepare() {
    DebugConsole->Output("Preparing %d objects:\n", Object_Count());
    for (const CObject* object : Table().records) {
        DebugConsole->Output("\tObjects %d: %s\n", object->index, object->GetName() ? object->GetName() : "");
        for (int type = 0; type < kEventTypeCount; ++type)
            for (int subtype = 0; subtype < object->EventSlots(type); ++subtype) {
                CEvent* event = object->events[type][subtype].get();
                // Must be alive while the event is prepared, so that the globals name this object,
                // type and subtype.
                const EventGlobalsScope globals(object->index, type, subtype);
                // The first failure ends the pass, leaving later events unprepared and the parents
                // unlinked.
                if (event && !event->Prepare()) return false;
            }
    }
    Object_LinkParents();
    return true;
}

int Object_Add() {
    // With a count of 5 the new object is 5, named "__newobject5", and the insert raises the count
    // to 6.
    const int index = Object_Count();
    char name[32];
    std::snprintf(name, sizeof name, "__newobject%d", index);
    MemPtr<CObject> record = MakeMem<CObject>();
    record->SetName(name);
    Object_Insert(index, std::move(record));
    return index;
}

bool Object_Delete(int index) {
    CObject* record = Object_Get(index);
    if (record) {
        DetachFromRecord(*record);
        // The pairs point at the record, so they go before it is destroyed.
        Object_ForgetCollisionPairs(index);
    }
    ++Object_TableGeneration();
    ++Object_HandlerGeneration();
    // The count stays as it was, so the index becomes a gap that Object_Add does not reuse.
    Table().records.Delete(index, HashClear::Delete);
    Table().namesValid = false;
    // True even when the index had no record.
    return true;
}

void Object_ClearAllInstanceLists() {
    for (CObject* object : Table().records)
        object->ClearInstanceLists();
}
