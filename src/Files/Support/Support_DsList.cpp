/*
 * Keeps the live values in the slots below count_ of one growable array, while slots past that may
 * still hold something and are released before reuse. Writers retain the incoming value first,
 * then grow, then place it, because growing can move the storage the argument lies in. Sorting
 * tries a merge and falls back on insertion, and the text form goes through the shared counted
 * reader and writer.
 */
#include "Files/Support/Support_DsList.h"

#include "Files/Base/Random.h"
#include "Files/Code/Code_Compare.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Stream.h"

namespace {
constexpr int32_t kHeaderOlder = 301;
constexpr int32_t kHeaderCurrent = 302;
constexpr int32_t kInsertGrowth = 16;
} // namespace

CDS_List::~CDS_List() {
    Clear();
    Ds_FreeSlots(items_, capacity_);
}

// The pointer leads into items_, so an Add, Insert or Set that grows the list may leave it
// dangling.
ScriptValue* CDS_List::GetValue(int position) const {
    return position >= 0 && position < count_ ? &items_[position] : nullptr;
}

// The value is retained before any growth: it may live in this list's own storage.
void CDS_List::Add(const ScriptValue& value) {
    const ScriptValue retained = RetainValue(value);
    // A full list of 128 slots grows to 144 and one of 800 to 900, so long runs of appends resize
    // rarely.
    if (count_ >= capacity_)
        Ds_ResizeSlots(items_, capacity_, count_ + (capacity_ < 128 ? 16 : capacity_ / 8));
    FreeValue(items_[count_]);
    PlaceRetained(items_[count_++], retained);
}

void CDS_List::Insert(int position, const ScriptValue& value) {
    if (position < 0 || position > count_) return;
    const ScriptValue retained = RetainValue(value);
    if (count_ >= capacity_) Ds_ResizeSlots(items_, capacity_, count_ + kInsertGrowth);
    FreeValue(items_[count_]); // the slot past the end takes what moves up
    Ds_MoveSlots(items_ + position + 1, items_ + position, count_ - position);
    // The old value now belongs to the slot above, so this one is overwritten, not freed.
    // Inserting at 1 in a list of 3 moves two slots, 1 and 2, to 2 and 3.
    items_[position] = MakeReal(0);
    PlaceRetained(items_[position], retained);
    ++count_;
}

ScriptValue* CDS_List::Set(int position, const ScriptValue& value, ScriptValue* out) {
    if (position < 0) return nullptr;
    const ScriptValue retained = RetainValue(value);
    if (position >= count_) count_ = position + 1;
    if (count_ >= capacity_) Ds_ResizeSlots(items_, capacity_, count_ + kInsertGrowth);
    ScriptValue& slot = items_[position];
    // Must come before the slot is freed, as out receives the old value.
    if (out) AssignValue(*out, slot);
    FreeValue(slot);
    PlaceRetained(slot, retained);
    return out;
}

void CDS_List::Replace(int position, const ScriptValue& value) {
    if (position >= 0 && position < count_) AssignValue(items_[position], value);
}

void CDS_List::Delete(int position) {
    if (position < 0 || position >= count_) return;
    FreeValue(items_[position]);
    Ds_MoveSlots(items_ + position, items_ + position + 1, count_ - position - 1);
    items_[--count_] = MakeReal(0);
}

void CDS_List::Clear() {
    const DSLock lock;
    clearing_ = true;
    for (int32_t i = 0; i < count_; ++i) {
        ScriptValue& value = items_[i];
        if (Ds_IsMarkedReal(value)) DS_DestroyNested(value);
        // Strips the mark above the low 16 bits, so that FreeValue sees the plain kind.
        value.kind &= 0xFFFF;
        FreeValue(value);
        value = MakeUndefined();
    }
    clearing_ = false;
    count_ = 0;
}

int CDS_List::FindIndex(const ScriptValue& value) const {
    const double precision = DS_GetPrecision();
    for (int32_t i = 0; i < count_; ++i)
        if (CompareValues(items_[i], value, precision) == 0) return i;
    return -1;
}

void CDS_List::Sort(bool ascending) {
    // A refused merge leaves the values in their first order, which the insertion sort needs to
    // place equal ones correctly.
    if (!DsList_MergeSort(items_, count_, ascending)) DsList_InsertionSort(items_, count_, ascending);
}

void CDS_List::Shuffle() {
    // Counted in 64 bits, as 8 * count_ passes the int32_t range from 268,435,456 values on. An
    // empty list draws nothing.
    for (int64_t n = 8 * static_cast<int64_t>(count_); n > 0; --n) {
        const int p = Random_Int(count_);
        const int q = Random_Int(count_);
        Ds_SwapSlots(items_[p], items_[q]);
    }
}

void CDS_List::Assign(const CDS_List* other) {
    if (other == this) return;
    if (!other) {
        Clear();
        return;
    }
    Ds_AssignSlots(items_, capacity_, other->items_, other->capacity_);
    count_ = other->count_;
}

char* CDS_List::WriteToString() const {
    return Ds_WriteCounted(kHeaderCurrent, items_, count_);
}

bool CDS_List::ReadFromString(const char* text, bool legacy) {
    return Ds_ReadCountedText(
        text, legacy, kHeaderOlder, kHeaderCurrent, [this] { Clear(); }, items_, capacity_, count_);
}

void CDS_List::Mark(IDsValueVisitor& visitor) const {
    Ds_MarkSlots(visitor, items_, count_);
}
