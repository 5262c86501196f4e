// The map container: entries of a key and a value (both script values, stored as copies) in a
// chained hash table with a fixed number of buckets. A key's hash is the runner's CRC-32 of its
// text or of its number's 8 bytes, and its bucket is hash AND mask; walking the map goes bucket by
// bucket, oldest entry first within one. Keys match when their hashes are equal and CompareValues
// (DS precision) gives 0. A value marked as a nested list or map names a container the map owns.
//
// Beside the chains an index from the full hash to the nodes with that hash (in chain order) finds a
// key without walking its whole bucket; it never changes which entry is found.
#pragma once

#include <cstdint>
#include <type_traits>

#include "Files/Code/Code_Value.h"

class IDsValueVisitor;

struct DsMapEntry {
    ScriptValue key;
    ScriptValue value;
};

struct DsMapNode {
    DsMapNode* previous;
    DsMapNode* next;
    DsMapNode* previousSameHash; // the nodes of one hash, in chain order
    DsMapNode* nextSameHash;
    uint32_t hash;
    DsMapEntry entry;
};

struct DsMapBucket {
    DsMapNode* first;
    DsMapNode* last;
};

// Hash to the first and last node of that hash: open addressing with linear probing.
class DsMapHashIndex {
public:
    DsMapHashIndex() = default;
    ~DsMapHashIndex();
    DsMapHashIndex(const DsMapHashIndex&) = delete;
    DsMapHashIndex& operator=(const DsMapHashIndex&) = delete;

    // The first node of the hash in chain order, null for none.
    DsMapNode* First(uint32_t hash) const;
    // Links a node that was appended to its chain (so it is the last of its hash).
    void Append(DsMapNode* node);
    void Remove(DsMapNode* node);
    void Clear();

private:
    struct Slot {
        uint32_t hash;
        DsMapNode* first; // null: an empty slot
        DsMapNode* last;
    };
    Slot* Find(uint32_t hash) const;
    void Grow();

    Slot* slots_ = nullptr;
    uint32_t mask_ = 0; // slot count - 1
    uint32_t used_ = 0;
};

// The map's nodes, made in blocks of growing size from the memory manager, so that the nodes of one
// map lie together; a deleted node is kept for the next insertion, and all go when the map does.
class DsMapNodePool {
public:
    DsMapNodePool() = default;
    ~DsMapNodePool() { FreeAll(); }
    DsMapNodePool(const DsMapNodePool&) = delete;
    DsMapNodePool& operator=(const DsMapNodePool&) = delete;

    // A zero-filled node.
    DsMapNode* Take();
    // The node's key and value must hold nothing any more.
    void Give(DsMapNode* node);
    // Every node ever taken, given back ones too (holding real 0), in memory order.
    template <typename Visit>
    void ForEach(Visit visit) {
        for (Block* block = blocks_; block; block = block->previous) {
            const int32_t taken = block == blocks_ ? used_ : block->size;
            for (int32_t i = 0; i < taken; ++i)
                visit(block->nodes[i]);
        }
    }
    void FreeAll();

private:
    struct Block {
        Block* previous;
        int32_t size;
        DsMapNode nodes[1]; // size of them
    };
    Block* blocks_ = nullptr;
    DsMapNode* free_ = nullptr;
    int32_t nextSize_ = 16;
    int32_t used_ = 0; // nodes taken from the newest block
};

struct DsMapHash {
    DsMapBucket* buckets;
    uint64_t* occupied; // one bit per bucket that holds a node: a walk steps over empty ones at once
    int32_t mask;
    int32_t count;
    DsMapHashIndex index;
    DsMapNodePool nodes;

    // Appends a new node with copies of the key and the value at the end of bucket hash AND mask.
    DsMapNode* Insert(uint32_t hash, const ScriptValue& key, const ScriptValue& value);
    void Unlink(DsMapNode* node);
    // The first bucket from `from` up (or down) that holds a node; -1 for none.
    int32_t NextOccupied(int32_t from) const;
    int32_t PreviousOccupied(int32_t from) const;
};

