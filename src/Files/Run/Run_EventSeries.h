// A found handler run on instance after instance (the step's walks over the event lists and the
// room draw's walk), each run as PerformFoundEvent or PerformEvent makes it. What a run saves and
// puts back (the dispatch depth, the event globals, the relative flag) is read once for the
// series, since every run puts back what it found; a native record is called in place, inline in
// the walk.
#pragma once

#include <array>

#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Record.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Event.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_State.h"

// A handler made ready for a series: the found handler and, when it is called in place, its
// native record.
struct SeriesHandler {
    FoundHandler found;
    const CCode* native = nullptr;
};

// The record of self's object: the bound record, unless the index changed without a rebind.
[[gnu::always_inline]] inline const CObject* Event_OwnObject(const CInstance& self) {
    const CObject* object = self.object;
    return object && object->index == self.objectIndex ? object : Object_Get(self.objectIndex);
}

// A checked series runs each handler as PerformFoundEvent does, an unchecked one as the handler's
// run in PerformEvent. One that keeps its state leaves the depth, the event globals and the script
// arguments of its last run set until Leave (or its end): its owner calls Leave before anything
// between two runs that may read them.
template <bool kChecked, bool kKeepsState>
class EventSeriesOf {
public:
    EventSeriesOf(int type, int subtype);
    ~EventSeriesOf() { Leave(); }
    EventSeriesOf(const EventSeriesOf&) = delete;
    EventSeriesOf& operator=(const EventSeriesOf&) = delete;

    // A found handler made ready for the runs of this series.
    SeriesHandler Prepare(const FoundHandler& handler) const;
    // The handler of the runs of Run(self) from now on.
    void SetHandler(const FoundHandler& handler) { handler_ = Prepare(handler); }

    [[gnu::always_inline]] void Run(CInstance* self) { Run(self, handler_); }
    [[gnu::always_inline]] void Run(CInstance* self, const SeriesHandler& handler) {
        // While a room change is pending the event may not run on every instance: the general
        // run decides.
        if (!handler.native || (kChecked && Run_RoomChangePending(run_))) {
            Leave();
            RunGeneral(self, handler.found);
            return;
        }
        // In the order of the general run: the result goes after the relative flag is put back,
        // and before the globals and the depth are.
        const RunScope run(*this, handler.found.owner);
        ScopedValue result;
        const RelativeScope relative(outerRelative_);
        Error_ClearRaised();
        if constexpr (kKeepsState) {
            RunNativeLeavingArguments(*handler.native, self, result.Get());
        } else {
            Code_RunNative(*handler.native, self, self, &result.Get(), 0, nullptr);
        }
    }
    // The outer depth, event globals and script arguments back after the runs that kept them.
    void Leave() {
        if (!kept_) return;
        kept_ = false;
        Script_CurrentArguments() = outerArguments_;
        RunScope::Restore(*this);
    }

private:
    void RunGeneral(CInstance* self, const FoundHandler& handler) const;
    // Code_RunNative without arguments and without putting the outer ones back (Leave does).
    [[gnu::always_inline]] static void RunNativeLeavingArguments(const CCode& code, CInstance* self,
                                                                 ScriptValue& result) {
        const ProfilerScope profiled(kProfileCode, code.index);
        if (const TCodeFunction function = code.native->function) {
            Script_CurrentArguments() = {nullptr, nullptr, 0};
            function(self, self, result, 0, nullptr);
        }
    }

    // The depth and the event globals of a run, then the outer ones again (at once, or at Leave
    // when the series keeps them).
    class RunScope {
    public:
        RunScope(EventSeriesOf& series, int32_t owner) : series_(series) {
            event_detail::depth = series.outerDepth_ + 1;
            Set({owner, series.type_, series.subtype_});
            if constexpr (kKeepsState) series.kept_ = true;
        }
        ~RunScope() {
            if constexpr (!kKeepsState) Restore(series_);
        }
        RunScope(const RunScope&) = delete;
        RunScope& operator=(const RunScope&) = delete;

        static void Restore(const EventSeriesOf& series) {
            Set(series.outerGlobals_);
            event_detail::depth = series.outerDepth_;
        }

    private:
        static void Set(const EventGlobals& globals) {
            RuntimeErrorState& state = Error_State();
            state.objectIndex = globals.object;
            state.eventType = globals.type;
            state.eventSubtype = globals.number;
        }
        const EventSeriesOf& series_;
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
    bool kept_ = false; // a run left its state set
    const RunState& run_;
    SeriesHandler handler_;
    int outerDepth_;
    EventGlobals outerGlobals_;
    bool outerRelative_;
    ScriptArguments outerArguments_;
};
// The step's walks over an object's listed instances, and the room draw's walk.
using ListedSeries = EventSeriesOf<true, true>;
using WalkSeries = EventSeriesOf<false, false>;

// The event run on instance after instance of any objects, each as
// PerformEvent(self, self, self->objectIndex, type, subtype) makes it: each object's handler is
// found once for the walk, and again when the objects' handlers changed.
class EventWalk {
public:
    EventWalk(int type, int subtype) : type_(type), subtype_(subtype), series_(type, subtype) {}

    // Perform(self) when self's bound object has a handler for the event, its own or inherited (for
    // every event but a collision what CObject::HasEvent says); false when it has none.
    [[gnu::always_inline]] bool PerformIfHandled(CInstance* self) {
        const CObject* bound = self->object;
        if (!bound) return false;
        const SeriesHandler& handler = Find(*bound);
        if (!handler.found.event) return false;
        if (bound->index == self->objectIndex)
            series_.Run(self, handler);
        else
            Perform(self);
        return true;
    }
    [[gnu::always_inline]] void Perform(CInstance* self) {
        const CObject* object = Event_OwnObject(*self);
        if (!object) return;
        const SeriesHandler& handler = Find(*object);
        if (handler.found.event) series_.Run(self, handler);
    }

private:
    static constexpr size_t kSlots = 64; // objects met in a walk, by index modulo the count
    struct Slot {
        const CObject* object = nullptr;
        SeriesHandler handler;
    };
    [[gnu::always_inline]] const SeriesHandler& Find(const CObject& object) {
        if (generation_ != Object_HandlerGeneration()) Forget();
        Slot& slot = slots_[static_cast<size_t>(object.index) % kSlots];
        if (slot.object != &object) Fill(slot, object);
        return slot.handler;
    }
    void Forget();
    void Fill(Slot& slot, const CObject& object);

    int type_;
    int subtype_;
    WalkSeries series_;
    uint32_t generation_ = Object_HandlerGeneration();
    std::array<Slot, kSlots> slots_{};
};
