#include "Files/Timeline/Timeline_Class.h"

#include <algorithm>

#include "Platform/MemoryManager.h"

namespace {
CTimeLine::Moment ScriptMoment(int script) {
    return (static_cast<CTimeLine::Moment>(script) << 1) | 1;
}

void DropContent(CTimeLine::Moment content) {
    if (content && !CTimeLine::IsScript(content)) MemDelete(CTimeLine::EventOf(content));
}
} // namespace

CTimeLine::~CTimeLine() {
    Clear();
}

void CTimeLine::Load(const DataRecord& record) {
    Clear();
    const uint32_t count = record.U32(4);
    record.Bytes(8, uint64_t{count} * 8); // every pair is there before any moment is made
    contents_.reserve(count);
    times_.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t at = 8 + uint64_t{i} * 8;
        MemPtr<CEvent> event = MakeMem<CEvent>();
        event->Load(record.RecordAt(at + 4));
        times_.push_back(record.I32(at));
        contents_.push_back(reinterpret_cast<Moment>(event.release()));
    }
}

CTimeLine::Moment CTimeLine::GetMomentEvent(int moment) const {
    return moment >= 0 && moment < GetMomentCount() ? contents_[moment] : 0;
}

int32_t CTimeLine::GetMomentTime(int moment) const {
    return moment >= 0 && moment < GetMomentCount() ? times_[moment] : 0;
}

int CTimeLine::FindMoment(int32_t time) const {
    const auto at = std::find(times_.begin(), times_.end(), time);
    return at == times_.end() ? -1 : static_cast<int>(at - times_.begin());
}

int CTimeLine::FindMomentAtOrAfter(float time) const {
    for (int i = 0; i < GetMomentCount(); ++i)
        if (static_cast<float>(times_[i]) >= time) return i;
    return GetMomentCount();
}

int CTimeLine::FindMomentAtOrBefore(float time) const {
    for (int i = GetMomentCount(); i-- > 0;)
        if (static_cast<float>(times_[i]) <= time) return i;
    return -1;
}

void CTimeLine::InsertMomentScript(int32_t time, int script) {
    int at = 0;
    if (!times_.empty() && time >= times_.front()) {
        const int before = FindMomentAtOrBefore(static_cast<float>(time));
        if (times_[before] == time) return;
        at = before + 1;
    }
    times_.insert(times_.begin() + at, time);
    contents_.insert(contents_.begin() + at, ScriptMoment(script));
}

void CTimeLine::SetMomentScript(int32_t time, int script) {
    const int moment = FindMoment(time);
    if (moment < 0) return;
    DropContent(contents_[moment]);
    contents_[moment] = ScriptMoment(script);
}

void CTimeLine::ClearMoment(int32_t time) {
    if (times_.empty()) return;
    const int first = std::min(FindMomentAtOrAfter(static_cast<float>(time)), GetMomentCount() - 1);
    if (times_[first] == time) EraseMoment(first);
}

void CTimeLine::Clear() {
    for (const Moment content : contents_)
        DropContent(content);
    contents_.clear();
    times_.clear();
}

void CTimeLine::EraseMoment(int moment) {
    DropContent(contents_[moment]);
    contents_.erase(contents_.begin() + moment);
    times_.erase(times_.begin() + moment);
}
