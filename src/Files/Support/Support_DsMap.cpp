/*
 * Stores entries in pooled nodes, each linked into two structures: its bucket's chain, which sets
 * the walking order, and the index by full hash, which serves lookups. A bitmap of occupied
 * buckets lets walks skip empty ones. Writers hash the key once, search with that hash, and pass
 * it on to the insertion, which does not look for duplicates itself. Chains, bitmap, index and
 * count must change together, so single entries come and go through Insert and Unlink, and
 * FreeNodes resets everything at once.
 */
#include "Files/Support/Support_DsMap.h"

#include <algorithm>
#include <bit>
#include <cstddef>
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
        // Hashes the bytes, not the number: two reals within the precision of each other normally
        // get different hashes, and then Find treats them as separate keys.
        return CRC32_Compute(&key.real, sizeof key.real);
    case VALUE_ARRAY:
    case VALUE_PTR:
    case VALUE_VEC3:
    case VALUE_OBJECT:
    case VALUE_VEC4:
    case VALUE_VEC44:
    case VALUE_ACCESSOR:
        // Hashes the payload itself, not what it leads to, so two arrays with the same contents
        // but different payloads normally hash apart.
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

// Reuses the node given back last, else takes the next one of the newest block. Blocks never move,
// so pointers to entries survive later insertions.
DsMapNode* DsMapNodePool::Take() {
    DsMapNode* node = free_;
    if (node) {
        free_ = node->next;
    } else {
        if (!blocks_ || used_ == blocks_->size) {
            // Block declares a single node, so the size is the header up to nodes plus room for
            // the real number. Blocks hold 16, 32, 64 and so on up to 1024 nodes, then stay at
            // 1024.
            const size_t bytes = offsetof(Block, nodes) + static_cast<size_t>(nextSize_) * sizeof(DsMapNode);
            auto* block = static_cast<Block*>(MemAllocOrDie(bytes, __FILE__, __LINE__, false));
            block->previous = blocks_;
            block->size = nextSize_;
            blocks_ = block;
            // Counts in the newest block only. Older blocks are full by now, which ForEach relies
            // on when it visits their whole size.
            used_ = 0;
            nextSize_ = std::min(2 * nextSize_, 1024); // blocks stay below the C heap's mapping threshold
        }
        node = &blocks_->nodes[used_++];
    }
    std::memset(static_cast<void*>(node), 0, sizeof *node);
    return node;
}

void DsMapNodePool::Give(DsMapNode* node) {
    // The chain link doubles as the free list link, so the node must be out of its bucket and the
    // index before it comes here.
    node->next = free_;
    free_ = node;
}

// Frees memory only: the values in the nodes must have been released before. The next block starts
// small again at 16 nodes.
void DsMapNodePool::FreeAll() {
    while (Block* block = blocks_) {
        blocks_ = block->previous;
        MemFree(block);
    }
    free_ = nullptr;
    nextSize_ = 16;
    used_ = 0;
}

// The hash must be the key's own and the key must not be present, as neither is checked here.
DsMapNode* DsMapHash::Insert(uint32_t hash, const ScriptValue& key, const ScriptValue& value) {
    DsMapNode* node = nodes.Take();
    node->hash = hash;
    CopyValue(node->entry.key, key);
    CopyValue(node->entry.value, value);
    const uint32_t b = hash & static_cast<uint32_t>(mask);
    DsMapBucket& bucket = buckets[b];
    node->previous = bucket.last;
    if (bucket.last) {
        bucket.last->next = node;
    } else {
        bucket.first = node;
        // Bucket 70, for example, is bit 6 of word 1.
        occupied[b >> 6] |= uint64_t{1} << (b & 63);
    }
    bucket.last = node;
    // Comes after the chain append: the index takes the node as the last of its hash, which keeps
    // both orders alike.
    index.Append(node);
    ++count;
    return node;
}

// Only takes the node out of the chain and the index; releasing its values and giving it back is
// left to the caller.
void DsMapHash::Unlink(DsMapNode* node) {
    const uint32_t b = node->hash & static_cast<uint32_t>(mask);
    DsMapBucket& bucket = buckets[b];
    if (node->previous)
        node->previous->next = node->next;
    else
        bucket.first = node->next;
    if (node->next)
        node->next->previous = node->previous;
    else
        bucket.last = node->previous;
    // A bit left set on an empty bucket would make FirstNode return null and end a walk early.
    if (!bucket.first) occupied[b >> 6] &= ~(uint64_t{1} << (b & 63));
    index.Remove(node);
    --count;
}

