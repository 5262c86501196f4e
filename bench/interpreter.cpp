// The bytecode interpreter beside Lua 5.4 on the same programs: recursive fib(27) through script
// calls, a 10-million-step loop of local arithmetic, a loop of instance-variable reads and writes,
// string building, and filling and summing a 1-million-element array. Each program runs in the
// fast loop, in the debug loop and in Lua.
#include <benchmark/benchmark.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <string>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Instance.h"
#include "support/BytecodeWorld.h"

namespace {
using tarn::test::BytecodeProgram;
using tarn::test::BytecodeWorld;

// Results are compared with == against `expected`, so each program must return a value a double
// holds exactly.
struct Program {
    const char* name;
    const char* bytecode;
    const char* lua;
    double expected;
};

// A counted loop of `body` with local i from 0 to `count`.
std::string Loop(const std::string& count, const std::string& body) {
    // The body must leave the stack as it found it and must not define the labels `loop` or
    // `done`. Those names are fixed, so a program can hold only one such loop. The test comes
    // before the body, so a count of 0 skips it.
    return "push.i 0\nconv.i.v\npop.v.v local.i\nloop:\npush.l.v i\npush.i " + count +
           "\nset.i.v lt\nbf done\n" + body +
           "push.l.v i\npush.i 1\nadd.i.v\npop.v.v local.i\nb loop\ndone:\n";
}

// Adds 2i for i from 0 to 9,999,999, which is 10,000,000 * 9,999,999 = 99,999,990,000,000, still
// below 2^53 and so exact.
const std::string kLocals =
    "push.i 0\nconv.i.v\npop.v.v local.sum\n" +
    Loop("10000000", "push.l.v sum\npush.l.v i\npush.i 2\nmul.i.v\nadd.v.v\npop.v.v local.sum\n") +
    "push.l.v sum\nret.v";
// The count is set back to 0 first because every run uses the same instance; without that a second
// run would return 2,000,000.
const std::string kInstance = "push.i 0\nconv.i.v\npop.v.v self.count\n" +
                              Loop("1000000", "push.v self.count\npush.i 1\nadd.i.v\npop.v.v self.count\n") +
                              "push.v self.count\nret.v";
const std::string kStrings =
    "push.s \"\"\nconv.s.v\npop.v.v local.s\n" +
    Loop("20000", "push.l.v s\npush.s \"ab\"\nconv.s.v\nadd.v.v\npop.v.v local.s\n") +
    "push.d 0\nconv.d.v\nret.v";
// The fill pushes i twice, first as the value and then, converted to an integer, as the index. The
// summing loop is written out with labels of its own, since a second Loop would repeat `loop` and
// `done`. The sum is 999,999 * 1,000,000 / 2 = 499,999,500,000.
const std::string kArray =
    Loop("1000000", "push.l.v i\npush.l.v i\nconv.v.i\npop.v.v local.a[]\n") +
    "push.i 0\nconv.i.v\npop.v.v local.sum\npush.i 0\nconv.i.v\npop.v.v local.i\nsum:\npush.l.v i\n"
    "push.i 1000000\nset.i.v lt\nbf summed\npush.l.v sum\npush.l.v i\nconv.v.i\npush.v local.a[]\nadd.v.v\n"
    "pop.v.v local.sum\npush.l.v i\npush.i 1\nadd.i.v\npop.v.v local.i\nb sum\nsummed:\npush.l.v sum\nret.v";

// A program's position here is also the code index RunVM passes to the world, so the order must
// match the order in which Bench adds them. The "fib" entry only pushes 27 and calls the recursive
// script.
const Program kPrograms[] = {
    {"fib", "push.i 27\nconv.i.v\ncall.i fib 1\nret.v",
     "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end return fib(27)",
     196418},
    {"locals", kLocals.c_str(),
     "local sum, i = 0, 0 while i < 10000000 do sum = sum + i * 2 i = i + 1 end return sum", 99999990000000},
    {"instance", kInstance.c_str(),
     "local self = {count = 0} self.count = 0 local i = 0 while i < 1000000 do self.count = self.count + 1 "
     "i = i + 1 end return self.count",
     1000000},
    {"strings", kStrings.c_str(),
     "local s, i = '', 0 while i < 20000 do s = s .. 'ab' i = i + 1 end return 0", 0},
    {"array", kArray.c_str(),
     "local a, i = {}, 0 while i < 1000000 do a[i] = i i = i + 1 end local sum = 0 i = 0 while i < 1000000 "
     "do "
     "sum = sum + a[i] i = i + 1 end return sum",
     499999500000},
};

// The result of fib(n - 1) stays on the stack while fib(n - 2) is computed, and add.v.v then takes
// both.
const char* kFib = R"(push.b.v argument0
push.i 2
set.i.v lt
bf recurse
push.b.v argument0
ret.v
recurse:
push.b.v argument0
push.i 1
sub.i.v
call.i fib 1
push.b.v argument0
push.i 2
sub.i.v
call.i fib 1
add.v.v
ret.v)";

