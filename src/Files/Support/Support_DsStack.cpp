#include "Files/Support/Support_DsStack.h"

#include "Files/Code/Code_ValueStream.h"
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
    if (count_ >= capacity_) {
        items_ = Ds_GrowSlots(items_, capacity_, count_ + kGrowth);
        capacity_ = count_ + kGrowth;
    }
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
    if (other->capacity_ > capacity_) items_ = Ds_GrowSlots(items_, capacity_, other->capacity_);
    Ds_ReleaseSlots(items_ + other->capacity_, capacity_ - other->capacity_);
    capacity_ = other->capacity_;
    count_ = other->count_;
    for (int32_t i = 0; i < capacity_; ++i)
        AssignValue(items_[i], other->items_[i]);
}

char* CDS_Stack::WriteToString() const {
    CStream stream;
    stream.WriteInteger(kHeaderCurrent);
    stream.WriteInteger(count_);
    for (int32_t i = 0; i < count_; ++i)
        WriteValue(stream, items_[i]);
    return Ds_CloseText(stream);
}

bool CDS_Stack::ReadFromString(const char* text, bool legacy) {
    CStream stream;
    const int version = Ds_OpenText(stream, text, kHeaderOlder, kHeaderCurrent, legacy);
    if (version == kDsFormatUnknown) return false;
    Clear();
    const int32_t count = Ds_ReadCount(stream, 4);
    items_ = Ds_GrowSlots(items_, 0, count);
    capacity_ = count_ = count;
    for (int32_t i = 0; i < count; ++i)
        ReadValue(items_[i], stream, version);
    return true;
}

void CDS_Stack::Mark(IDsValueVisitor& visitor) const {
    for (int32_t i = 0; i < count_; ++i)
        visitor.Visit(items_[i]);
}
