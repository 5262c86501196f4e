// What the game's code pays for its face, on the real game.win: a builtin call through fn:: beside
// CallBuiltin by id with the arguments already in place and beside the builtin's own function called
// straight (keyboard_check beside a direct C++ entry too), a variable read and a "+= 0.5" beside
// Variable_GetValue and Variable_SetValue by id; and the harness's own costs: a Play from its start
// to room_level1, and 300 frames of that room with the device that draws no pixels.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "Files/Code/Code_Operators.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Variable/Variable_Main.h"
#include "Game/support/Play.h"
#include "Shim/Win32/Win32Types.h"

namespace {
using namespace game;
using tarn::test::Play;

std::unique_ptr<Play>& Running() {
    static std::unique_ptr<Play> play;
    return play;
}

// Runs the benchmark's loop as game code of the level's player.
template <typename Body>
void AsPlayer(Body&& body) {
    Play& play = *Running();
    play.As(play.First(obj::oPlayer), body);
}

void BM_BuiltinThroughTheFace(benchmark::State& state) {
    AsPlayer([&] {
        double a = 0;
        for (auto _ : state) benchmark::DoNotOptimize(fn::lerp(a += 1, 10, 0.25));
    });
}
BENCHMARK(BM_BuiltinThroughTheFace);

void BM_BuiltinById(benchmark::State& state) {
    AsPlayer([&] {
        const int id = link::BuiltinId(static_cast<int>(face::BuiltinIndex::lerp));
        ScriptValue a = MakeReal(0), b = MakeReal(10), t = MakeReal(0.25), result = MakeUndefined();
        ScriptValue* args[] = {&a, &b, &t};
        for (auto _ : state) {
            a.real += 1;
            benchmark::DoNotOptimize(::CallBuiltin(Self().Raw(), Other().Raw(), result, 3, id, args));
        }
    });
}
BENCHMARK(BM_BuiltinById);

// The same builtin's function called straight through its pointer with the values in place: the
// floor under both routes above.
void BM_BuiltinDirect(benchmark::State& state) {
    AsPlayer([&] {
        const TRoutine lerp = Function_Get(link::BuiltinId(static_cast<int>(face::BuiltinIndex::lerp)))->function;
        benchmark::DoNotOptimize(lerp);
        ScriptValue args[] = {MakeReal(0), MakeReal(10), MakeReal(0.25)};
        ScriptValue result = MakeUndefined();
        for (auto _ : state) {
            args[0].real += 1;
            FreeValue(result);
            lerp(result, Self().Raw(), Other().Raw(), 3, args);
            benchmark::DoNotOptimize(result.real);
        }
    });
}
BENCHMARK(BM_BuiltinDirect);

void BM_KeyboardCheckThroughTheFace(benchmark::State& state) {
    AsPlayer([&] {
        for (auto _ : state) benchmark::DoNotOptimize(fn::keyboard_check(VK_LEFT));
    });
}
BENCHMARK(BM_KeyboardCheckThroughTheFace);

void BM_KeyboardCheckById(benchmark::State& state) {
    AsPlayer([&] {
        const int id = link::BuiltinId(static_cast<int>(face::BuiltinIndex::keyboard_check));
        ScriptValue key = MakeReal(VK_LEFT), result = MakeUndefined();
        ScriptValue* args[] = {&key};
        for (auto _ : state)
            benchmark::DoNotOptimize(::CallBuiltin(Self().Raw(), Other().Raw(), result, 1, id, args));
    });
}
BENCHMARK(BM_KeyboardCheckById);

void BM_KeyboardCheckDirect(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Keyboard_Check(VK_LEFT));
}
BENCHMARK(BM_KeyboardCheckDirect);

void BM_VariableReadThroughTheFace(benchmark::State& state) {
    AsPlayer([&] {
        Self()[mpos] = 1.5;
        for (auto _ : state) {
            const Value v = Self()[mpos];
            benchmark::DoNotOptimize(v.raw().real);
        }
    });
}
BENCHMARK(BM_VariableReadThroughTheFace);

void BM_VariableReadById(benchmark::State& state) {
    AsPlayer([&] {
        Self()[mpos] = 1.5;
        CInstance* self = Self().Raw();
        const int id = link::VariableId(v::mpos.slot);
        ScriptValue out = MakeUndefined();
        for (auto _ : state) {
            Variable_GetValue(self, id, kNoIndex, &out);
            benchmark::DoNotOptimize(out.real);
        }
    });
}
BENCHMARK(BM_VariableReadById);

void BM_AddHalfThroughTheFace(benchmark::State& state) {
    AsPlayer([&] {
        Self()[mpos] = 0;
        for (auto _ : state) Self()[mpos] += 0.5;
    });
}
BENCHMARK(BM_AddHalfThroughTheFace);

void BM_AddHalfById(benchmark::State& state) {
    AsPlayer([&] {
        Self()[mpos] = 0;
        CInstance* self = Self().Raw();
        const int id = link::VariableId(v::mpos.slot);
        ScriptValue value = MakeUndefined();
        for (auto _ : state) {
            Variable_GetValue(self, id, kNoIndex, &value);
            Value_AddReal(value, value, 0.5);
            Variable_SetValue(self, id, kNoIndex, &value);
        }
    });
}
BENCHMARK(BM_AddHalfById);

// The harness itself: a Play's start into room_level1 (the shared Play is set aside meanwhile), and
// frames of the level.
void BM_PlayStartToLevel1(benchmark::State& state) {
    Running().reset();
    for (auto _ : state) {
        const Play play({.room = rm::room_level1, .logCalls = false});
        benchmark::DoNotOptimize(play.FrameCount());
    }
    Running() = std::make_unique<Play>(tarn::test::PlayOptions{.room = rm::room_level1, .logCalls = false});
}
BENCHMARK(BM_PlayStartToLevel1)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Level1Frames300(benchmark::State& state) {
    for (auto _ : state) Running()->Frames(300);
}
BENCHMARK(BM_Level1Frames300)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

int main(int argc, char** argv) {
    // As the game's tests run: no display, no sound device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    Running() = std::make_unique<Play>(tarn::test::PlayOptions{.room = rm::room_level1, .logCalls = false});
    benchmark::RunSpecifiedBenchmarks();
    Running().reset();
    benchmark::Shutdown();
    return 0;
}
