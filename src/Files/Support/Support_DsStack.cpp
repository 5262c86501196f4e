#include "Files/Support/Support_DsStack.h"

#include "Files/Support/Support_DsValues.h"
#include "Files/Support/Support_Stream.h"

namespace {
constexpr int32_t kHeaderOlder = 101;
constexpr int32_t kHeaderCurrent = 102;
constexpr int32_t kGrowth = 16;
} // namespace

CDS_Stack::~CDS_Stack() {
    Clear();
}

void CDS_Stack::Push(const ScriptValue& value) {
    const ScriptValue retained = RetainValue(value); // the value may be one of the slots
    if (count_ >= capacity_) Ds_ResizeSlots(items_, capacity_, count_ + kGrowth);
    FreeValue(items_[count_]);
    PlaceRetained(items_[count_++], retained);
}

ScriptValue* CDS_Stack::Pop() {
    return count_ ? &items_[--count_] : nullptr;
}

void CDS_Stack::Clear() {
    Ds_FreeSlots(items_, capacity_);
    count_ = 0;
    capacity_ = 0;
}

void CDS_Stack::Assign(const CDS_Stack* other) {
    if (other == this) return;
    if (!other) {
        Clear();
        return;
    }
    Ds_AssignSlots(items_, capacity_, other->items_, other->capacity_);
    count_ = other->count_;
}

char* CDS_Stack::WriteToString() const {
    return Ds_WriteCounted(kHeaderCurrent, items_, count_);
}

bool CDS_Stack::ReadFromString(const char* text, bool legacy) {
    return Ds_ReadCountedText(
        text, legacy, kHeaderOlder, kHeaderCurrent, [this] { Clear(); }, items_, capacity_, count_);
}

void CDS_Stack::Mark(IDsValueVisitor& visitor) const {
    Ds_MarkSlots(visitor, items_, count_);
}
