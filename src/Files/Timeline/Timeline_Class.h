// A time line: moments in ascending order of their time (in steps), each a piece of code that runs
// on an instance when the instance's time-line position passes the moment. A moment's content is a
// full-width word: an even value is the CEvent of a moment loaded from the data file, an odd value
// v stands for the script of index v >> 1 (moments added by timeline_moment_add_script).
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Object/Object_Event.h"
#include "Files/Runner/Runner_Form.h"

class CTimeLine {
public:
    using Moment = uintptr_t;

    CTimeLine() : self(this) {}
    virtual ~CTimeLine();
    CTimeLine(const CTimeLine&) = delete;
    CTimeLine& operator=(const CTimeLine&) = delete;

    static bool IsScript(Moment content) { return (content & 1) != 0; }
    static int ScriptOf(Moment content) { return static_cast<int>(content >> 1); }
    static CEvent* EventOf(Moment content) { return reinterpret_cast<CEvent*>(content); }

    // The record {text ref name, u32 moment count m, m pairs {i32 time, u32 offset of an action
    // list}}: the moments are replaced by the record's.
    void Load(const DataRecord& record);
    // Assets are copied only by the table; a time line has nothing to share.
    void Assign(const CTimeLine&) {}

    int GetMomentCount() const { return static_cast<int>(times_.size()); }
    // 0 out of range.
    Moment GetMomentEvent(int moment) const;
    int32_t GetMomentTime(int moment) const;
    // The moment of exactly that time; -1 when none.
    int FindMoment(int32_t time) const;
    // The first moment whose time is >= time; the count when none.
    int FindMomentAtOrAfter(float time) const;
    // The last moment whose time is <= time; -1 when none.
    int FindMomentAtOrBefore(float time) const;
    // A moment running the script, at its sorted place; nothing when a moment has that time.
    void InsertMomentScript(int32_t time, int script);
    // The moment of that time runs the script from now on.
    void SetMomentScript(int32_t time, int script);
    // timeline_moment_clear: the moment of exactly that time goes (nothing when there is none).
    void ClearMoment(int32_t time);
    // timeline_clear: every moment goes.
    void Clear();

    CTimeLine* self; // set by the constructor

private:
    void EraseMoment(int moment);

    std::vector<Moment> contents_;
    std::vector<int32_t> times_;
};
