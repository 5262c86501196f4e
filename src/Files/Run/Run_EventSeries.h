// A found handler run on instance after instance (the step's walks over the event lists), each run
// as PerformFoundEvent makes it. What a run saves and puts back (the dispatch depth, the event
// globals, the relative flag) is read once for the series, since every run puts back what it
// found; a native record is called in place, inline in the walk.
#pragma once

#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Record.h"
#include "Files/Object/Object_Event.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_State.h"

class EventSeries {
public:
    EventSeries(int type, int subtype);
    EventSeries(const EventSeries&) = delete;
    EventSeries& operator=(const EventSeries&) = delete;

    // The handler of the runs from now on.
    void SetHandler(const FoundHandler& handler);

    [[gnu::always_inline]] void Run(CInstance* self) {
        // While a room change is pending the event may not run on every instance: the general
        // run decides.
        if (!native_ || Run_RoomChangePending(run_)) {
            PerformFoundEvent(self, handler_, type_, subtype_);
            return;
        }
        // In the order of the general run: the result goes after the relative flag is put back,
        // and before the globals and the depth are.
        const RunScope run(*this);
        ScopedValue result;
        const RelativeScope relative(outerRelative_);
        Error_ClearRaised();
        Code_RunNative(*native_, self, self, &result.Get(), 0, nullptr);
    }

private:
    // The depth and the event globals of a run, then the outer ones again.
    class RunScope {
    public:
        explicit RunScope(const EventSeries& series) : series_(series) {
            event_detail::depth = series.outerDepth_ + 1;
            Set({series.handler_.owner, series.type_, series.subtype_});
        }
        ~RunScope() {
            Set(series_.outerGlobals_);
            event_detail::depth = series_.outerDepth_;
        }
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

    private:
        static void Set(const EventGlobals& globals) {
            RuntimeErrorState& state = Error_State();
            state.objectIndex = globals.object;
            state.eventType = globals.type;
            state.eventSubtype = globals.number;
        }
        const EventSeries& series_;
    };
    // The relative flag cleared for a run, and the outer value put back.
    class RelativeScope {
    public:
        explicit RelativeScope(bool outer) : outer_(outer) { Event_ArgumentRelative() = false; }
        ~RelativeScope() { Event_ArgumentRelative() = outer_; }
        RelativeScope(const RelativeScope&) = delete;
        RelativeScope& operator=(const RelativeScope&) = delete;

    private:
        bool outer_;
    };

    int type_;
    int subtype_;
    const RunState& run_;
    FoundHandler handler_;
    const CCode* native_ = nullptr; // the handler's record when it is called in place
    int outerDepth_;
    EventGlobals outerGlobals_;
    bool outerRelative_;
};
