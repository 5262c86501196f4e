// A found handler run on instance after instance (the step's walks over the event lists and the
// room draw's walk), each run as PerformFoundEvent or PerformEvent makes it. What a run saves and
// puts back (the dispatch depth, the event globals, the relative flag) is read once for the
// series, and set once for its runs, since every run puts back what it found; a native record is
// called in place, inline in the walk.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Record.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Event.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_State.h"

// A handler made ready for a series: the found handler and, when it is called in place, its
// native record and that record's function.
struct SeriesHandler {
    FoundHandler found;
    const CCode* native = nullptr;
    TCodeFunction function = nullptr; // the native record's entry; one that does nothing for none
};

// The record of self's object: the bound record, unless the index changed without a rebind.
[[gnu::always_inline]] inline const CObject* Event_OwnObject(const CInstance& self) {
    const CObject* object = self.object;
    return object && object->index == self.objectIndex ? object : Object_Get(self.objectIndex);
}

// A checked series runs each handler as PerformFoundEvent does, an unchecked one as the handler's
// run in PerformEvent. The series sets the depth, the event type and number and "no script
// arguments" at its first run and leaves them set until Leave (or its end), since every run puts
// back what it found; a run sets only what a handler may leave changed: the owner, the relative and
// raised-error flags, and the result. Its owner calls Leave before anything between two runs that
// may read that state.
template <bool kChecked>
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
        if (!kept_) Keep();
        Error_State().objectIndex = handler.found.owner;
        Event_ArgumentRelative() = false;
        Error_ClearRaised();
        // The profiler's node for the record, as Code_RunNative makes it, only while it measures.
        if (Profiler_FrameActive()) [[unlikely]]
            RunProfiled(handler, self);
        else
            handler.function(self, self, result_, 0, nullptr);
        // Each run hands its handler a fresh undefined result: one the handler wrote is released
        // and made undefined again.
        if (!Untouched(result_)) ReleaseResult();
    }
    // The outer depth, event globals, script arguments and relative flag back after the runs that
    // kept them.
    void Leave() {
        if (!kept_) return;
        kept_ = false;
        Script_CurrentArguments() = outerArguments_;
        Event_ArgumentRelative() = outerRelative_;
        RuntimeErrorState& state = Error_State();
        state.objectIndex = outerGlobals_.object;
        state.eventType = outerGlobals_.type;
        state.eventSubtype = outerGlobals_.number;
        event_detail::depth = outerDepth_;
    }

private:
    void RunGeneral(CInstance* self, const FoundHandler& handler) const;
    // The first run's depth, event type and number, and no script arguments, left set.
    void Keep() {
        kept_ = true;
        event_detail::depth = outerDepth_ + 1;
        RuntimeErrorState& state = Error_State();
        state.eventType = type_;
        state.eventSubtype = subtype_;
        Script_CurrentArguments() = {nullptr, nullptr, 0};
    }
    void RunProfiled(const SeriesHandler& handler, CInstance* self);
    // Bit for bit the undefined value a run starts with.
    [[gnu::always_inline]] static bool Untouched(const ScriptValue& value) {
        static constexpr ScriptValue kUndefined = MakeUndefined();
        uint64_t words[2], undefined[2];
        std::memcpy(words, &value, sizeof words);
        std::memcpy(undefined, &kUndefined, sizeof undefined);
        return ((words[0] ^ undefined[0]) | (words[1] ^ undefined[1])) == 0;
    }
    // As after a general run, the relative flag is back when the result is released.
    void ReleaseResult();

    int type_;
    int subtype_;
    bool kept_ = false; // a run left its state set
    const RunState& run_;
    SeriesHandler handler_;
    ScriptValue result_ = MakeUndefined(); // handed to each run's handler
    int outerDepth_;
    EventGlobals outerGlobals_;
    bool outerRelative_;
    ScriptArguments outerArguments_;
};
// The step's walks over an object's listed instances, and the room draw's walk.
using ListedSeries = EventSeriesOf<true>;
using WalkSeries = EventSeriesOf<false>;

// The event run on instance after instance of any objects, each as
// PerformEvent(self, self, self->objectIndex, type, subtype) makes it: each object's handler is
// found once for the walk, and again when the objects' handlers changed. The runs keep their
// state: the walk's owner calls Leave before drawing or running anything else between them.
class EventWalk {
public:
    EventWalk(int type, int subtype) : type_(type), subtype_(subtype), series_(type, subtype) {}

    // The state from before the walk back, until the next run.
    void Leave() { series_.Leave(); }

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
