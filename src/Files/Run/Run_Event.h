// Event dispatch: running an object's handler for an event on an instance. The handler is looked
// up along the object's parent chain; while it runs, the event globals name the object that owns
// the handler, the event type and the event number, and they are restored afterwards. Dispatch
// nests at most 32 deep.
#pragma once

#include <cstdint>

class CEvent;
class CInstance;
class CObject;

inline constexpr int kEventRecursionLimit = 32;
inline constexpr const char* kEventRecursionMessage =
    "PerformEvent recursion depth failure - check for infinite loops, check objects for parenting";

// The event globals (event_object, event_type, event_number); the runtime-error report reads them.
struct EventGlobals {
    int32_t object;
    int32_t type;
    int32_t number;
};
EventGlobals Event_Globals();

// Sets the event globals for the life of the scope and puts the previous values back after it.
class EventGlobalsScope {
public:
    EventGlobalsScope(int32_t object, int32_t type, int32_t number);
    ~EventGlobalsScope();
    EventGlobalsScope(const EventGlobalsScope&) = delete;
    EventGlobalsScope& operator=(const EventGlobalsScope&) = delete;

private:
    EventGlobals saved_;
};

namespace event_detail {
// The number of PerformEvent calls in progress (inline: a series of runs sets it itself).
inline constinit int depth = 0;
} // namespace event_detail
int Event_DispatchDepth();

// Runs the object's handler for the event on self; nothing when there is none. Nesting deeper than
// 32 reports the recursion failure (fatal) instead of running the innermost handler.
void PerformEvent(CInstance* self, CInstance* other, int objectIndex, int type, int subtype);
// PerformEvent, unless the event may not run now: a clean-up event while a raised runtime error is
// pending; while a room change is pending, every event of an instance that is not persistent in a
// room that is not persistent, and otherwise every event but create, destroy, alarm, other and
// pre-create (clean-up events still run).
void PerformEventChecked(CInstance* self, CInstance* other, int objectIndex, int type, int subtype);
// PerformEventChecked with self's own object; nothing for a null self.
void PerformEventOwnObject(CInstance* self, CInstance* other, int type, int subtype);
// An object's handler for an event, found once for a walk over the object's instances: the event
// record (null when the object has none, own or inherited) and the object that holds it.
struct FoundHandler {
    CEvent* event = nullptr;
    int32_t owner = 0;
};
FoundHandler Event_FindHandler(const CObject* object, int type, int subtype);

// PerformEventOwnObject for a self whose own object is the one the handler was found on, while the
// objects' handlers stay as they were when it was found.
void PerformFoundEvent(CInstance* self, const FoundHandler& handler, int type, int subtype);
// The run of the handler in PerformEvent(self, self, ...) for a self whose object's handler it is,
// while the objects' handlers stay as they were when it was found.
void RunFoundEvent(CInstance* self, const FoundHandler& handler, int type, int subtype);
// The event on every live instance of the current room's active list, in list order (an instance
// linked in behind the current one by these events receives it too); nothing while a room change
// is pending.
void PerformEventAll(int type, int subtype);
