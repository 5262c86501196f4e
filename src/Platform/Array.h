// The growable arrays of the engine, all resized with MemRealloc:
//   cARRAY_CLASS<T>              owned objects: emptying or shortening it deletes the objects it drops;
//   cARRAY_CLASS<T, FreeSlots>   free-slot array: reuses null slots below its used count, owns nothing;
//   cARRAY_CLASS_NO_DELETE<T>    pointers it does not own;
//   cARRAY_STRUCTURE<R>          plain records, held by value;
//   cARRAY_MEMORY<T>             blocks that are either owned memory-manager blocks or pointers into
//                                loaded data; emptying it frees the owned ones (MemIsOwned).
// Slots that come into use (by growing) are always zero, even where the block was longer before: a
// block never shrinks, and old contents must not come back. None of them locks.
#pragma once

#include <cassert>
#include <cstring>
#include <type_traits>

#include "Platform/MemoryManager.h"

namespace array_detail {

// Length and items, the storage every array shares.
template <typename E>
class Storage {
    static_assert(std::is_trivially_copyable_v<E>, "elements are moved as bytes");

public:
    Storage() = default;
    ~Storage() { MemFree(items_); }
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    int GetLength() const { return length_; }
    // Unchecked.
    E& Get(int index) const {
        assert(index >= 0 && index < length_);
        return items_[index];
    }
    E* Data() const { return items_; }
    // Unchecked; stores without disposing of what the slot held.
    void Set(int index, const E& element) { Get(index) = element; }

protected:
    // 0 frees the items; any other length reallocates, and the slots from the old length up are zero.
    void Resize(int length) {
        assert(length >= 0);
        if (length == 0) {
            MemFree(items_);
            items_ = nullptr;
        } else {
            items_ = static_cast<E*>(
                MemReallocOrDie(items_, static_cast<size_t>(length) * sizeof(E), __FILE__, __LINE__));
            if (length > length_)
                std::memset(static_cast<void*>(items_ + length_), 0, (length - length_) * sizeof(E));
        }
        length_ = length;
    }

    E* items_ = nullptr;
    int length_ = 0;
};

} // namespace array_detail

// Marks the free-slot shape of cARRAY_CLASS.
struct FreeSlots {};

template <typename T, typename Shape = void>
class cARRAY_CLASS : public array_detail::Storage<T*> {
public:
    cARRAY_CLASS() = default;
    ~cARRAY_CLASS() { SetLength(0); }

    // No change at the same length; the elements of the slots that fall away are deleted.
    void SetLength(int length) {
        if (length == this->length_) return;
        for (int i = length; i < this->length_; ++i)
            DeleteAt(i);
        this->Resize(length);
    }
    // Deletes the element of a slot and empties the slot.
    void DeleteAt(int index) {
        MemDelete(this->Get(index));
        this->Get(index) = nullptr;
    }
};

template <typename T>
class cARRAY_CLASS_NO_DELETE : public array_detail::Storage<T*> {
public:
    void SetLength(int length) {
        if (length != this->length_) this->Resize(length);
    }
};

template <typename T>
class cARRAY_CLASS<T, FreeSlots> : public array_detail::Storage<T*> {
public:
    // Starts with `length` null slots and grows by `growStep` slots at a time.
    explicit cARRAY_CLASS(int growStep, int length = 0) : growStep_(growStep > 0 ? growStep : 1) {
        if (length) this->Resize(length);
    }

    // 0 frees the slots and zeroes the length and the used count; a shorter length also shortens the
    // used count, so no slot beyond the length is ever used.
    void SetLength(int length) {
        if (length == this->length_) return;
        this->Resize(length);
        if (count_ > length) count_ = length;
    }

    // The first null slot below the used count takes the element, else the slot at the used count,
    // growing by the grow step when every slot is used. Returns the slot.
    int AddToFreeSlot(T* element) {
        for (int i = 0; i < count_; ++i) {
            if (this->items_[i]) continue;
            this->items_[i] = element;
            return i;
        }
        if (count_ == this->length_) this->Resize(this->length_ + growStep_);
        this->items_[count_] = element;
        return count_++;
    }

    // Stores at any index, growing by whole grow steps to reach it; the used count covers it.
    void Set(int index, T* element) {
        assert(index >= 0);
        if (index >= this->length_) this->Resize((index / growStep_ + 1) * growStep_);
        this->items_[index] = element;
        if (count_ <= index) count_ = index + 1;
    }

    // The highest used slot + 1.
    int Count() const { return count_; }
    int GrowStep() const { return growStep_; }

private:
    int count_ = 0;
    int growStep_;
};

template <typename R>
class cARRAY_STRUCTURE : public array_detail::Storage<R> {
public:
    void SetLength(int length) {
        if (length != this->length_) this->Resize(length);
    }
};

template <typename T = char>
class cARRAY_MEMORY : public array_detail::Storage<T*> {
public:
    ~cARRAY_MEMORY() { SetLength(0); }

    // The owned blocks of the slots that fall away are freed; pointers into loaded data are left.
    void SetLength(int length) {
        if (length == this->length_) return;
        for (int i = length; i < this->length_; ++i) {
            T*& slot = this->Get(i);
            if (MemIsOwned(slot)) MemFree(slot);
            slot = nullptr;
        }
        this->Resize(length);
    }
};
