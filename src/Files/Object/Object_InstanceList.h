// An object's list of its own instances, in order of entry, linked through each instance's object
// links (an instance stands in at most one such list), so that a walk over it reads only the
// instances. The list does not own its instances.
#pragma once

#include <cassert>

#include "Files/Code/Code_Instance.h"
#include "Platform/IteratorTypes.h"

class ObjectInstanceList {
public:
    ObjectInstanceList() = default;
    ~ObjectInstanceList() { Clear(); }
    ObjectInstanceList(const ObjectInstanceList&) = delete;
    ObjectInstanceList& operator=(const ObjectInstanceList&) = delete;

    // Links the instance in at the tail; one already in this list moves there. An instance stands in
    // one object's own list at most: another list's links would be overwritten.
    void Append(CInstance* instance) {
        assert(!instance->objectList || instance->objectList == this);
        if (instance->objectList == this) Unlink(instance);
        instance->objectPrev = tail_;
        instance->objectNext = nullptr;
        instance->objectList = this;
        (tail_ ? tail_->objectNext : head_) = instance;
        tail_ = instance;
        ++count_;
    }

    // Unlinks the instance when this list holds it; false when it does not.
    bool Remove(CInstance* instance) {
        if (instance->objectList != this) return false;
        Unlink(instance);
        return true;
    }

    // Unlinks every instance; the instances stay.
    void Clear() {
        for (CInstance* instance = head_; instance;) {
            CInstance* next = instance->objectNext;
            Forget(instance);
            instance = next;
        }
        head_ = tail_ = nullptr;
        count_ = 0;
    }

    CInstance* First() const { return head_; }
    CInstance* Last() const { return tail_; }
    int Count() const { return count_; }

    class Iterator : public PointerIteratorTypes<CInstance> {
    public:
        explicit Iterator(CInstance* instance) : instance_(instance) {}
        CInstance* operator*() const { return instance_; }
        Iterator& operator++() {
            instance_ = instance_->objectNext;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return instance_ == other.instance_; }

    private:
        CInstance* instance_;
    };
    Iterator begin() const { return Iterator(head_); }
    Iterator end() const { return Iterator(nullptr); }

private:
    void Unlink(CInstance* instance) {
        (instance->objectPrev ? instance->objectPrev->objectNext : head_) = instance->objectNext;
        (instance->objectNext ? instance->objectNext->objectPrev : tail_) = instance->objectPrev;
        Forget(instance);
        --count_;
    }
    static void Forget(CInstance* instance) {
        instance->objectNext = instance->objectPrev = nullptr;
        instance->objectList = nullptr;
    }

    CInstance* head_ = nullptr;
    CInstance* tail_ = nullptr;
    int count_ = 0;
};
