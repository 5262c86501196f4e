// The world map on the real game.win, with the game's code beside the same with every game function
// doing nothing, in the same run:
// - its room start: room_map1 started afresh (its 1,179 instances made and created, the level
//   menu, the cursor and the 13 nodes reading their states from a save file of 200 keys in some 25
//   accesses, two of them writes), and the same with only the map's own objects doing nothing.
//   Goal: within 1.5 times of the start doing nothing;
// - its game step without the room draw (13 hover tests, 59 clouds, the level menu and the cursor,
//   about 1,150 animated decorations), goal within 1.3 times; and its whole frame drawn by the
//   offscreen OpenGL device through the 960 x 540 view (the 2,435 tiles and the decorations), goal
//   within 1.1 times.
#include "Files/Run/Run_StepServices.h"
#include "GamePlayBench.h"
#include "SaveOf200Keys.h"

namespace {
using namespace game;
using tarn::test::Play;

tarn::test::PlayOptions TheMap(bool pixels = false) {
    return {.room = rm::room_map1,
            .saveFile = SaveOf200Keys(),
            .pixels = pixels,
            .setUp = tarn::test::StartUpGlobals({.musicPlaying = false}),
            .logCalls = false};
}

void StartTheMap(benchmark::State& state) {
    Play play(TheMap());
    for (auto _ : state) play.Goto(rm::room_map1);
    Value instances;
    play.As(Inst(), [&] { instances = fn::instance_number(all); });
    state.counters["instances"] = instances.AsReal().raw();
}

void BM_WorldMapStartWithTheGameCode(benchmark::State& state) {
    StartTheMap(state);
}
BENCHMARK(BM_WorldMapStartWithTheGameCode)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_WorldMapStartWithEveryGameFunctionDoingNothing(benchmark::State& state) {
    const bench_game::LinkedThrough linked(bench_game::IdleEverything);
    StartTheMap(state);
}
BENCHMARK(BM_WorldMapStartWithEveryGameFunctionDoingNothing)->Unit(benchmark::kMillisecond)->MinTime(2);

// The map's own objects (the nodes, the level menu, its cursor and the camera's stand-in) doing
// nothing: their share is the first benchmark less this one.
bool OfTheMap(const char* name) {
    return bench_game::EventOfAny(name, {"oLevel", "oFaseFinal", "oMenuFases", "oSelecionaFase", "oCamera", "oMundo1"});
}
void LinkTheMapIdle(GameLinkRecord& record) {
    bench_game::IdleWhere(record, OfTheMap);
}

void BM_WorldMapStartWithTheMapsObjectsDoingNothing(benchmark::State& state) {
    const bench_game::LinkedThrough linked(LinkTheMapIdle);
    StartTheMap(state);
}
BENCHMARK(BM_WorldMapStartWithTheMapsObjectsDoingNothing)->Unit(benchmark::kMillisecond)->MinTime(2);

// Steps of the map at rest (no room draw), or whole frames drawn.
void RunTheMap(benchmark::State& state, bool drawn) {
    Play play(TheMap(drawn));
    if (!drawn) Step_Services().drawRoom = nullptr;
    play.Frames(10);
    for (auto _ : state) play.Frames(1);
}

void BM_WorldMapStepWithTheGameCode(benchmark::State& state) {
    RunTheMap(state, false);
}
BENCHMARK(BM_WorldMapStepWithTheGameCode)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_WorldMapStepWithEveryGameFunctionDoingNothing(benchmark::State& state) {
    const bench_game::LinkedThrough linked(bench_game::IdleEverything);
    RunTheMap(state, false);
}
BENCHMARK(BM_WorldMapStepWithEveryGameFunctionDoingNothing)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_WorldMapFrameWithTheGameCode(benchmark::State& state) {
    RunTheMap(state, true);
}
BENCHMARK(BM_WorldMapFrameWithTheGameCode)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_WorldMapFrameWithEveryGameFunctionDoingNothing(benchmark::State& state) {
    const bench_game::LinkedThrough linked(bench_game::IdleEverything);
    RunTheMap(state, true);
}
BENCHMARK(BM_WorldMapFrameWithEveryGameFunctionDoingNothing)->Unit(benchmark::kMillisecond)->MinTime(3);
} // namespace

int main(int argc, char** argv) {
    return bench_game::Run(argc, argv);
}
