// The stack container: last in, first out, values stored as copies. Main thread only.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"

class IDsValueVisitor;

class CDS_Stack {
public:
    CDS_Stack() = default;
    virtual ~CDS_Stack();
    CDS_Stack(const CDS_Stack&) = delete;
    CDS_Stack& operator=(const CDS_Stack&) = delete;

    // Grows by 16 slots when full.
    void Push(const ScriptValue& value);
    // The former top, left in its slot for the caller to copy before the stack changes; null when
    // empty.
    ScriptValue* Pop();
    ScriptValue* Top() const { return count_ ? &items_[count_ - 1] : nullptr; }
    // The value at a position from the top (0 the top); null outside the stack.
    ScriptValue* FromTop(int position) const {
        return position >= 0 && position < count_ ? &items_[count_ - 1 - position] : nullptr;
    }
    int Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    int Capacity() const { return capacity_; }
    // Releases every slot, popped ones too, and frees the storage.
    void Clear();
    // Null clears; assigning a stack to itself changes nothing.
    void Assign(const CDS_Stack* other);
    // Header 102, count, then the values from the bottom.
    char* WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);
    void Mark(IDsValueVisitor& visitor) const;

private:
    int32_t count_ = 0;
    int32_t capacity_ = 0;
    ScriptValue* items_ = nullptr;
};
