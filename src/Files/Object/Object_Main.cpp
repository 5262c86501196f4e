#include "Files/Object/Object_Main.h"

#include <cstring>

#include "Files/Runner/Runner_AssetTable.h"
#include "Platform/Hash.h"

namespace {
struct ObjectTableState {
    Hash<CObject> records{kObjectTableBuckets};
    int count = 0;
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
    for (const CObject* object : Table().records)
        if (object->GetName() && std::strcmp(object->GetName(), name) == 0) return object->index;
    return -1;
}

void Object_Insert(int index, MemPtr<CObject> record) {
    ObjectTableState& table = Table();
    table.records.Delete(index, HashClear::Delete);
    record->index = index;
    table.records.Insert(index, record.release());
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
    table.records.Clear(HashClear::Delete);
    table.count = 0;
}