// The key hash: CRC-32 of a string's text (a missing text as the null text), of a real's 8 bytes or
// of the payload of the pointer kinds; 0 for undefined and unset; any other kind through
// ValueToReal, so an int32, int64 or bool key is the key of the same real.
uint32_t DsMap_HashKey(const ScriptValue& key);

class CDS_Map {
public:
    static constexpr int kDefaultBuckets = 256;

    CDS_Map() : CDS_Map(kDefaultBuckets) {}
    // Below 1: 256 buckets. A count that is not a power of two keeps mask = count - 1.
    explicit CDS_Map(int buckets);
    ~CDS_Map();
    CDS_Map(const CDS_Map&) = delete;
    CDS_Map& operator=(const CDS_Map&) = delete;

    int Size() const { return hash_.count; }
    bool Empty() const { return hash_.count == 0; }
    int Mask() const { return hash_.mask; }
    DsMapEntry* Find(const ScriptValue& key) const;
    bool Exists(const ScriptValue& key) const { return Find(key) != nullptr; }
    // Unless the key is present; true when added.
    bool Add(const ScriptValue& key, const ScriptValue& value);
    // Adds or replaces (the stored key takes the given key's kind); out, when given, receives a copy
    // of the value there before, or of the new value for a new key.
    void Set(const ScriptValue& key, const ScriptValue& value, ScriptValue* out);
    // Replaces the value of a present key (true), else adds (false).
    bool Replace(const ScriptValue& key, const ScriptValue& value);
    // Add of a string key and a string value (when text is not null) or the real.
    bool AddEntry(const char* key, double real, const char* text);
    // The nested container of a marked value is kept.
    bool Delete(const ScriptValue& key);
    // Under DsMutex: releases every entry, destroying the nested containers of marked values.
    void Clear();
    // A shallow copy of the other's entries; assigning a map to itself changes nothing.
    void Assign(const CDS_Map& other);

    // The keys in walking order; null at the ends. FindNext and FindPrevious look for the first entry
    // whose key compares equal within the DS precision, and answer its neighbour.
    // Every entry in walking order (bucket by bucket, oldest first within one); a visit that answers
    // a bool ends the walk with false.
    template <typename Visit>
    void ForEachEntry(Visit visit) const {
        for (DsMapNode* node = FirstNode(0); node; node = NextNode(node)) {
            if constexpr (std::is_same_v<std::invoke_result_t<Visit, DsMapEntry&>, bool>) {
                if (!visit(node->entry)) return;
            } else {
                visit(node->entry);
            }
        }
    }
    const ScriptValue* FindFirst() const;
    const ScriptValue* FindLast() const;
    const ScriptValue* FindNext(const ScriptValue& key) const;
    const ScriptValue* FindPrevious(const ScriptValue& key) const;

    // Header 402, count, then key and value of every entry.
    char* WriteToString() const;
    // Clears first, then reads the hex form (headers 401 and 402) or the legacy "F:K:V," text; the
    // legacy flag is not used.
    bool ReadFromString(const char* text, bool legacy);
    void Mark(IDsValueVisitor& visitor) const;

    bool Clearing() const { return clearing_; }

private:
    // Reads the legacy text's entries (inserted without looking for an equal key).
    void ReadLegacyText(const char* text);
    DsMapNode* FindNode(const ScriptValue& key, uint32_t hash) const;
    DsMapNode* FirstMatch(const ScriptValue& key) const;
    DsMapNode* NextNode(const DsMapNode* node) const;
    DsMapNode* PreviousNode(const DsMapNode* node) const;
    DsMapNode* FirstNode(int32_t fromBucket) const;
    DsMapNode* LastNode(int32_t fromBucket) const;
    void FreeNodes(bool destroyNested);

    DsMapHash hash_;
    bool clearing_ = false;
};
