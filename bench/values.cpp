// Script values against a plain std::variant design: copy and release, string concatenation, and
// array element writes with and without copy-on-write. Each benchmark reports the allocations it
// makes per operation: the engine's through the memory manager (counted by wrapping its entry
// points at link time), the baseline's through operator new.
#include <benchmark/benchmark.h>

#include <memory>
#include <new>
#include <string>
#include <variant>
#include <vector>

#include "Files/Code/Code_Operators.h"
#include "Files/Code/Code_Value.h"

#include "MemoryManagerCount.h"

// The baseline's allocations: operator new over the C library's own allocator entry points.
extern "C" void* __libc_malloc(size_t size);
extern "C" void __libc_free(void* p);
void* operator new(size_t size) {
    ++g_allocations;
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, size_t) noexcept {
    __libc_free(p);
}

namespace {

// The baseline: a tagged union of a number, a shared string and a shared array.
struct BaseValue;
using BaseArray = std::vector<BaseValue>;
struct BaseValue {
    std::variant<double, std::shared_ptr<std::string>, std::shared_ptr<BaseArray>> v;
};

BaseValue BaseString(const char* text) {
    return {std::make_shared<std::string>(text)};
}

BaseValue BaseNumbers(int count) {
    auto array = std::make_shared<BaseArray>();
    for (int i = 0; i < count; ++i)
        array->push_back({static_cast<double>(i)});
    return {array};
}

// A write that copies a shared array first.
void BaseWrite(BaseValue& holder, size_t index, double number) {
    auto& array = std::get<std::shared_ptr<BaseArray>>(holder.v);
    if (array.use_count() > 1) array = std::make_shared<BaseArray>(*array);
    (*array)[index].v = number;
}

void EngineNumbers(ScriptValue& array, int count) {
    for (int i = 0; i < count; ++i)
        Array_SetValue(array, MakeReal(i), i);
}

// Runs the loop and reports allocations per operation.
template <typename Body>
void Measure(benchmark::State& state, Body body) {
    const size_t before = g_allocations;
    for (auto _ : state)
        body();
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(g_allocations - before), benchmark::Counter::kAvgIterations);
}

const char kShortA[] = "player_";
const char kShortB[] = "score";
const char kLongA[] = "the quick brown fox jumps over the lazy dog, ";
const char kLongB[] = "and then it runs back across the meadow again";

void Engine_CopyRelease_String(benchmark::State& state) {
    ScopedValue source(MakeString(kLongA));
    Measure(state, [&] {
        ScriptValue copy;
        CopyValue(copy, *source);
        benchmark::DoNotOptimize(copy);
        FreeValue(copy);
    });
}
BENCHMARK(Engine_CopyRelease_String);

void Base_CopyRelease_String(benchmark::State& state) {
    const BaseValue source = BaseString(kLongA);
    Measure(state, [&] {
        BaseValue copy = source;
        benchmark::DoNotOptimize(copy);
    });
}
BENCHMARK(Base_CopyRelease_String);

void Engine_CopyRelease_Array(benchmark::State& state) {
    ScopedValue source;
    EngineNumbers(*source, 100);
    Measure(state, [&] {
        ScriptValue copy;
        CopyValue(copy, *source);
        benchmark::DoNotOptimize(copy);
        FreeValue(copy);
    });
}
BENCHMARK(Engine_CopyRelease_Array);

void Base_CopyRelease_Array(benchmark::State& state) {
    const BaseValue source = BaseNumbers(100);
    Measure(state, [&] {
        BaseValue copy = source;
        benchmark::DoNotOptimize(copy);
    });
}
BENCHMARK(Base_CopyRelease_Array);

void Engine_Concat(benchmark::State& state, const char* a, const char* b) {
    ScopedValue left(MakeString(a)), right(MakeString(b)), result;
    Measure(state, [&] {
        Value_Add(*result, *left, *right);
        benchmark::DoNotOptimize(*result);
    });
}
BENCHMARK_CAPTURE(Engine_Concat, short, kShortA, kShortB);
BENCHMARK_CAPTURE(Engine_Concat, long, kLongA, kLongB);

void Base_Concat(benchmark::State& state, const char* a, const char* b) {
    const BaseValue left = BaseString(a), right = BaseString(b);
    BaseValue result;
    Measure(state, [&] {
        const auto& l = *std::get<std::shared_ptr<std::string>>(left.v);
        const auto& r = *std::get<std::shared_ptr<std::string>>(right.v);
        auto text = std::make_shared<std::string>();
        text->reserve(l.size() + r.size());
        text->append(l).append(r);
        result.v = std::move(text);
        benchmark::DoNotOptimize(result);
    });
}
BENCHMARK_CAPTURE(Base_Concat, short, kShortA, kShortB);
BENCHMARK_CAPTURE(Base_Concat, long, kLongA, kLongB);

void Engine_ArrayWrite_InPlace(benchmark::State& state) {
    ScopedValue array;
    EngineNumbers(*array, 1000);
    int i = 0;
    Measure(state, [&] {
        Array_SetValue(*array, MakeReal(i), i % 1000);
        ++i;
    });
}
BENCHMARK(Engine_ArrayWrite_InPlace);

void Base_ArrayWrite_InPlace(benchmark::State& state) {
    BaseValue array = BaseNumbers(1000);
    int i = 0;
    Measure(state, [&] {
        BaseWrite(array, static_cast<size_t>(i % 1000), i);
        ++i;
    });
}
BENCHMARK(Base_ArrayWrite_InPlace);

// A holder that is not the owner writes a shared array of 100 numbers: it gets its own copy.
void Engine_ArrayWrite_CopyOnWrite(benchmark::State& state) {
    ScopedValue owner;
    EngineNumbers(*owner, 100);
    Measure(state, [&] {
        ScriptValue holder = MakeUndefined();
        Array_SetValue(holder, *owner, kNoIndex);
        Array_SetValue(holder, MakeReal(-1), 0);
        benchmark::DoNotOptimize(holder);
        FreeValue(holder);
    });
}
BENCHMARK(Engine_ArrayWrite_CopyOnWrite);

void Base_ArrayWrite_CopyOnWrite(benchmark::State& state) {
    const BaseValue owner = BaseNumbers(100);
    Measure(state, [&] {
        BaseValue holder = owner;
        BaseWrite(holder, 0, -1);
        benchmark::DoNotOptimize(holder);
    });
}
BENCHMARK(Base_ArrayWrite_CopyOnWrite);

} // namespace

BENCHMARK_MAIN();
