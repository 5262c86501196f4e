// Instance variables through the variable storage (the object's map of pooled cells, reached by id
// as compiled code does) against a plain std::unordered_map<int, ScriptValue>, for 50 and 500
// declared variables per instance; and CallBuiltin with 0 to 4 arguments against calling the same
// builtin directly. Every benchmark reports the memory-manager allocations it makes per operation
// (counted by wrapping MemAlloc and MemRealloc at link time, see bench/CMakeLists.txt).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <unordered_map>
#include <vector>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Variable/Variable_Main.h"
#include "Files/Variable/Variable_Names.h"

#include "MemoryManagerCount.h"

namespace {
// The ids of the variables in a fixed shuffled order, so that neither container is read in the
// order it stores its entries.
std::vector<int> ShuffledIds(int count) {
    std::vector<int> ids(static_cast<size_t>(count));
    std::iota(ids.begin(), ids.end(), kVariableIdBase);
    std::shuffle(ids.begin(), ids.end(), std::mt19937(2101988));
    return ids;
}

// An instance whose every declared variable holds a real.
class FilledInstance {
public:
    explicit FilledInstance(int count) : ids(ShuffledIds(count)) {
        Variable_InitNameTables(0, count);
        instance = MemNew<CInstance>(0.0f, 0.0f, kInstanceIdBase, -1, false);
        for (int id : ids) {
            ScriptValue value = MakeReal(id);
            Variable_SetValue(instance, id, kNoIndex, &value);
        }
    }
    ~FilledInstance() {
        MemDelete(instance);
        Variable_FreeNameTables();
    }

    std::vector<int> ids;
    CInstance* instance;
};

void BM_VariableRead_Storage(benchmark::State& state) {
    FilledInstance filled(static_cast<int>(state.range(0)));
    ScriptValue out = MakeUndefined();
    AllocationCounter count(state);
    for (auto _ : state) {
        double sum = 0;
        for (int id : filled.ids) {
            Variable_GetValue(filled.instance, id, kNoIndex, &out);
            sum += out.real;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(filled.ids.size()));
}

void BM_VariableWrite_Storage(benchmark::State& state) {
    FilledInstance filled(static_cast<int>(state.range(0)));
    ScriptValue value = MakeReal(1.5);
    AllocationCounter count(state);
    for (auto _ : state) {
        for (int id : filled.ids)
            Variable_SetValue(filled.instance, id, kNoIndex, &value);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(filled.ids.size()));
}

// The baseline keeps the same values under the same ids and copies them with the same value rules.
std::unordered_map<int, ScriptValue> FilledMap(const std::vector<int>& ids) {
    std::unordered_map<int, ScriptValue> map;
    for (int id : ids)
        map[id] = MakeReal(id);
    return map;
}

void BM_VariableRead_UnorderedMap(benchmark::State& state) {
    const std::vector<int> ids = ShuffledIds(static_cast<int>(state.range(0)));
    std::unordered_map<int, ScriptValue> map = FilledMap(ids);
    ScriptValue out = MakeUndefined();
    AllocationCounter count(state);
    for (auto _ : state) {
        double sum = 0;
        for (int id : ids) {
            AssignValue(out, map.find(id)->second);
            sum += out.real;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}

void BM_VariableWrite_UnorderedMap(benchmark::State& state) {
    const std::vector<int> ids = ShuffledIds(static_cast<int>(state.range(0)));
    std::unordered_map<int, ScriptValue> map = FilledMap(ids);
    ScriptValue value = MakeReal(1.5);
    AllocationCounter count(state);
    for (auto _ : state) {
        for (int id : ids)
            AssignValue(map[id], value);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}

BENCHMARK(BM_VariableRead_Storage)->Arg(50)->Arg(500);
BENCHMARK(BM_VariableRead_UnorderedMap)->Arg(50)->Arg(500);
BENCHMARK(BM_VariableWrite_Storage)->Arg(50)->Arg(500);
BENCHMARK(BM_VariableWrite_UnorderedMap)->Arg(50)->Arg(500);

// A typical small builtin: reads its real arguments and returns their sum.
__attribute__((noinline)) void SumBuiltin(ScriptValue& result, CInstance*, CInstance*, int argc,
                                          ScriptValue* args) {
    double sum = 0;
    for (int i = 0; i < argc; ++i)
        sum += GetArgReal(args, i);
    result = MakeReal(sum);
}

struct CallSetup {
    CallSetup() {
        Function_Free();
        index = Function_Add("sum", SumBuiltin, -1, false) - 1;
        for (int i = 0; i < 4; ++i) {
            values[i] = MakeReal(i + 1);
            pointers[i] = &values[i];
        }
    }
    ~CallSetup() { Function_Free(); }

    int index;
    ScriptValue values[4];
    ScriptValue* pointers[4];
};

void BM_CallBuiltin(benchmark::State& state) {
    CallSetup setup;
    const int argc = static_cast<int>(state.range(0));
    ScriptValue result = MakeUndefined();
    AllocationCounter count(state);
    for (auto _ : state) {
        CallBuiltin(nullptr, nullptr, result, argc, setup.index, setup.pointers);
        benchmark::DoNotOptimize(result.real);
    }
}

// The same builtin called directly through its function pointer with the values in place.
void BM_DirectCall(benchmark::State& state) {
    CallSetup setup;
    const int argc = static_cast<int>(state.range(0));
    TRoutine function = Function_Get(setup.index)->function;
    benchmark::DoNotOptimize(function);
    ScriptValue result = MakeUndefined();
    AllocationCounter count(state);
    for (auto _ : state) {
        FreeValue(result);
        function(result, nullptr, nullptr, argc, setup.values);
        benchmark::DoNotOptimize(result.real);
    }
}

BENCHMARK(BM_CallBuiltin)->DenseRange(0, 4);
BENCHMARK(BM_DirectCall)->DenseRange(0, 4);
} // namespace

BENCHMARK_MAIN();
