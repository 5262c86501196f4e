/*
 * Finds an object's handler for an event and runs it on an instance. All runs end in RunHandler,
 * which counts the nesting, refuses to go past the limit and sets the event globals around the
 * call. PerformEvent and RunFoundEvent go there without asking MayRunNow, so their callers must
 * already know that the event may run; the other Perform functions ask first. Event_FindHandler
 * does the lookup separately, and its result feeds PerformFoundEvent and RunFoundEvent.
 */
#include "Files/Run/Run_Event.h"

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Run/Run_EventSeries.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_State.h"

namespace {
// A reference to the shared counter, not a copy, so code that sets event_detail::depth directly is
// seen here too.
int& g_depth = event_detail::depth;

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
    // Clean-up is settled first, so a pending room change cannot hold it back; only a raised error
    // does.
    if (type == kEventCleanUp) return !Globals().raised;
    if (!Run_RoomChangePending(g_run)) return true;
    const CRoom* room = Run_CurrentRoom();
    // One persistent side is enough. A plain instance in a persistent room still gets its alarm
    // event during a room change, but not a step event.
    const bool persistent = (self && self->persistent) || (room && room->persistent);
    return persistent && RunsWhileRoomChangePending(type);
}

class DepthScope {
public:
    // Paired with the destructor, so the count also drops on the early return in RunHandler.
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

// The old values are saved before the body overwrites them. Nested scopes end in reverse order, so
// each one restores what its outer handler had.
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
    // The count already includes this run: the 32nd nested run still executes, and the 33rd
    // reports the error.
    if (g_depth > kEventRecursionLimit) {
        ShowRuntimeError(kEventRecursionMessage, true);
        return;
    }
    // The owner can be a parent of the object asked for, when the handler is inherited.
    const EventGlobalsScope globals(owner, type, subtype);
    event->Execute(self, other);
}

// The event on self, looked up from the object record of the index it was asked for.
[[gnu::always_inline]] inline void PerformEventOn(CInstance* self, CInstance* other, const CObject* object,
                                                  int type, int subtype) {
    // Has no value until Object_FindEvent finds a handler, so it is read only inside the branch.
    int owner;
    if (CEvent* event = Object_FindEvent(object, type, subtype, &owner))
        RunHandler(self, other, event, owner, type, subtype);
}
} // namespace

void PerformEvent(CInstance* self, CInstance* other, int objectIndex, int type, int subtype) {
    // The index need not be self's own, so a caller can run another object's handler on self.
    PerformEventOn(self, other, Object_Get(objectIndex), type, subtype);
}

void PerformEventChecked(CInstance* self, CInstance* other, int objectIndex, int type, int subtype) {
    if (MayRunNow(self, type)) PerformEvent(self, other, objectIndex, type, subtype);
}

void PerformEventOwnObject(CInstance* self, CInstance* other, int type, int subtype) {
    // The null test must come first, because self is dereferenced on the next line.
    if (!self || !MayRunNow(self, type)) return;
    PerformEventOn(self, other, Event_OwnObject(*self), type, subtype);
}

FoundHandler Event_FindHandler(const CObject* object, int type, int subtype) {
    FoundHandler found;
    found.event = Object_FindEvent(object, type, subtype, &found.owner);
    return found;
}

void PerformFoundEvent(CInstance* self, const FoundHandler& handler, int type, int subtype) {
    if (handler.event && MayRunNow(self, type))
        RunHandler(self, self, handler.event, handler.owner, type, subtype);
}

void RunFoundEvent(CInstance* self, const FoundHandler& handler, int type, int subtype) {
    if (handler.event) RunHandler(self, self, handler.event, handler.owner, type, subtype);
}

void PerformEventAll(int type, int subtype) {
    // Tested once for the whole walk. A handler may still start a room change halfway, which is
    // why each instance goes through PerformEventChecked as well.
    if (Run_RoomChangePending()) return;
    Run_ForEachActiveInstance([type, subtype](CInstance* instance) {
        PerformEventChecked(instance, instance, instance->objectIndex, type, subtype);
        return true;
    });
}
