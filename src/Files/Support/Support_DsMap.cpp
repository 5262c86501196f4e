#include "Files/Support/Support_DsMap.h"

#include <cstring>

#include "Files/Code/Code_Compare.h"
#include "Files/Support/Support_CRC32.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"

uint32_t DsMap_HashKey(const ScriptValue& key) {
    switch (key.Kind()) {
    case VALUE_STRING:
        return CRC32_String(Value_GetStringText(key));
    case VALUE_REAL:
        return CRC32_Compute(&key.real, sizeof key.real);
    case VALUE_ARRAY:
    case VALUE_PTR:
    case VALUE_VEC3:
    case VALUE_OBJECT:
    case VALUE_VEC4:
    case VALUE_VEC44:
    case VALUE_ACCESSOR:
        return CRC32_Compute(&key.i64, sizeof key.i64);
    case VALUE_UNDEFINED:
    case VALUE_UNSET:
        return 0;
    default: {
        ScriptValue number = key; // these kinds hold no reference
        const double real = ValueToReal(number);
        return CRC32_Compute(&real, sizeof real);
    }
    }
}

DsMapNode* DsMapHash::Insert(uint32_t hash, const ScriptValue& key, const ScriptValue& value) {
    auto* node = static_cast<DsMapNode*>(MemAllocOrDie(sizeof(DsMapNode), __FILE__, __LINE__, true));
    node->hash = hash;
    CopyValue(node->entry.key, key);
    CopyValue(node->entry.value, value);
    DsMapBucket& bucket = buckets[hash & static_cast<uint32_t>(mask)];
    node->previous = bucket.last;
    if (bucket.last)
        bucket.last->next = node;
    else
        bucket.first = node;
    bucket.last = node;
    index.Append(node);
    ++count;
    return node;
}

void DsMapHash::Unlink(DsMapNode* node) {
    DsMapBucket& bucket = buckets[node->hash & static_cast<uint32_t>(mask)];
    if (node->previous)
        node->previous->next = node->next;
    else
        bucket.first = node->next;
    if (node->next)
        node->next->previous = node->previous;
    else
        bucket.last = node->previous;
    index.Remove(node);
    --count;
}

CDS_Map::CDS_Map(int buckets) {
    const int n = buckets < 1 ? kDefaultBuckets : buckets;
    hash_.buckets = static_cast<DsMapBucket*>(
        MemAllocOrDie(static_cast<size_t>(n) * sizeof(DsMapBucket), __FILE__, __LINE__, true));
    hash_.mask = n - 1;
    hash_.count = 0;
}

CDS_Map::~CDS_Map() {
    Clear();
    MemFree(hash_.buckets);
}

DsMapNode* CDS_Map::FindNode(const ScriptValue& key) const {
    const double precision = DS_GetPrecision();
    for (DsMapNode* node = hash_.index.First(DsMap_HashKey(key)); node; node = node->nextSameHash)
        if (CompareValues(node->entry.key, key, precision) == 0) return node;
    return nullptr;
}

DsMapEntry* CDS_Map::Find(const ScriptValue& key) const {
    DsMapNode* node = FindNode(key);
    return node ? &node->entry : nullptr;
}

bool CDS_Map::Add(const ScriptValue& key, const ScriptValue& value) {
    const uint32_t hash = DsMap_HashKey(key);
    if (FindNode(key)) return false;
    hash_.Insert(hash, key, value);
    return true;
}

void CDS_Map::Set(const ScriptValue& key, const ScriptValue& value, ScriptValue* out) {
    if (DsMapNode* node = FindNode(key)) {
        if (out) AssignValue(*out, node->entry.value);
        AssignValue(node->entry.key, key);
        AssignValue(node->entry.value, value);
        return;
    }
    if (out) AssignValue(*out, value);
    hash_.Insert(DsMap_HashKey(key), key, value);
}

bool CDS_Map::Replace(const ScriptValue& key, const ScriptValue& value) {
    if (DsMapNode* node = FindNode(key)) {
        AssignValue(node->entry.value, value);
        return true;
    }
    Add(key, value);
    return false;
}

bool CDS_Map::AddEntry(const char* key, double real, const char* text) {
    ScopedValue keyValue(MakeString(key));
    ScopedValue value(text ? MakeString(text) : MakeReal(real));
    return Add(*keyValue, *value);
}