struct Bench {
    BytecodeWorld world;
    CInstance* self = nullptr;
    DummyConsole quiet;
    Bench() {
        BytecodeProgram program;
        for (const Program& p : kPrograms)
            program.Add(std::string("gml_Script_") + p.name, p.bytecode);
        // Added after the loop so that the entries of kPrograms keep indices 0 to 4; the script
        // definition below refers to this code by the index returned.
        const int fib = program.Add("gml_Script_fib", kFib, {.argumentCount = 1, .argumentFlags = 4});
        GameDataBuilder builder;
        builder.Header({.name = "Bench"})
            .Scripts({ScriptDef{.name = "fib", .code = fib}})
            .Objects({ObjectDef{.name = "oBench"}});
        if (!world.Load(builder, program)) std::abort();
        // Object 0 is oBench, the only one defined; its instance holds the `count` variable of the
        // "instance" program.
        self = world.World().Spawn(0);
    }
};

// Built on the first call and kept until the process ends, so all VM benchmarks share one loaded
// world and loading stays outside their timed loops.
Bench& Shared() {
    static Bench* bench = new Bench();
    return *bench;
}

void RunVM(benchmark::State& state, int index, bool debugLoop) {
    Bench& bench = Shared();
    for (auto _ : state) {
        ScriptValue result = bench.world.Run(index, bench.self, {}, debugLoop);
        // SkipWithError does not leave the body, so the result is still freed below.
        if (result.real != kPrograms[index].expected) state.SkipWithError("wrong result");
        FreeValue(result);
    }
}

void RunLua(benchmark::State& state, int index) {
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    // Compiled once, outside the timed loop; the chunk stays at the bottom of the stack.
    luaL_loadstring(lua, kPrograms[index].lua);
    for (auto _ : state) {
        // lua_call consumes the function it calls, so each iteration calls a copy. Popping the
        // result then leaves just the chunk for the next one.
        lua_pushvalue(lua, -1);
        lua_call(lua, 0, 1);
        if (lua_tonumber(lua, -1) != kPrograms[index].expected) state.SkipWithError("wrong result");
        lua_pop(lua, 1);
    }
    lua_close(lua);
}

void RegisterAll() {
    for (int i = 0; i < static_cast<int>(std::size(kPrograms)); ++i) {
        const std::string name = kPrograms[i].name;
        // The index is captured by value because the lambda runs from main after this loop has
        // ended.
        benchmark::RegisterBenchmark(("VM/" + name).c_str(), [i](benchmark::State& s) {
            RunVM(s, i, false);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("VMDebugLoop/" + name).c_str(), [i](benchmark::State& s) {
            RunVM(s, i, true);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Lua/" + name).c_str(), [i](benchmark::State& s) {
            RunLua(s, i);
        })->Unit(benchmark::kMillisecond);
    }
}
} // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
