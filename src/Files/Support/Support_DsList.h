// The list container: an ordered, growable sequence of script values, stored as copies. An element
// marked as a nested list or map names a container this list owns: clearing or destroying the list
// destroys it. Main thread only; Clear takes "DsMutex".
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"

class IDsValueVisitor;

class CDS_List {
public:
    CDS_List() = default;
    virtual ~CDS_List();
    CDS_List(const CDS_List&) = delete;
    CDS_List& operator=(const CDS_List&) = delete;

    int Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    int Capacity() const { return capacity_; }
    // Null outside 0 to count - 1.
    ScriptValue* GetValue(int position) const;

    // Appends a copy, growing by 16 slots below a capacity of 128 and by capacity / 8 from there.
    void Add(const ScriptValue& value);
    // Before the value at the position (count appends); nothing outside 0 to count. Grows by 16.
    void Insert(int position, const ScriptValue& value);
    // Stores a copy, extending the list when the position is at or past the end (the slots between
    // keep what they held); out, when given, receives a copy of the value there before. Returns out;
    // nothing and null for a negative position.
    ScriptValue* Set(int position, const ScriptValue& value, ScriptValue* out);
    // Inside the list only.
    void Replace(int position, const ScriptValue& value);
    // Moves the values after it down; a nested container it names is kept.
    void Delete(int position);
    // Releases every value, destroying the nested containers of marked ones; the storage stays.
    void Clear();
    // The first position whose value compares equal within the DS precision; -1 for none.
    int FindIndex(const ScriptValue& value) const;
    // Insertion order under CompareValues: ascending moves a value left past every greater one,
    // descending past every one less or equal (equal runs end reversed).
    void Sort(bool ascending);
    // 8 x count exchanges of two drawn positions.
    void Shuffle();
    // A shallow copy of the other's slots (null clears); assigning a list to itself changes nothing.
    void Assign(const CDS_List* other);

    // Header 302, count, values.
    char* WriteToString() const;
    // Headers 301 and 302; false, with the list unchanged, for any other.
    bool ReadFromString(const char* text, bool legacy);
    void Mark(IDsValueVisitor& visitor) const;

    // True while its clear runs: a nested mark naming it is skipped.
    bool Clearing() const { return clearing_; }

private:
    int32_t count_ = 0;
    int32_t capacity_ = 0;
    ScriptValue* items_ = nullptr;
    bool clearing_ = false;
};

// The insertion sort itself, over raw slots; Sort gives the same order faster when it can.
void DsList_InsertionSort(ScriptValue* values, int32_t count, bool ascending);
// Sort's order by a stable merge when every value is a finite real or a string with a text, no
// two different reals lie within the DS precision and the precision is a number; false, with
// nothing changed, otherwise.
bool DsList_MergeSort(ScriptValue* values, int32_t count, bool ascending);
