// The world map's room start on the real game.win: room_map1 started afresh (its 1,179 instances
// made and created, the level menu, the cursor and the 13 nodes reading their states from a save
// file of 200 keys in some 25 accesses, two of them writes) with the game's code, beside the same
// start with every game function doing nothing, and with only the map's own objects doing nothing,
// in the same run. Goal: within 1.5 times of the start doing nothing.
#include "GamePlayBench.h"
#include "SaveOf200Keys.h"

namespace {
using namespace game;
using tarn::test::Play;

void StartTheMap(benchmark::State& state) {
    Play play({.room = rm::room_map1,
               .saveFile = SaveOf200Keys(),
               .setUp = tarn::test::StartUpGlobals({.musicPlaying = false}),
               .logCalls = false});
    for (auto _ : state) play.Goto(rm::room_map1);
    Value instances;
    play.As(Inst(), [&] { instances = fn::instance_number(all); });
    state.counters["instances"] = instances.AsReal().raw();
}

void BM_WorldMapStartWithTheGameCode(benchmark::State& state) {
    StartTheMap(state);
}
BENCHMARK(BM_WorldMapStartWithTheGameCode)->Unit(benchmark::kMillisecond)->MinTime(2);

bool EveryFunction(const char*) {
    return true;
}
void LinkEveryFunctionIdle(GameLinkRecord& record) {
    bench_game::IdleWhere(record, EveryFunction);
}

void BM_WorldMapStartWithEveryGameFunctionDoingNothing(benchmark::State& state) {
    const bench_game::LinkedThrough linked(LinkEveryFunctionIdle);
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
} // namespace

int main(int argc, char** argv) {
    return bench_game::Run(argc, argv);
}
