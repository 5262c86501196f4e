// One game step over 1,000 and 10,000 instances of 10 objects that each handle Step, Alarm 0 and
// Draw with empty compiled functions (the alarm handler sets its alarm to 1 again so that it fires
// every step; the room draw is stood in for by a walk that runs every instance's Draw event),
// against a plain loop that calls the same three functions directly over a std::vector of the
// instances. Each reports time per delivered event (three per instance) and the memory-manager
// allocations per step. The step without handlers shows the share of the step's own passes over the
// instances; the empty-step benchmarks show what the step costs when it has nothing to deliver: the
// sweep with empty pending lists, and a whole step of an empty room.
#include <benchmark/benchmark.h>

#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_EventSeries.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Variable/Variable_Names.h"

#include "BenchRoom.h"
#include "MemoryManagerCount.h"

namespace {
constexpr int kObjects = 10;
constexpr int kEventsPerInstance = 3;

void StepHandler(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {}
void AlarmHandler(CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
    self->alarms[0] = 1;
}
void DrawHandler(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {}

const CompiledFunctionEntry kFunctions[] = {
    {"tsl_Object_oBench_Step_0", StepHandler},
    {"tsl_Object_oBench_Alarm_0", AlarmHandler},
    {"tsl_Object_oBench_Draw_0", DrawHandler},
};

// The room draw's instance walk, as far as the benchmark needs it: the Draw event of each instance
// whose object has one, run as the room draw runs it.
void DrawInstances() {
    EventWalk draws(kEventDraw, kDrawNormal);
    Run_ForEachActiveInstance([&draws](CInstance* instance) {
        draws.PerformIfHandled(instance);
        return true;
    });
}

// The objects with their three handlers, a current room and the instances spread over the objects.
class BenchWorld {
public:
    explicit BenchWorld(int instances, bool handlers = true) : bench_(kFunctions) {
        for (int i = 0; i < kObjects; ++i) {
            MemPtr<CObject> object = MakeMem<CObject>();
            if (handlers) {
                object->MakeEvent(kEventStep, kStepNormal).code = MakeMem<CCode>(0, 0);
                object->MakeEvent(kEventAlarm, 0).code = MakeMem<CCode>(1, 0);
                object->MakeEvent(kEventDraw, kDrawNormal).code = MakeMem<CCode>(2, 0);
            }
            Object_Insert(i, std::move(object));
        }
        bench_.Enter();
        Step_Services().drawRoom = DrawInstances;
        for (int i = 0; i < instances; ++i) {
            CInstance* instance = MemNew<CInstance>(0.0f, 0.0f, kInstanceIdBase + i, i % kObjects, true);
            instance->alarms[0] = 1;
            bench_.Room().active.AddByDepth(instance);
            instances_.push_back(instance);
        }
    }
    ~BenchWorld() {
        for (CInstance* instance : instances_)
            bench_.Room().active.Remove(instance, InstanceList::kDelete);
    }

    const std::vector<CInstance*>& Instances() const { return instances_; }

private:
    BenchRoom bench_;
    std::vector<CInstance*> instances_;
};

void ReportPerEvent(benchmark::State& state, size_t instances, size_t allocationsAtStart) {
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(instances) * kEventsPerInstance);
    state.counters["ns/event"] =
        benchmark::Counter(static_cast<double>(state.iterations() * instances * kEventsPerInstance),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/step"] = benchmark::Counter(
        static_cast<double>(g_allocations - allocationsAtStart), benchmark::Counter::kAvgIterations);
}

void BM_Step(benchmark::State& state) {
    const BenchWorld world(static_cast<int>(state.range(0)));
    DoStep(); // the first step sets the alarms' rhythm
    const size_t start = g_allocations;
    for (auto _ : state)
        DoStep();
    ReportPerEvent(state, world.Instances().size(), start);
}

// The same instances with no handlers: what the step's own passes over the instances cost
// (previous positions, animation, motion, the sweep of destroyed instances), without any event.
void BM_StepWithoutHandlers(benchmark::State& state) {
    const BenchWorld world(static_cast<int>(state.range(0)), false);
    const size_t start = g_allocations;
    for (auto _ : state)
        DoStep();
    ReportPerEvent(state, world.Instances().size(), start);
}

void BM_PlainLoop(benchmark::State& state) {
    const BenchWorld world(static_cast<int>(state.range(0)));
    const std::vector<CInstance*>& instances = world.Instances();
    // Called through pointers the optimiser cannot see through, as the step calls them.
    TCodeFunction step = kFunctions[0].function, alarm = kFunctions[1].function,
                  draw = kFunctions[2].function;
    benchmark::DoNotOptimize(step);
    benchmark::DoNotOptimize(alarm);
    benchmark::DoNotOptimize(draw);
    ScriptValue result = MakeUndefined();
    const size_t start = g_allocations;
    for (auto _ : state) {
        for (CInstance* instance : instances)
            step(instance, instance, result, 0, nullptr);
        for (CInstance* instance : instances)
            alarm(instance, instance, result, 0, nullptr);
        for (CInstance* instance : instances)
            draw(instance, instance, result, 0, nullptr);
        benchmark::ClobberMemory();
    }
    ReportPerEvent(state, instances.size(), start);
}

void BM_SweepWithEmptyPendingLists(benchmark::State& state) {
    const BenchWorld world(1000);
    for (auto _ : state)
        UpdateActiveLists();
}

void BM_StepOfAnEmptyRoom(benchmark::State& state) {
    const BenchWorld world(0, false);
    const size_t start = g_allocations;
    for (auto _ : state)
        DoStep();
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(g_allocations - start), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_Step)->Arg(1000)->Arg(10000);
BENCHMARK(BM_StepWithoutHandlers)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PlainLoop)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SweepWithEmptyPendingLists);
BENCHMARK(BM_StepOfAnEmptyRoom);
} // namespace

BENCHMARK_MAIN();
