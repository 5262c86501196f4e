/*
 * Keeps the time lines in one table and forwards the index operations to it. Preparing walks the
 * moments and readies their events; performing runs one moment, whose content is either a script
 * or an event, on a pair of instances. Both put the event globals in place through a scope object
 * first, so the code that runs sees the time line, the event type and the moment's time.
 */
#include "Files/Timeline/Timeline_Main.h"

#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_AssetTable.h"
#include "Files/Script/Script_Main.h"

namespace {
// Built on the first call, so it does not depend on the order in which static objects of other
// units are initialised.
AssetTable<CTimeLine>& TimeLines() {
    static AssetTable<CTimeLine> table{"__newtimeline%d"};
    return table;
}
} // namespace

int TimeLine_Count() {
    return TimeLines().Count();
}

bool TimeLine_Exists(int index) {
    return TimeLines().Exists(index);
}

const char* TimeLine_GetName(int index) {
    return TimeLines().GetName(index);
}

int TimeLine_Find(const char* name) {
    return TimeLines().Find(name);
}

CTimeLine* TimeLine_Get(int index) {
    return TimeLines().Get(index);
}

void TimeLine_Load(const GameChunk& chunk) {
    TimeLines().Load(chunk);
}

void TimeLine_Reset() {
    TimeLines().Clear();
}

void TimeLine_FreeAll() {
    TimeLine_Reset();
}

bool TimeLine_Prepare() {
    for (int index = 0; index < TimeLine_Count(); ++index) {
        const CTimeLine* line = TimeLine_Get(index);
        // A null line fails the condition at once, so its slot is passed over without ending the
        // walk.
        for (int moment = 0; line && moment < line->GetMomentCount(); ++moment) {
            const CTimeLine::Moment content = line->GetMomentEvent(moment);
            // EventOf is meant for content that is an event, so empty moments and script moments
            // are left out first.
            if (!content || CTimeLine::IsScript(content)) continue;
            const EventGlobalsScope globals(index, kEventTypeTimeLine, line->GetMomentTime(moment));
            if (!CTimeLine::EventOf(content)->Prepare()) return false;
        }
    }
    return true;
}

int TimeLine_Add() {
    return TimeLines().Append(MakeMem<CTimeLine>());
}

bool TimeLine_Delete(int index) {
    return TimeLines().Erase(index);
}

bool TimeLine_MomentAddScript(int index, int32_t time, int script) {
    CTimeLine* line = TimeLine_Get(index);
    if (!line) return false;
    // A negative position means that no moment has this time.
    if (line->FindMoment(time) < 0)
        line->InsertMomentScript(time, script);
    else
        line->SetMomentScript(time, script);
    return true;
}

void TimeLine_PerformMoment(CInstance* self, CInstance* other, int index, int moment) {
    if (Run_RoomChangePending()) return;
    const CTimeLine* line = TimeLine_Get(index);
    const CTimeLine::Moment content = line ? line->GetMomentEvent(moment) : 0;
    if (!content) return;
    const EventGlobalsScope globals(index, kEventTypeTimeLine, line->GetMomentTime(moment));
    if (CTimeLine::IsScript(content)) {
        // The script needs somewhere to put its return value, which is not used afterwards.
        ScopedValue result;
        Script_Perform(CTimeLine::ScriptOf(content), self, other, 0, &result.Get(), nullptr);
    } else {
        CTimeLine::EventOf(content)->Execute(self, other);
    }
}
