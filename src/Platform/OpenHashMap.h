// The open-addressing hash map with robin-hood displacement. Capacity is a power of two; the map
// doubles when an insertion finds more entries than 0.6 of the capacity. An entry's hash is the
// key's 31-bit hash (0 marks an empty entry); a lookup compares the key itself after the hash, so
// keys whose hashes collide stay apart. Entries come from the memory manager. The map does not lock.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "Files/Base/StringHash.h"
#include "Files/Base/StringHelpers.h"
#include "Platform/MemoryManager.h"

// How a key is hashed and compared. Int keys hash to key + 1 (so the key -1, and 0x7FFFFFFF, hash to
// 0 and cannot be stored: the maps are used with keys from 0 up).
template <typename K>
struct OpenHashKey;

template <>
struct OpenHashKey<int32_t> {
    static uint32_t Hash(int32_t key) { return AddOne(key) & 0x7FFFFFFFu; }
    static bool Equal(int32_t a, int32_t b) { return a == b; }
};

// Text keys: the runtime's text hash, compared by content. A text whose 31-bit hash is 0 takes 1, so
// that every text can be stored.
template <>
struct OpenHashKey<const char*> {
    static uint32_t Hash(const char* key) {
        const uint32_t hash = StringHash(key) & 0x7FFFFFFFu;
        return hash ? hash : 1;
    }
    static bool Equal(const char* a, const char* b) { return TextEquals(a, b); }
};

enum class OpenHashInsert {
    Added,    // a new entry
    Replaced, // the key was there: its value changed and the stored key stayed
    Refused,  // the key cannot be stored (its hash is 0)
};

template <typename K, typename V, typename Traits = OpenHashKey<K>>
class OpenHashMap {
    static_assert(std::is_trivially_copyable_v<K> && std::is_trivially_copyable_v<V>,
                  "entries are moved as bytes and start zeroed");

public:
    struct Entry {
        K key;
        uint32_t hash; // 0: empty
        V value;
    };

    // The capacity is a power of two.
    explicit OpenHashMap(uint32_t capacity) { Init(capacity); }
    // A copy of another map: its capacity and its entries in the same places.
    struct CopyOf {
        const OpenHashMap& source;
    };
    explicit OpenHashMap(CopyOf copy) {
        Init(copy.source.capacity_, false); // every entry is written by the copy
        std::memcpy(static_cast<void*>(entries_), copy.source.entries_, capacity_ * sizeof(Entry));
        count_ = copy.source.count_;
    }
    ~OpenHashMap() { MemFree(entries_); }
    OpenHashMap(const OpenHashMap&) = delete;
    OpenHashMap& operator=(const OpenHashMap&) = delete;

    // Drops every entry and starts again empty at the given capacity.
    void Reset(uint32_t capacity) {
        MemFree(entries_);
        Init(capacity);
    }

    // Whether an index holds an entry, and that entry's value.
    bool OccupiedAt(uint32_t index) const { return Occupied(entries_[index]); }
    V& ValueAtIndex(uint32_t index) { return entries_[index].value; }

    OpenHashInsert Insert(K key, V value) {
        const uint32_t hash = Traits::Hash(key);
        if (!hash) return OpenHashInsert::Refused;
        if (threshold_ < count_) Grow(); // checked before the new key counts, even for a present key
        return Place(Entry{key, hash, value});
    }

    // The entry index of the key, or -1.
    int FindIndex(K key) const {
        const uint32_t hash = Traits::Hash(key);
        if (!hash) return -1;
        uint32_t position = hash & mask_;
        for (uint32_t distance = 0;; position = (position + 1) & mask_, ++distance) {
            const Entry& entry = entries_[position];
            if (!entry.hash) return -1;
            if (entry.hash == hash && Traits::Equal(entry.key, key)) return static_cast<int>(position);
            if (distance > DistanceAt(position)) return -1;
        }
    }

    // The address of the key's value, or null.
    V* FindValue(K key) {
        const int index = FindIndex(key);
        return index < 0 ? nullptr : &entries_[index].value;
    }
    const V* FindValue(K key) const { return const_cast<OpenHashMap*>(this)->FindValue(key); }

