#include "Files/Support/Support_DsPriority.h"

#include <algorithm>

#include "Files/Code/Code_Compare.h"
#include "Files/Code/Code_ValueStream.h"
#include "Files/Support/Support_DsValues.h"
#include "Files/Support/Support_Stream.h"

namespace {
constexpr int32_t kHeaderOlder = 501;
constexpr int32_t kHeaderCurrent = 502;
constexpr int32_t kGrowth = 16;

} // namespace

CDS_Priority::~CDS_Priority() {
    Clear();
}

void CDS_Priority::Add(const ScriptValue& value, const ScriptValue& priority) {
    const ScriptValue heldValue = RetainValue(value); // either may be one of the slots
    const ScriptValue heldPriority = RetainValue(priority);
    if (count_ >= valueCapacity_) {
        Ds_ResizeSlots(values_, valueCapacity_, count_ + kGrowth);
        if (priorityCapacity_ < count_ + kGrowth)
            Ds_ResizeSlots(priorities_, priorityCapacity_, count_ + kGrowth);
    }
    FreeValue(values_[count_]);
    PlaceRetained(values_[count_], heldValue);
    FreeValue(priorities_[count_]);
    PlaceRetained(priorities_[count_], heldPriority);
    ++count_;
}

int CDS_Priority::Position(const ScriptValue& value) const {
    const double precision = DS_GetPrecision();
    for (int32_t i = 0; i < count_; ++i)
        if (CompareValues(values_[i], value, precision) == 0) return i;
    return -1;
}

void CDS_Priority::ChangePriority(const ScriptValue& value, const ScriptValue& priority) {
    const int position = Position(value);
    if (position >= 0) AssignValue(priorities_[position], priority);
}

const ScriptValue* CDS_Priority::FindPriority(const ScriptValue& value) const {
    const int position = Position(value);
    return position >= 0 ? &priorities_[position] : nullptr;
}

void CDS_Priority::Remove(int position) {
    const int last = count_ - 1;
    FreeValue(values_[position]);
    FreeValue(priorities_[position]);
    values_[position] = MakeReal(0);
    priorities_[position] = MakeReal(0);
    Ds_SwapSlots(values_[position], values_[last]);
    Ds_SwapSlots(priorities_[position], priorities_[last]);
    --count_;
}

void CDS_Priority::DeleteValue(const ScriptValue& value) {
    const int position = Position(value);
    if (position >= 0) Remove(position);
}

int CDS_Priority::Choose(bool maximum) const {
    if (count_ == 0) return -1;
    const double precision = DS_GetPrecision();
    int best = 0;
    for (int32_t i = 1; i < count_; ++i) {
        const int r = CompareValues(priorities_[i], priorities_[best], precision);
        if (maximum ? r > 0 : r < 0) best = i;
    }
    return best;
}

const ScriptValue* CDS_Priority::FindMin() const {
    const int best = Choose(false);
    return best >= 0 ? &values_[best] : nullptr;
}

const ScriptValue* CDS_Priority::FindMax() const {
    const int best = Choose(true);
    return best >= 0 ? &values_[best] : nullptr;
}

void CDS_Priority::DeleteChosen(ScriptValue& out, bool maximum) {
    FreeValue(out);
    out = MakeReal(0);
    const int best = Choose(maximum);
    if (best < 0) return;
    CopyValue(out, values_[best]);
    Remove(best);
}

void CDS_Priority::DeleteMin(ScriptValue& out) {
    DeleteChosen(out, false);
}

void CDS_Priority::DeleteMax(ScriptValue& out) {
    DeleteChosen(out, true);
}

void CDS_Priority::Clear() {
    Ds_FreeSlots(values_, valueCapacity_);
    Ds_FreeSlots(priorities_, priorityCapacity_);
    count_ = valueCapacity_ = priorityCapacity_ = 0;
}

void CDS_Priority::Assign(const CDS_Priority* other) {
    if (other == this) return;
    if (!other) {
        Clear();
        return;
    }
    count_ = other->count_;
    Ds_AssignSlots(values_, valueCapacity_, other->values_, other->valueCapacity_);
    Ds_AssignSlots(priorities_, priorityCapacity_, other->priorities_, other->priorityCapacity_);
}

char* CDS_Priority::WriteToString() const {
    CStream stream;
    stream.WriteInteger(kHeaderCurrent);
    stream.WriteInteger(count_);
    for (int32_t i = 0; i < count_; ++i)
        WriteValue(stream, priorities_[i]);
    for (int32_t i = 0; i < count_; ++i)
        WriteValue(stream, values_[i]);
    return Ds_CloseText(stream);
}

bool CDS_Priority::ReadFromString(const char* text, bool legacy) {
    CStream stream;
    const int version = Ds_OpenText(stream, text, kHeaderOlder, kHeaderCurrent, legacy);
    if (version == kDsFormatUnknown) return false;
    Clear();
    count_ = Ds_ReadCount(stream, 8); // a priority and a value of at least 4 bytes each
    Ds_ReadSlots(stream, version, priorities_, priorityCapacity_, count_);
    Ds_ReadSlots(stream, version, values_, valueCapacity_, count_);
    return true;
}

void CDS_Priority::Mark(IDsValueVisitor& visitor) const {
    Ds_MarkSlots(visitor, values_, valueCapacity_);
    Ds_MarkSlots(visitor, priorities_, priorityCapacity_);
}
