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
    CStream stream;
    const int version = Ds_OpenText(stream, text, kHeaderOlder, kHeaderCurrent, legacy);
    if (version == kDsFormatUnknown) return false;
    Clear();
    count_ = Ds_ReadCount(stream, 4);
    Ds_ReadSlots(stream, version, items_, capacity_, count_);
    return true;
}

void CDS_Stack::Mark(IDsValueVisitor& visitor) const {
    for (int32_t i = 0; i < count_; ++i)
        visitor.Visit(items_[i]);
}
