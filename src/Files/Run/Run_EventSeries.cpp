#include "Files/Run/Run_EventSeries.h"

#include "Files/Code/Code_Settings.h"
#include "Files/Object/Object_EventKinds.h"

template <bool kChecked>
EventSeriesOf<kChecked>::EventSeriesOf(int type, int subtype)
    : type_(type), subtype_(subtype), run_(Run_State()),
      outerDepth_(event_detail::depth), outerGlobals_(Event_Globals()), outerRelative_(Event_ArgumentRelative()),
      outerArguments_(Script_CurrentArguments()) {}

namespace {
// The entry of a native record that has none: a run in place makes its one call and nothing more.
void NoEntry(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {}
} // namespace

template <bool kChecked>
SeriesHandler EventSeriesOf<kChecked>::Prepare(const FoundHandler& handler) const {
    const CCode* code = handler.event ? handler.event->Code() : nullptr;
    // A clean-up event waits on the raised-error flag, and a run past the nesting limit reports it:
    // both take the general run.
    const bool inPlace = code && Code_IsNative(*code) && Code_Settings().execution &&
                         type_ != kEventCleanUp && outerDepth_ < kEventRecursionLimit;
    if (!inPlace) return {handler};
    return {handler, code, code->native->function ? code->native->function : NoEntry};
}

template <bool kChecked>
void EventSeriesOf<kChecked>::RunGeneral(CInstance* self, const FoundHandler& handler) const {
    if constexpr (kChecked)
        PerformFoundEvent(self, handler, type_, subtype_);
    else
        RunFoundEvent(self, handler, type_, subtype_);
}

template <bool kChecked>
void EventSeriesOf<kChecked>::RunProfiled(const SeriesHandler& handler, CInstance* self) {
    const ProfilerScope profiled(kProfileCode, handler.native->index);
    handler.function(self, self, result_, 0, nullptr);
}

template <bool kChecked>
void EventSeriesOf<kChecked>::ReleaseResult() {
    Event_ArgumentRelative() = outerRelative_;
    ClearValue(result_);
}

template class EventSeriesOf<true>;
template class EventSeriesOf<false>;

void EventWalk::Forget() {
    generation_ = Object_HandlerGeneration();
    slots_.fill(Slot{});
}

void EventWalk::Fill(Slot& slot, const CObject& object) {
    slot.object = &object;
    slot.handler = series_.Prepare(Event_FindHandler(&object, type_, subtype_));
}
