// A benchmark program of the game's own code: one Play of the real game.win for the whole run, made
// before the benchmarks (as the game's tests run: no display, no sound device) and gone after them.
//
//     int main(int argc, char** argv) {
//         return bench_game::Main(argc, argv, {.room = rm::room_title, .logCalls = false});
//     }
//
// A program that makes its own Plays runs its benchmarks with `Run`; one that measures some of the
// game's code beside the same run with that code doing nothing (or timed on its own) links the runs
// between through a Link_Override that calls `IdleWhere` (or `ReplaceWhere`), set for the runs by
// a `LinkedThrough`.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "Files/Code/Code_Record.h"
#include "Files/Runner/Runner_Link.h"
#include "Game/support/Play.h"

namespace bench_game {

// No display and no sound device, as the game's tests run.
inline void Begin(int& argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
}

// The benchmarks of a program that makes its own Plays.
inline int Run(int argc, char** argv) {
    Begin(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The record's compiled functions whose names `pick` picks replaced by `with` (in a table that
// lasts until the next call).
inline void ReplaceWhere(GameLinkRecord& record, bool (*pick)(const char* name), TCodeFunction with) {
    static std::vector<CompiledFunctionEntry> table;
    table.assign(record.functions, record.functions + record.functionCount);
    for (CompiledFunctionEntry& entry : table)
        if (pick(entry.name)) entry.function = with;
    record.functions = table.data();
}

// The record's compiled functions whose names `idle` picks made ones that do nothing.
// The link override in force for a scope: the Plays started inside it link through `link`.
class LinkedThrough {
public:
    explicit LinkedThrough(LinkOverride link) { Link_Override() = link; }
    ~LinkedThrough() { Link_Override() = nullptr; }
    LinkedThrough(const LinkedThrough&) = delete;
    LinkedThrough& operator=(const LinkedThrough&) = delete;
};

inline void IdleWhere(GameLinkRecord& record, bool (*idle)(const char* name)) {
    ReplaceWhere(record, idle, [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {});
}

// Every compiled function of the game made one that does nothing (a LinkOverride).
inline void IdleEverything(GameLinkRecord& record) {
    IdleWhere(record, [](const char*) { return true; });
}

// Whether a compiled function is an event of an object whose name begins with one of the prefixes
// ("oMoeda" picks tsl_Object_oMoeda_Step_0 and tsl_Object_oMoedaEspecial_Create_0).
inline bool EventOfAny(const char* name, std::initializer_list<const char*> objectPrefixes) {
    constexpr std::string_view kEvent = "tsl_Object_";
    const std::string_view function(name);
    if (!function.starts_with(kEvent)) return false;
    for (const char* prefix : objectPrefixes)
        if (function.substr(kEvent.size()).starts_with(prefix)) return true;
    return false;
}

inline std::unique_ptr<tarn::test::Play>& Running() {
    static std::unique_ptr<tarn::test::Play> play;
    return play;
}

// Steps of the running Play, one an iteration, `between` run untimed before each.
inline void TimedSteps(benchmark::State& state, const std::function<void(tarn::test::Play&)>& between) {
    tarn::test::Play& play = *Running();
    for (auto _ : state) {
        state.PauseTiming();
        between(play);
        state.ResumeTiming();
        play.Frames(1);
    }
}

// `prepare` runs on the new Play before the benchmarks.
inline int Main(int argc, char** argv, tarn::test::PlayOptions options,
                const std::function<void(tarn::test::Play&)>& prepare = {}) {
    Begin(argc, argv);
    Running() = std::make_unique<tarn::test::Play>(std::move(options));
    if (prepare) prepare(*Running());
    benchmark::RunSpecifiedBenchmarks();
    Running().reset();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_game
