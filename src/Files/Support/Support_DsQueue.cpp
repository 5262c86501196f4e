#include "Files/Support/Support_DsQueue.h"

#include "Files/Code/Code_ValueStream.h"
#include "Files/Support/Support_DsValues.h"
#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr int32_t kHeaderOlder = 201;
constexpr int32_t kHeaderCurrent = 202;
constexpr int32_t kGrowth = 16;
constexpr int32_t kCompactAfter = 16;
} // namespace

CDS_Queue::~CDS_Queue() {
    Clear();
    MemFree(items_);
}

void CDS_Queue::Enqueue(const ScriptValue& value) {
    const ScriptValue retained = RetainValue(value); // the value may be one of the slots
    if (tail_ >= capacity_) Ds_ResizeSlots(items_, capacity_, tail_ + kGrowth);
    FreeValue(items_[tail_]);
    PlaceRetained(items_[tail_++], retained);
}

ScriptValue* CDS_Queue::Dequeue() {
    if (head_ == tail_) return nullptr;
    ScriptValue* const oldest = &items_[head_++];
    if (head_ > kCompactAfter && head_ > tail_ / 2) {
        for (int32_t i = 0; i < tail_ - head_; ++i)
            AssignValue(items_[i], items_[head_ + i]);
        tail_ -= head_;
        head_ = 0;
    }
    return oldest; // at or past the new tail: never written by the compaction
}

void CDS_Queue::Release() {
    Ds_ReleaseSlots(items_ + head_, tail_ - head_);
    head_ = tail_ = 0;
}

// The storage stays for the next growth, its slots released.
void CDS_Queue::Clear() {
    Ds_ResizeSlots(items_, capacity_, 0);
    tail_ = head_ = 0;
}

void CDS_Queue::Assign(const CDS_Queue* other) {
    if (other == this) return;
    if (!other) {
        Clear();
        return;
    }
    Ds_AssignSlots(items_, capacity_, other->items_, other->capacity_);
    tail_ = other->tail_;
    head_ = other->head_;
}

char* CDS_Queue::WriteToString() const {
    CStream stream;
    stream.WriteInteger(kHeaderCurrent);
    stream.WriteInteger(tail_);
    stream.WriteInteger(head_);
    stream.WriteInteger(capacity_);
    for (int32_t i = 0; i < capacity_; ++i)
        WriteValue(stream, items_[i]);
    return Ds_CloseText(stream);
}

bool CDS_Queue::ReadFromString(const char* text, bool legacy) {
    CStream stream;
    const int version = Ds_OpenText(stream, text, kHeaderOlder, kHeaderCurrent, legacy);
    if (version == kDsFormatUnknown) return false;
    Clear();
    const int32_t tail = stream.ReadInteger();
    const int32_t head = stream.ReadInteger();
    const int32_t capacity = stream.ReadInteger();
    if (head < 0 || head > tail || tail > capacity || capacity > stream.Remaining() / 4) return true;
    Ds_ReadSlots(stream, version, items_, capacity_, capacity);
    tail_ = tail;
    head_ = head;
    return true;
}

void CDS_Queue::Mark(IDsValueVisitor& visitor) const {
    Ds_MarkSlots(visitor, items_, capacity_);
}