bool CDS_Map::Delete(const ScriptValue& key) {
    DsMapNode* node = FindNode(key);
    if (!node) return false;
    hash_.Unlink(node);
    FreeValue(node->entry.key);
    FreeValue(node->entry.value);
    MemFree(node);
    return true;
}

// Frees every node, releasing its key and value; nested containers are left alone.
void CDS_Map::FreeNodes() {
    for (int32_t b = hash_.mask; b >= 0; --b) {
        DsMapBucket& bucket = hash_.buckets[b];
        for (DsMapNode* node = bucket.first; node;) {
            DsMapNode* next = node->next;
            FreeValue(node->entry.key);
            FreeValue(node->entry.value);
            MemFree(node);
            node = next;
        }
        bucket = {};
    }
    hash_.index.Clear();
    hash_.count = 0;
}

void CDS_Map::Clear() {
    const DSLock lock;
    clearing_ = true;
    for (DsMapNode* node = FirstNode(0); node; node = NextNode(node)) {
        ScriptValue& value = node->entry.value;
        if (Ds_IsMarkedReal(value)) DS_DestroyNested(value);
        value.kind &= kValueKindMask;
    }
    FreeNodes();
    clearing_ = false;
}

void CDS_Map::Assign(const CDS_Map& other) {
    if (&other == this) return;
    FreeNodes();
    for (const DsMapNode* node = other.FirstNode(0); node; node = other.NextNode(node))
        hash_.Insert(node->hash, node->entry.key, node->entry.value);
}

DsMapNode* CDS_Map::FirstNode(int32_t fromBucket) const {
    for (int32_t b = fromBucket; b <= hash_.mask; ++b)
        if (hash_.buckets[b].first) return hash_.buckets[b].first;
    return nullptr;
}

DsMapNode* CDS_Map::LastNode(int32_t fromBucket) const {
    for (int32_t b = fromBucket; b >= 0; --b)
        if (hash_.buckets[b].last) return hash_.buckets[b].last;
    return nullptr;
}

DsMapNode* CDS_Map::NextNode(const DsMapNode* node) const {
    return node->next ? node->next
                      : FirstNode(static_cast<int32_t>(node->hash & static_cast<uint32_t>(hash_.mask)) + 1);
}

DsMapNode* CDS_Map::PreviousNode(const DsMapNode* node) const {
    return node->previous
               ? node->previous
               : LastNode(static_cast<int32_t>(node->hash & static_cast<uint32_t>(hash_.mask)) - 1);
}

// The first entry in walking order whose key equals the given one. Only a string equals a string,
// and then their bytes and so their hashes are the same: those keys are found through the index.
DsMapNode* CDS_Map::FirstMatch(const ScriptValue& key) const {
    const double precision = DS_GetPrecision();
    if (key.Kind() == VALUE_STRING) {
        for (DsMapNode* node = hash_.index.First(DsMap_HashKey(key)); node; node = node->nextSameHash)
            if (CompareValues(key, node->entry.key, precision) == 0) return node;
        return nullptr;
    }
    for (DsMapNode* node = FirstNode(0); node; node = NextNode(node))
        if (CompareValues(key, node->entry.key, precision) == 0) return node;
    return nullptr;
}

const ScriptValue* CDS_Map::FindFirst() const {
    const DsMapNode* node = FirstNode(0);
    return node ? &node->entry.key : nullptr;
}

const ScriptValue* CDS_Map::FindLast() const {
    const DsMapNode* node = LastNode(hash_.mask);
    return node ? &node->entry.key : nullptr;
}

const ScriptValue* CDS_Map::FindNext(const ScriptValue& key) const {
    const DsMapNode* match = FirstMatch(key);
    const DsMapNode* next = match ? NextNode(match) : nullptr;
    return next ? &next->entry.key : nullptr;
}

const ScriptValue* CDS_Map::FindPrevious(const ScriptValue& key) const {
    const DsMapNode* match = FirstMatch(key);
    const DsMapNode* previous = match ? PreviousNode(match) : nullptr;
    return previous ? &previous->entry.key : nullptr;
}

void CDS_Map::Mark(IDsValueVisitor& visitor) const {
    for (const DsMapNode* node = FirstNode(0); node; node = NextNode(node)) {
        visitor.Visit(node->entry.key);
        visitor.Visit(node->entry.value);
    }
}
