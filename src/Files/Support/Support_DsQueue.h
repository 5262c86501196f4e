// The queue container: first in, first out, values stored as copies. The live values are at head
// to tail - 1; slots below the head keep values already taken out until they are overwritten, and
// the text form writes every slot. Main thread only (the runner's script-callback queue is used
// under its owner's lock).
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"

class IDsValueVisitor;

class CDS_Queue {
public:
    CDS_Queue() = default;
    virtual ~CDS_Queue();
    CDS_Queue(const CDS_Queue&) = delete;
    CDS_Queue& operator=(const CDS_Queue&) = delete;

    // Grows by 16 slots when the tail reaches the capacity.
    void Enqueue(const ScriptValue& value);
    // The oldest value, left in its slot for the caller to copy before the queue changes; null when
    // empty. Once the head passes both 16 and half the tail, the live values move to the front.
    ScriptValue* Dequeue();
    // The live values in place, oldest first (Size() of them), for a caller that owns the queue
    // while it reads them; Release then empties it, its storage kept.
    ScriptValue* Live() const { return items_ + head_; }
    void Release();
    ScriptValue* Head() const { return head_ < tail_ ? &items_[head_] : nullptr; }
    ScriptValue* Tail() const { return head_ < tail_ ? &items_[tail_ - 1] : nullptr; }
    // The value at a position from the head (0 the head); null outside the queue.
    ScriptValue* FromHead(int position) const {
        return position >= 0 && position < Size() ? &items_[head_ + position] : nullptr;
    }
    int Size() const { return tail_ - head_; }
    bool Empty() const { return tail_ == head_; }
    int HeadPosition() const { return head_; }
    int TailPosition() const { return tail_; }
    int Capacity() const { return capacity_; }
    // Every slot released; the storage is kept for the next growth.
    void Clear();
    // Null clears; assigning a queue to itself changes nothing.
    void Assign(const CDS_Queue* other);
    // Header 202, tail, head, capacity, then every slot.
    char* WriteToString() const;
    // Tail, head and capacity read back as they were; numbers that do not fit together (negative, a
    // head past the tail, a tail past the capacity, more slots than the text holds) read as an
    // empty queue.
    bool ReadFromString(const char* text, bool legacy);
    void Mark(IDsValueVisitor& visitor) const;

private:
    int32_t tail_ = 0;
    int32_t head_ = 0;
    int32_t capacity_ = 0;
    ScriptValue* items_ = nullptr;
};
