#include "Files/Run/Run_Event.h"

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Record.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_State.h"

namespace {
int g_depth = 0;

// The event globals live in the runtime-error state, whose report names the running event.
RuntimeErrorState& Globals() {
    return Error_State();
}

const RunState& g_run = Run_State();

// Types that still run on a persistent instance, or in a persistent room, while a room change is
// pending.
bool RunsWhileRoomChangePending(int type) {
    return type == kEventCreate || type == kEventDestroy || type == kEventAlarm || type == kEventOther ||
           type == kEventPreCreate;
}

[[gnu::always_inline]] inline bool MayRunNow(const CInstance* self, int type) {
    if (type == kEventCleanUp) return !Globals().raised;
    if (!Run_RoomChangePending(g_run)) return true;
    const CRoom* room = Run_CurrentRoom();
    const bool persistent = (self && self->persistent) || (room && room->persistent);
    return persistent && RunsWhileRoomChangePending(type);
}

class DepthScope {
public:
    DepthScope() { ++g_depth; }
    ~DepthScope() { --g_depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
};
} // namespace

EventGlobals Event_Globals() {
    const RuntimeErrorState& state = Globals();
    return {state.objectIndex, state.eventType, state.eventSubtype};
}

EventGlobalsScope::EventGlobalsScope(int32_t object, int32_t type, int32_t number) : saved_(Event_Globals()) {
    RuntimeErrorState& state = Globals();
    state.objectIndex = object;
    state.eventType = type;
    state.eventSubtype = number;
}

EventGlobalsScope::~EventGlobalsScope() {
    RuntimeErrorState& state = Globals();
    state.objectIndex = saved_.object;
    state.eventType = saved_.type;
    state.eventSubtype = saved_.number;
}

int Event_DispatchDepth() {
    return g_depth;
}

namespace {
// The handler on self, with the event globals naming its owner while it runs.
[[gnu::always_inline]] inline void RunHandler(CInstance* self, CInstance* other, CEvent* event, int owner,
                                              int type, int subtype) {
    const DepthScope depth;
    if (g_depth > kEventRecursionLimit) {
        ShowRuntimeError(kEventRecursionMessage, true);
        return;
    }
    const EventGlobalsScope globals(owner, type, subtype);
    event->Execute(self, other);
}

// The event on self, looked up from the object record of the index it was asked for.
[[gnu::always_inline]] inline void PerformEventOn(CInstance* self, CInstance* other, const CObject* object,
                                                  int type, int subtype) {
    int owner;
    if (CEvent* event = Object_FindEvent(object, type, subtype, &owner))
        RunHandler(self, other, event, owner, type, subtype);
}
} // namespace

void PerformEvent(CInstance* self, CInstance* other, int objectIndex, int type, int subtype) {
    PerformEventOn(self, other, Object_Get(objectIndex), type, subtype);
}

void PerformEventChecked(CInstance* self, CInstance* other, int objectIndex, int type, int subtype) {
    if (MayRunNow(self, type)) PerformEvent(self, other, objectIndex, type, subtype);
}

void PerformEventOwnObject(CInstance* self, CInstance* other, int type, int subtype) {
    if (!self || !MayRunNow(self, type)) return;
    // The bound record is the index's record unless the index changed without a rebind.
    const CObject* object = self->object;
    if (!object || object->index != self->objectIndex) object = Object_Get(self->objectIndex);
    PerformEventOn(self, other, object, type, subtype);
}

FoundHandler Event_FindHandler(const CObject* object, int type, int subtype) {
    FoundHandler found;
    found.event = Object_FindEvent(object, type, subtype, &found.owner);
    return found;
}

EventSeries::EventSeries(int type, int subtype)
    : type_(type), subtype_(subtype), outerDepth_(g_depth), outerGlobals_(Event_Globals()),
      outerRelative_(Event_ArgumentRelative()) {}

void EventSeries::SetHandler(const FoundHandler& handler) {
    handler_ = handler;
    const CCode* code = handler.event ? handler.event->Code() : nullptr;
    const bool inPlace = code && Code_IsNative(*code) && Code_Settings().execution &&
                         outerDepth_ < kEventRecursionLimit;
    native_ = inPlace ? code : nullptr;
}

namespace {
// One run of a series: the depth and the event globals of the run, then the outer ones again.
class SeriesRunScope {
public:
    SeriesRunScope(int outerDepth, const EventGlobals& outer, const EventGlobals& run)
        : outerDepth_(outerDepth), outer_(outer) {
        g_depth = outerDepth + 1;
        Set(run);
    }
    ~SeriesRunScope() {
        Set(outer_);
        g_depth = outerDepth_;
    }
    SeriesRunScope(const SeriesRunScope&) = delete;
    SeriesRunScope& operator=(const SeriesRunScope&) = delete;

private:
    static void Set(const EventGlobals& globals) {
        RuntimeErrorState& state = Globals();
        state.objectIndex = globals.object;
        state.eventType = globals.type;
        state.eventSubtype = globals.number;
    }
    int outerDepth_;
    const EventGlobals& outer_;
};

// The relative flag cleared for a run, and the outer value put back.
class SeriesRelativeScope {
public:
    explicit SeriesRelativeScope(bool outer) : outer_(outer) { Event_ArgumentRelative() = false; }
    ~SeriesRelativeScope() { Event_ArgumentRelative() = outer_; }
    SeriesRelativeScope(const SeriesRelativeScope&) = delete;
    SeriesRelativeScope& operator=(const SeriesRelativeScope&) = delete;

private:
    bool outer_;
};
} // namespace

void EventSeries::Run(CInstance* self) {
    if (!handler_.event || !MayRunNow(self, type_)) return;
    if (!native_) {
        RunHandler(self, self, handler_.event, handler_.owner, type_, subtype_);
        return;
    }
    // In the order of RunHandler and CEvent::Execute: the result goes after the relative flag is
    // put back, and before the globals and the depth are.
    const SeriesRunScope run(outerDepth_, outerGlobals_, {handler_.owner, type_, subtype_});
    ScopedValue result;
    const SeriesRelativeScope relative(outerRelative_);
    Error_ClearRaised();
    Code_RunNative(*native_, self, self, &result.Get(), 0, nullptr);
}

void PerformEventAll(int type, int subtype) {
    if (Run_RoomChangePending()) return;
    Run_ForEachActiveInstance([type, subtype](CInstance* instance) {
        PerformEventChecked(instance, instance, instance->objectIndex, type, subtype);
        return true;
    });
}
