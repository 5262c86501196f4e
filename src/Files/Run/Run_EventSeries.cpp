#include "Files/Run/Run_EventSeries.h"

#include "Files/Code/Code_Settings.h"
#include "Files/Object/Object_EventKinds.h"

EventSeries::EventSeries(int type, int subtype)
    : type_(type), subtype_(subtype), run_(Run_State()), outerDepth_(event_detail::depth),
      outerGlobals_(Event_Globals()), outerRelative_(Event_ArgumentRelative()) {}

void EventSeries::SetHandler(const FoundHandler& handler) {
    handler_ = handler;
    const CCode* code = handler.event ? handler.event->Code() : nullptr;
    // A clean-up event waits on the raised-error flag, and a run past the nesting limit reports it:
    // both take the general run.
    const bool inPlace = code && Code_IsNative(*code) && Code_Settings().execution &&
                         type_ != kEventCleanUp && outerDepth_ < kEventRecursionLimit;
    native_ = inPlace ? code : nullptr;
}
