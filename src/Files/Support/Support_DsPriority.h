// The priority queue: entries of a value and a priority (both script values, stored as copies) in
// two parallel arrays in arrival order. The minimum and maximum are found by a scan under
// CompareValues (DS precision) in which the lowest position wins ties; removing an entry moves the
// last one into its place. Main thread only.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"

class IDsValueVisitor;

class CDS_Priority {
public:
    CDS_Priority() = default;
    virtual ~CDS_Priority();
    CDS_Priority(const CDS_Priority&) = delete;
    CDS_Priority& operator=(const CDS_Priority&) = delete;

    int Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // Both arrays grow by 16 slots when full.
    void Add(const ScriptValue& value, const ScriptValue& priority);
    // The first entry whose value compares equal: its priority replaced; nothing when none.
    void ChangePriority(const ScriptValue& value, const ScriptValue& priority);
    const ScriptValue* FindPriority(const ScriptValue& value) const;
    void DeleteValue(const ScriptValue& value);
    const ScriptValue* FindMin() const;
    const ScriptValue* FindMax() const;
    // Out becomes real 0, then a copy of the chosen value, whose entry is removed.
    void DeleteMin(ScriptValue& out);
    void DeleteMax(ScriptValue& out);
    void Clear();
    // Null clears; assigning a queue to itself changes nothing.
    void Assign(const CDS_Priority* other);
    // Header 502, count, the priorities, then the values.
    char* WriteToString() const;
    bool ReadFromString(const char* text, bool legacy);
    void Mark(IDsValueVisitor& visitor) const;

    ScriptValue* ValueAt(int position) const {
        return position >= 0 && position < count_ ? &values_[position] : nullptr;
    }
    const ScriptValue* PriorityAt(int position) const {
        return position >= 0 && position < count_ ? &priorities_[position] : nullptr;
    }

private:
    // The position of the minimum (or maximum) priority, the lowest among equals; -1 when empty.
    int Choose(bool maximum) const;
    int Position(const ScriptValue& value) const;
    // Releases the entry and moves the last one into its place.
    void Remove(int position);
    void DeleteChosen(ScriptValue& out, bool maximum);

    int32_t count_ = 0;
    int32_t valueCapacity_ = 0;
    ScriptValue* values_ = nullptr;
    int32_t priorityCapacity_ = 0;
    ScriptValue* priorities_ = nullptr;
};
