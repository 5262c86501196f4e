// The chained hash map with int keys: a power-of-two bucket array, each bucket a doubly linked chain
// of nodes in insertion order. Duplicate keys are allowed; lookups find the first. Nodes and the
// bucket array come from the memory manager. The map does not lock.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Platform/IteratorTypes.h"
#include "Platform/MemoryManager.h"

// What Clear and Delete do with the values they drop. The map never owns its values by itself: the
// caller says, per call, how they are disposed of.
enum class HashClear {
    Keep = 0,    // left alone
    Delete = 1,  // destroyed through their (virtual) destructor and freed; null values are skipped
    Free = 2,    // freed with MemFree, no destructor
    Destroy = 3, // destructor run, then freed with MemFree
};

template <typename T>
class Hash {
public:
    struct Node {
        Node* prev;
        Node* next;
        int32_t key;
        T* value;
    };
    struct Bucket {
        Node* head;
        Node* tail;
    };

    // The bucket count is a power of two.
    explicit Hash(uint32_t bucketCount) : mask_(bucketCount - 1) {
        assert(bucketCount && (bucketCount & (bucketCount - 1)) == 0);
        buckets_ =
            static_cast<Bucket*>(MemAllocOrDie(bucketCount * sizeof(Bucket), __FILE__, __LINE__, true));
    }
    // Frees the nodes and the buckets; the values are the owner's (Clear them first to dispose of them).
    ~Hash() {
        Clear(HashClear::Keep);
        MemFree(buckets_);
    }
    Hash(const Hash&) = delete;
    Hash& operator=(const Hash&) = delete;

    // Appends at the tail of the key's bucket.
    void Insert(int32_t key, T* value) {
        Bucket& bucket = BucketOf(key);
        Node* node = MemNew<Node>(Node{bucket.tail, nullptr, key, value});
        (bucket.tail ? bucket.tail->next : bucket.head) = node;
        bucket.tail = node;
        ++count_;
    }

    // The value of the first node with the key, or null.
    T* Find(int32_t key) const {
        const Node* node = FindNode(key);
        return node ? node->value : nullptr;
    }

    // Unlinks and frees the first node with the key, disposing of its value by mode.
    bool Delete(int32_t key, HashClear mode = HashClear::Keep) {
        Node* node = FindNode(key);
        if (!node) return false;
        Unlink(key, node);
        Drop(node, mode);
        return true;
    }

    // Unlinks and frees the node that holds this value under the key (the value is kept), where
    // several values share the key.
    bool DeleteValue(int32_t key, const T* value) {
        for (Node* node = BucketOf(key).head; node; node = node->next)
            if (node->key == key && node->value == value) {
                Unlink(key, node);
                Drop(node, HashClear::Keep);
                return true;
            }
        return false;
    }

    // Empties every bucket, from the last to the first, disposing of each value by mode.
    void Clear(HashClear mode) {
        for (uint32_t i = mask_ + 1; i-- > 0;) {
            Node* node = buckets_[i].head;
            buckets_[i] = Bucket{nullptr, nullptr};
            while (node) {
                Node* next = node->next;
                Drop(node, mode);
                node = next;
            }
        }
    }

    int Count() const { return count_; }
    uint32_t Mask() const { return mask_; }
    const Bucket& BucketAt(uint32_t index) const { return buckets_[index]; }

    class Iterator;
    Iterator begin() const;
    Iterator end() const;

private:
    Bucket& BucketOf(int32_t key) const { return buckets_[static_cast<uint32_t>(key) & mask_]; }

    void Unlink(int32_t key, Node* node) {
        Bucket& bucket = BucketOf(key);
        (node->prev ? node->prev->next : bucket.head) = node->next;
        (node->next ? node->next->prev : bucket.tail) = node->prev;
    }

    Node* FindNode(int32_t key) const {
        for (Node* node = BucketOf(key).head; node; node = node->next)
            if (node->key == key) return node;
        return nullptr;
    }

    void Drop(Node* node, HashClear mode) {
        Dispose(node->value, mode);
        MemFree(node);
        --count_;
    }

    static void Dispose(T* value, HashClear mode) {
        if (!value || mode == HashClear::Keep) return;
        if constexpr (std::is_void_v<T>) {
            assert(mode == HashClear::Free); // a void value has no destructor to run
            MemFree(value);
        } else if (mode == HashClear::Free) {
            MemFree(const_cast<void*>(static_cast<const volatile void*>(value)));
        } else {
            MemDelete(value); // Delete and Destroy: destructor, then MemFree
        }
    }

    Bucket* buckets_;
    uint32_t mask_;
    int count_ = 0;
};

// Walks a Hash in bucket order and, within a bucket, chain order. Begin (construction) seeks the
// first node; Next moves on and returns the new node's value; past the last node the bucket index
// is -1 and node and value are null. The map must not change during the walk, except through
// Delete of a node the walk has already passed.
template <typename T>
class HashIterator {
public:
    using Node = typename Hash<T>::Node;

    explicit HashIterator(const Hash<T>& map) : map_(&map) { Seek(); }
    HashIterator(const Hash<T>& map, std::nullptr_t) : map_(&map), index_(-1) {} // already past the end

    T* Next() {
        if (!node_) return nullptr;
        node_ = node_->next;
        if (!node_) {
            ++index_;
            Seek();
        }
        return Value();
    }

    Node* Current() const { return node_; }
    T* Value() const { return node_ ? node_->value : nullptr; }
    int32_t Key() const { return node_->key; }
    int BucketIndex() const { return index_; }

private:
    // Moves to the head of the first non-empty bucket at or after the bucket index.
    void Seek() {
        for (; index_ <= static_cast<int>(map_->Mask()); ++index_) {
            node_ = map_->BucketAt(static_cast<uint32_t>(index_)).head;
            if (node_) return;
        }
        index_ = -1;
        node_ = nullptr;
    }

    const Hash<T>* map_;
    int index_ = 0;
    Node* node_ = nullptr;
};

// Range-for over the values, in the iterator's order.
template <typename T>
class Hash<T>::Iterator : public PointerIteratorTypes<T> {
public:
    explicit Iterator(HashIterator<T> walk) : walk_(walk) {}
    T* operator*() const { return walk_.Value(); }
    Iterator& operator++() {
        walk_.Next();
        return *this;
    }
    Iterator operator++(int) {
        Iterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const Iterator& other) const { return walk_.Current() == other.walk_.Current(); }

private:
    HashIterator<T> walk_;
};

template <typename T>
typename Hash<T>::Iterator Hash<T>::begin() const {
    return Iterator(HashIterator<T>(*this));
}

template <typename T>
typename Hash<T>::Iterator Hash<T>::end() const {
    return Iterator(HashIterator<T>(*this, nullptr));
}