    // Removes the key's entry, moving the entries after it back to keep every probe chain whole.
    bool Remove(K key) {
        const int index = FindIndex(key);
        if (index < 0) return false;
        uint32_t hole = static_cast<uint32_t>(index);
        for (uint32_t next = (hole + 1) & mask_; entries_[next].hash && DistanceAt(next) > 0;
             hole = next, next = (next + 1) & mask_)
            entries_[hole] = entries_[next];
        entries_[hole] = Entry{};
        --count_;
        return true;
    }

    // The next occupied entry at or after index in array order: stores its key, moves index one past
    // it and returns the address of its value; null once index has passed the last entry.
    V* Next(int& index, K* key) {
        while (index >= 0 && static_cast<uint32_t>(index) < capacity_) {
            Entry& entry = entries_[index++];
            if (Occupied(entry)) {
                if (key) *key = entry.key;
                return &entry.value;
            }
        }
        return nullptr;
    }

    // The n-th occupied entry in array order (n from 0), or null.
    V* EntryAt(int n, K* key) {
        int index = 0;
        for (V* value = Next(index, key); value; value = Next(index, key))
            if (n-- == 0) return value;
        return nullptr;
    }

    // Doubles the capacity, re-inserting the entries in array order.
    void Grow() {
        Entry* old = entries_;
        const uint32_t oldCapacity = capacity_;
        Init(oldCapacity * 2);
        for (uint32_t i = 0; i < oldCapacity; ++i)
            if (Occupied(old[i])) Place(old[i]);
        MemFree(old);
    }

    int Count() const { return count_; }
    uint32_t Capacity() const { return capacity_; }
    int Threshold() const { return threshold_; }
    const Entry& EntryAtIndex(uint32_t index) const { return entries_[index]; }

    // capacity x the single-precision 0.6, in double precision, truncated.
    static int ThresholdFor(uint32_t capacity) {
        return static_cast<int>(static_cast<double>(capacity) * static_cast<double>(0.6f));
    }

private:
    // Robin hood: the carried entry takes the place of any entry that sits closer to its own home
    // position, or at the same home with a larger hash, and that entry is carried on. Entries of one
    // home stay in hash order, so the layout (and the order Next lists) depends on the keys alone,
    // not on the order they came in.
    OpenHashInsert Place(Entry carried) {
        ++count_;
        uint32_t position = carried.hash & mask_;
        for (uint32_t distance = 0; entries_[position].hash; position = (position + 1) & mask_, ++distance) {
            Entry& entry = entries_[position];
            const uint32_t own = DistanceAt(position);
            if (own == distance && entry.hash == carried.hash && Traits::Equal(entry.key, carried.key)) {
                entry.value = carried.value;
                --count_;
                return OpenHashInsert::Replaced;
            }
            if (own < distance || (own == distance && carried.hash < entry.hash)) {
                std::swap(carried, entry);
                distance = own;
            }
        }
        entries_[position] = carried;
        return OpenHashInsert::Added;
    }

    static bool Occupied(const Entry& entry) { return entry.hash != 0 && (entry.hash & 0x80000000u) == 0; }

    // How far the entry at position sits from the position its hash asks for.
    uint32_t DistanceAt(uint32_t position) const {
        return (capacity_ + position - (entries_[position].hash & mask_)) & mask_;
    }

    void Init(uint32_t capacity, bool clear = true) {
        assert(capacity && (capacity & (capacity - 1)) == 0);
        const size_t bytes = capacity * sizeof(Entry);
        entries_ = static_cast<Entry*>(clear ? MemAllocOrDie(bytes, __FILE__, __LINE__, true)
                                             : MemAllocUnfilledOrDie(bytes, __FILE__, __LINE__));
        capacity_ = capacity;
        count_ = 0;
        mask_ = capacity - 1;
        threshold_ = ThresholdFor(capacity);
    }

    uint32_t capacity_ = 0;
    int count_ = 0;
    uint32_t mask_ = 0;
    int threshold_ = 0;
    Entry* entries_ = nullptr;
};