int32_t DsMapHash::NextOccupied(int32_t from) const {
    // NextNode asks for mask + 1 after the last bucket, which would otherwise read past the
    // bitmap.
    if (from > mask) return -1;
    const int32_t words = (mask >> 6) + 1;
    int32_t w = from >> 6;
    // Drops the bits below the start. From 70, word 1 loses bits 0 to 5; if nothing is left there
    // and word 2 has bit 3 as its lowest, the answer is 2 * 64 + 3 = 131.
    uint64_t bits = occupied[w] & (~uint64_t{0} << (from & 63));
    while (!bits) {
        if (++w == words) return -1;
        bits = occupied[w];
    }
    return (w << 6) + std::countr_zero(bits);
}

int32_t DsMapHash::PreviousOccupied(int32_t from) const {
    if (from < 0) return -1;
    int32_t w = from >> 6;
    // Drops the bits above the start: from 70 the shift is 57, which keeps bits 0 to 6 of word 1.
    // If the highest one left is bit 3, 60 zeros lead it and the result is 64 + 63 - 60 = 67.
    uint64_t bits = occupied[w] & (~uint64_t{0} >> (63 - (from & 63)));
    while (!bits) {
        if (--w < 0) return -1;
        bits = occupied[w];
    }
    return (w << 6) + 63 - std::countl_zero(bits);
}

namespace {
size_t OccupiedBytes(int32_t mask) {
    // Rounds up to whole words: 256 buckets need 4 words or 32 bytes, 65 need 2 words.
    return static_cast<size_t>((mask >> 6) + 1) * sizeof(uint64_t);
}
} // namespace

CDS_Map::CDS_Map(int buckets) {
    const int n = buckets < 1 ? kDefaultBuckets : buckets;
    hash_.buckets = static_cast<DsMapBucket*>(
        MemAllocOrDie(static_cast<size_t>(n) * sizeof(DsMapBucket), __FILE__, __LINE__, true));
    // With 6 buckets the mask is 5, and hash AND 5 gives only 0, 1, 4 or 5: some buckets stay
    // unused, but the index never leaves the array.
    hash_.mask = n - 1;
    hash_.occupied = static_cast<uint64_t*>(MemAllocOrDie(OccupiedBytes(hash_.mask), __FILE__, __LINE__, true));
    hash_.count = 0;
}

CDS_Map::~CDS_Map() {
    // Has to run before the arrays go, since it writes to both of them.
    Clear();
    MemFree(hash_.buckets);
    MemFree(hash_.occupied);
}

namespace {
// CompareValues(a, b) == 0, answered at once for two strings of one record or of the same bytes
// (the common match); anything else is left to CompareValues.
bool KeysMatch(const ScriptValue& a, const ScriptValue& b, double precision) {
    if (a.Kind() == VALUE_STRING && b.Kind() == VALUE_STRING && a.str && b.str) {
        if (a.str == b.str) return true;
        const RefString& x = *a.str;
        const RefString& y = *b.str;
        if (x.text && y.text && x.length == y.length &&
            std::memcmp(x.text, y.text, static_cast<size_t>(x.length)) == 0)
            return true;
    }
    return CompareValues(a, b, precision) == 0;
}
} // namespace

DsMapNode* CDS_Map::FindNode(const ScriptValue& key, uint32_t hash) const {
    const double precision = DS_GetPrecision();
    for (DsMapNode* node = hash_.index.First(hash); node; node = node->nextSameHash)
        if (KeysMatch(node->entry.key, key, precision)) return node;
    return nullptr;
}

DsMapEntry* CDS_Map::Find(const ScriptValue& key) const {
    DsMapNode* node = FindNode(key, DsMap_HashKey(key));
    return node ? &node->entry : nullptr;
}

bool CDS_Map::Add(const ScriptValue& key, const ScriptValue& value) {
    const uint32_t hash = DsMap_HashKey(key);
    if (FindNode(key, hash)) return false;
    hash_.Insert(hash, key, value);
    return true;
}

