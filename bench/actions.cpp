// A Step made of actions on 1,000 instances: action_set_relative(1), action_move_to(1, 0) and
// action_if_variable(x, 100, 2) through CallBuiltin by function id, as compiled action code calls
// them, against the same work by direct calls (CInstance::SetPosition, CompareValues) over the same
// instances. Both report the memory-manager allocations per step.
#include <benchmark/benchmark.h>

#include <vector>

#include "Files/Code/Code_Compare.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_Action.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Object/Object_Event.h"
#include "Platform/MemoryManager.h"

#include "MemoryManagerCount.h"

namespace {
// Times the same step over the same kind of instances in two ways, by function id through
// CallBuiltin and by direct calls. Each loop turns the relative flag on, moves an instance one
// pixel right, asks whether its x is above 100 and adds the answer to a sum that keeps the work
// from being optimised away. The flag outlives a benchmark, so both clear it when their loop ends.
constexpr int kInstances = 1000;

// Owns its instances through raw pointers, made with MemNew and freed with MemDelete in the
// destructor, so an object of this class must not be copied. Instance i starts at (0, i).
class Instances {
public:
    Instances() {
        for (int i = 0; i < kInstances; ++i)
            all.push_back(MemNew<CInstance>(0.0f, static_cast<float>(i), kInstanceIdBase + i, -1, false));
    }
    ~Instances() {
        for (CInstance* instance : all)
            MemDelete(instance);
    }
    // Back to the start column, so that both loops do the same moves.
    void Rewind() {
        for (CInstance* instance : all)
            instance->SetPosition(0, instance->y);
    }
    std::vector<CInstance*> all;
};

// Looks up the id that CallBuiltin takes; the functions must be registered before this is called.
int Id(const char* name) {
    int id = -1;
    Function_Find(name, &id);
    return id;
}

void BM_ActionStep_CallBuiltin(benchmark::State& state) {
    // The order matters: empty the table, register the actions, then look up their ids. The
    // lookups stay outside the timed loop.
    Function_Free();
    InitActionFunctions();
    const int setRelative = Id("action_set_relative"), moveTo = Id("action_move_to"), ifVariable = Id("action_if_variable");
    Instances instances;
    ScriptValue one = MakeReal(1), zero = MakeReal(0), hundred = MakeReal(100), greater = MakeReal(2);
    ScriptValue* relativeArgs[] = {&one};
    ScriptValue* moveArgs[] = {&one, &zero};
    ScriptValue result = MakeUndefined();
    double held = 0;
    AllocationCounter count(state, "allocs/step");
    for (auto _ : state) {
        for (CInstance* self : instances.all) {
            CallBuiltin(self, self, result, 1, setRelative, relativeArgs);
            CallBuiltin(self, self, result, 2, moveTo, moveArgs);
            // Read after the move, so the question sees the new position. The argument array holds
            // a pointer to this local and is therefore rebuilt for each instance.
            ScriptValue x = MakeReal(self->x);
            ScriptValue* questionArgs[] = {&x, &hundred, &greater};
            held += CallBuiltin(self, self, result, 3, ifVariable, questionArgs).real;
        }
        // All instances move in step, so the first one speaks for the rest: at x = 1001, after
        // 1,001 steps, they all return to 0.
        if (instances.all[0]->x > 1000) instances.Rewind();
    }
    benchmark::DoNotOptimize(held);
    Event_ArgumentRelative() = false;
    Function_Free();
    state.SetItemsProcessed(state.iterations() * kInstances);
}

void BM_ActionStep_Direct(benchmark::State& state) {
    Instances instances;
    const ScriptValue hundred = MakeReal(100);
    double held = 0;
    AllocationCounter count(state, "allocs/step");
    for (auto _ : state) {
        for (CInstance* self : instances.all) {
            // Set once per instance, not once per step, to match the action_set_relative call in
            // the other loop.
            Event_ArgumentRelative() = true;
            self->SetPosition(self->x + 1, self->y);
            // Only a positive comparison counts as 1, the direct form of operator 2 above: x = 101
            // adds 1, x = 100 adds 0.
            held += CompareValues(MakeReal(self->x), hundred, Math_GetEpsilon()) > 0 ? 1 : 0;
        }
        if (instances.all[0]->x > 1000) instances.Rewind();
    }
    benchmark::DoNotOptimize(held);
    Event_ArgumentRelative() = false;
    state.SetItemsProcessed(state.iterations() * kInstances);
}
} // namespace

BENCHMARK(BM_ActionStep_CallBuiltin);
BENCHMARK(BM_ActionStep_Direct);
BENCHMARK_MAIN();
