// The pointer vector PtrArray and the node list SLinkedList. Both hold pointers they do not own;
// their own storage comes from the memory manager. Neither locks.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "Platform/IteratorTypes.h"
#include "Platform/MemoryManager.h"

template <typename T>
class PtrArray {
public:
    // The first item array: `capacity` null items.
    explicit PtrArray(int capacity = 32) : capacity_(capacity) {
        assert(capacity >= 0);
        if (capacity_) items_ = AllocItems(nullptr, capacity_);
    }
    ~PtrArray() { Free(); }
    PtrArray(const PtrArray&) = delete;
    PtrArray& operator=(const PtrArray&) = delete;

    // Appends, doubling the capacity when it is full. Returns the index.
    int Push(T* item) {
        GrowWhenFull();
        items_[count_] = item;
        return count_++;
    }

    // The index of an equal pointer already held, else appends it. Grows first, as Push does, even
    // when the pointer is found.
    int AddUnique(T* item) {
        GrowWhenFull();
        for (int i = 0; i < count_; ++i)
            if (items_[i] == item) return i;
        items_[count_] = item;
        return count_++;
    }

    // Null outside [0, count).
    T* At(int index) const { return index >= 0 && index < count_ ? items_[index] : nullptr; }
    T*& operator[](int index) {
        assert(index >= 0 && index < count_);
        return items_[index];
    }

    // Forgets the items; the storage stays.
    void Clear() { count_ = 0; }
    // Frees the storage and zeroes all three fields.
    void Free() {
        MemFree(items_);
        items_ = nullptr;
        capacity_ = 0;
        count_ = 0;
    }

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    T** begin() const { return items_; }
    T** end() const { return items_ + count_; }

private:
    static T** AllocItems(T** items, int capacity) {
        return static_cast<T**>(
            MemReallocOrDie(items, static_cast<size_t>(capacity) * sizeof(T*), "Platform/List", __LINE__));
    }

    void GrowWhenFull() {
        if (count_ < capacity_) return;
        capacity_ = std::max(1, capacity_ * 2); // an emptied array starts again at one item
        items_ = AllocItems(items_, capacity_);
    }

    T** items_ = nullptr;
    int capacity_;
    int count_ = 0;
};

// A doubly linked list of pointers, one node per item, in order of entry.
template <typename T>
class SLinkedList {
public:
    struct Node {
        Node* prev;
        Node* next;
        T* item;
    };

    SLinkedList() = default;
    ~SLinkedList() { Clear(); }
    SLinkedList(const SLinkedList&) = delete;
    SLinkedList& operator=(const SLinkedList&) = delete;

    Node* Append(T* item) {
        Node* node = MemNew<Node>(Node{tail_, nullptr, item});
        (tail_ ? tail_->next : head_) = node;
        tail_ = node;
        ++count_;
        return node;
    }

    // Unlinks and frees the first node that holds the item.
    bool Remove(T* item) {
        for (Node* node = head_; node; node = node->next) {
            if (node->item != item) continue;
            Unlink(node);
            return true;
        }
        return false;
    }

    // Unlinks and frees a node of this list.
    void Unlink(Node* node) {
        (node->prev ? node->prev->next : head_) = node->next;
        (node->next ? node->next->prev : tail_) = node->prev;
        MemDelete(node);
        --count_;
    }

    // Frees every node; the items stay.
    void Clear() {
        for (Node* node = head_; node;) {
            Node* next = node->next;
            MemDelete(node);
            node = next;
        }
        head_ = tail_ = nullptr;
        count_ = 0;
    }

    Node* First() const { return head_; }
    Node* Last() const { return tail_; }
    int Count() const { return count_; }

    class Iterator : public PointerIteratorTypes<T> {
    public:
        explicit Iterator(Node* node) : node_(node) {}
        T* operator*() const { return node_->item; }
        Iterator& operator++() {
            node_ = node_->next;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return node_ == other.node_; }

    private:
        Node* node_;
    };
    Iterator begin() const { return Iterator(head_); }
    Iterator end() const { return Iterator(nullptr); }

private:
    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    int count_ = 0;
};