void CDS_Map::Set(const ScriptValue& key, const ScriptValue& value, ScriptValue* out) {
    const uint32_t hash = DsMap_HashKey(key);
    if (DsMapNode* node = FindNode(key, hash)) {
        if (out) AssignValue(*out, node->entry.value);
        // The equal hash keeps the node in its right bucket and index slot although its key is
        // overwritten.
        AssignValue(node->entry.key, key);
        AssignValue(node->entry.value, value);
        return;
    }
    if (out) AssignValue(*out, value);
    hash_.Insert(hash, key, value);
}

// Unlike Set, a present entry keeps its stored key as it was.
bool CDS_Map::Replace(const ScriptValue& key, const ScriptValue& value) {
    const uint32_t hash = DsMap_HashKey(key);
    if (DsMapNode* node = FindNode(key, hash)) {
        AssignValue(node->entry.value, value);
        return true;
    }
    hash_.Insert(hash, key, value);
    return false;
}

bool CDS_Map::AddEntry(const char* key, double real, const char* text) {
    // Both temporaries are released on return; the map keeps the copies that Insert made.
    ScopedValue keyValue(MakeString(key));
    ScopedValue value(text ? MakeString(text) : MakeReal(real));
    return Add(*keyValue, *value);
}

bool CDS_Map::Delete(const ScriptValue& key) {
    DsMapNode* node = FindNode(key, DsMap_HashKey(key));
    if (!node) return false;
    hash_.Unlink(node);
    FreeValue(node->entry.key);
    FreeValue(node->entry.value);
    // The pool's ForEach still visits nodes given back, so FreeNodes will release this entry
    // again; real 0 makes that harmless.
    node->entry = {MakeReal(0), MakeReal(0)};
    hash_.nodes.Give(node);
    return true;
}

// Releases every key and value, first destroying the nested container of each marked value when
// asked to; then every node goes at once. Nodes are visited in memory order: which container goes
// first cannot be told apart, as each is destroyed at most once.
void CDS_Map::FreeNodes(bool destroyNested) {
    hash_.nodes.ForEach([destroyNested](DsMapNode& node) {
        ScriptValue& value = node.entry.value;
        if (destroyNested && Ds_IsMarkedReal(value)) DS_DestroyNested(value);
        value.kind &= kValueKindMask;
        FreeValue(node.entry.key);
        FreeValue(value);
    });
    // Chains, bitmap and index all refer to the nodes, so each is emptied along with the pool, or
    // the next lookup or walk would follow freed memory.
    std::memset(static_cast<void*>(hash_.buckets), 0,
                static_cast<size_t>(hash_.mask + 1) * sizeof(DsMapBucket));
    std::memset(hash_.occupied, 0, OccupiedBytes(hash_.mask));
    hash_.nodes.FreeAll();
    hash_.index.Clear();
    hash_.count = 0;
}

void CDS_Map::Clear() {
    const DSLock lock;
    // Set for the whole release, so that a nested container that names this map in turn can tell
    // it is being cleared.
    clearing_ = true;
    FreeNodes(true);
    clearing_ = false;
}

void CDS_Map::Assign(const CDS_Map& other) {
    if (&other == this) return;
    // Drops the old entries without destroying the containers their marked values name, unlike
    // Clear.
    FreeNodes(false);
    // Stored hashes are reused, but buckets follow this map's own mask: hash 300 lies in bucket 44
    // of 256 but in bucket 4 of 8. Walking order can therefore differ between the two maps.
    for (const DsMapNode* node = other.FirstNode(0); node; node = other.NextNode(node))
        hash_.Insert(node->hash, node->entry.key, node->entry.value);
}

DsMapNode* CDS_Map::FirstNode(int32_t fromBucket) const {
    const int32_t b = hash_.NextOccupied(fromBucket);
    return b < 0 ? nullptr : hash_.buckets[b].first;
}

DsMapNode* CDS_Map::LastNode(int32_t fromBucket) const {
    const int32_t b = hash_.PreviousOccupied(fromBucket);
    return b < 0 ? nullptr : hash_.buckets[b].last;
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
            if (KeysMatch(key, node->entry.key, precision)) return node;
        return nullptr;
    }
    // Other keys may equal one with a different hash, such as a real within the precision, so the
    // index cannot serve and the whole map is walked.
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

// Null means either that no key matched or that the match was the last entry. Each call searches
// anew, so stepping through a map by real keys takes time quadratic in its size.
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
        // Keys are visited too, since a key can itself be an array or an object.
        visitor.Visit(node->entry.key);
        visitor.Visit(node->entry.value);
    }
}
