// The profiler's cost: a Push/Pop pair under a parent of 1, 50 and 500 children, against the three
// clock reads a pair makes; the pushed child is the last one again and again (the walk's hint finds
// it), or each child in turn in a scattered order (the hint misses: a linear walk); and a
// frame of 1,000 instances whose Step event calls two builtins and a script, with the profiler
// uninitialised, initialised but disabled, and enabled (its pairs per frame reported).
#include <benchmark/benchmark.h>

#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Debug/Profiler.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Step.h"
#include "Files/Support/Support_Timing.h"

#include "BenchRoom.h"

namespace {
constexpr int kInstances = 1000;
enum ProfilerMode { kUninitialised, kDisabled, kEnabled };

void Halve(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(args[0].real / 2);
}
void Twice(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(args[0].real * 2);
}

struct FrameGame {
    int halve = -1, twice = -1;
    MemPtr<CCode> script;
} g_game;

void ScriptBody(CInstance* self, CInstance*, ScriptValue& result, int, ScriptValue**) {
    result = MakeReal(self->x + 1);
}
// The Step event: two builtins through the builtin call and a script through its code record.
void StepBody(CInstance* self, CInstance* other, ScriptValue& result, int, ScriptValue**) {
    ScriptValue argument = MakeReal(self->x);
    ScriptValue* args[] = {&argument};
    CallBuiltin(self, other, result, 1, g_game.halve, args);
    CallBuiltin(self, other, result, 1, g_game.twice, args);
    CodeExecute(self, other, g_game.script.get(), &result);
}

const CompiledFunctionEntry kFunctions[] = {
    {"tsl_Object_oWorker_Step_0", StepBody},
    {"tsl_Script_scrWork", ScriptBody},
};

// One object whose Step event is StepBody, and the instances of it in the current room.
class FrameWorld {
public:
    FrameWorld() : bench_(kFunctions) {
        Function_Add("bench_halve", Halve, 1, true);
        g_game.halve = Function_Count() - 1;
        Function_Add("bench_twice", Twice, 1, true);
        g_game.twice = Function_Count() - 1;
        g_game.script = MakeMem<CCode>(1, 0);
        MemPtr<CObject> object = MakeMem<CObject>();
        object->MakeEvent(kEventStep, kStepNormal).code = MakeMem<CCode>(0, 0);
        Object_Insert(0, std::move(object));
        bench_.Enter();
        for (int i = 0; i < kInstances; ++i) {
            CInstance* instance =
                MemNew<CInstance>(static_cast<float>(i), 0.0f, kInstanceIdBase + i, 0, true);
            bench_.Room().active.AddByDepth(instance);
            instances_.push_back(instance);
        }
    }
    ~FrameWorld() {
        for (CInstance* instance : instances_)
            bench_.Room().active.Remove(instance, InstanceList::kDelete);
        g_game = FrameGame{};
        Function_Free();
    }

private:
    BenchRoom bench_;
    std::vector<CInstance*> instances_;
};

// The profiler's calls of the frame loop around the step.
void Frame() {
    CProfiler& profiler = Profiler();
    if (profiler.Initialised()) profiler.BeginFrame();
    if (Profiler_FrameActive()) profiler.BeginStep();
    DoStep();
    if (Profiler_FrameActive()) profiler.EndStep();
    if (profiler.Initialised()) profiler.EndFrame();
}

void FrameOverhead(benchmark::State& state) {
    const auto mode = static_cast<ProfilerMode>(state.range(0));
    const FrameWorld world;
    if (mode != kUninitialised) Profiler().Init(nullptr, 0);
    Profiler().SetEnabled(mode == kEnabled);
    for (auto _ : state)
        Frame();
    uint64_t pairs = 0;
    for (const ProfilerNode& node : Profiler().Nodes())
        pairs += node.calls;
    state.counters["pairs/frame"] =
        benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kAvgIterations);
    Profiler().Shutdown();
}

void ClockReads(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Timing_Time());
        benchmark::DoNotOptimize(Timing_Time());
        benchmark::DoNotOptimize(Timing_Time());
    }
}

void PushPop(benchmark::State& state) {
    const int children = static_cast<int>(state.range(0));
    const bool scattered = state.range(1) != 0;
    CProfiler& profiler = Profiler();
    profiler.Init(nullptr, 0);
    profiler.SetEnabled(true);
    profiler.BeginFrame();
    profiler.Push(kProfileEngine, 4);
    for (int id = 0; id < children; ++id) {
        profiler.Push(kProfileBuiltin, id);
        profiler.Pop();
    }
    constexpr int kStride = 37; // prime to 50 and 500: every child in turn, never the next sibling
    int id = children - 1;
    for (auto _ : state) {
        if (scattered) id = (id + kStride) % children;
        profiler.Push(kProfileBuiltin, id);
        profiler.Pop();
    }
    profiler.Pop();
    profiler.EndFrame();
    profiler.Shutdown();
}
} // namespace

BENCHMARK(ClockReads);
BENCHMARK(PushPop)->ArgNames({"children", "scattered"})->ArgsProduct({{1, 50, 500}, {0, 1}});
BENCHMARK(FrameOverhead)->ArgName("profiler")->Arg(kUninitialised)->Arg(kDisabled)->Arg(kEnabled);

BENCHMARK_MAIN();
