// What the enemies cost a level step, on the real game.win: room_level4 (25 oInimigoComum, 24
// oInimigoEsperto) stepped 1,000 times without drawing, the player still and far above, beside
// the same room with the family's compiled functions doing nothing, and beside the collision
// queries the enemies make (every place_meeting, instance_place and position_meeting, with its
// caller and arguments) replayed straight through the builtins by id: those of the room's tenth
// step (every enemy walking, the careful ones testing ledges), 1,000 times over, with the callers
// where that step left them (a query moves its caller's box to the place asked, so they stand
// near where they asked). The enemies' share (the first less the second) should be within 1.5
// times the queries' cost, scaled by the queries the 1,000 steps made (queries_per_step) over
// those of the tenth (step_queries); with the smooth camera off (every enemy re-seeds and shakes
// the view every step) within 1.3 times the step with it on.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "Files/Code/Code_Record.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Runner/Runner_Link.h"
#include "Game/support/Play.h"
#include "Game/support/StartUp.h"
#include "GamePlayBench.h"

namespace {
using namespace game;
using tarn::test::Play;
using tarn::test::PlayOptions;

constexpr int kSteps = 1000;
constexpr int kEnemies = 49;
constexpr int kRecordedStep = 10;

PlayOptions Level4(bool smooth) {
    return {.room = rm::room_level4,
            .setUp =
                [smooth] {
                    global[smoothCam] = smooth ? 1 : 0;
                    global[ganhou] = 0;
                    global[perdeu] = 0;
                    global[musica] = snd::xFase;
                },
            .logCalls = false};
}

// The room afresh, the player far above every enemy, no room draw.
void Restart(Play& play) {
    play.Goto(rm::room_level4);
    Step_Services().drawRoom = nullptr;
    const Inst player = play.First(obj::oPlayer);
    player[y] = -3000;
}

void StepLevel(benchmark::State& state, bool smooth) {
    Play play(Level4(smooth));
    for (auto _ : state) {
        state.PauseTiming();
        Restart(play);
        state.ResumeTiming();
        play.Frames(kSteps);
    }
    state.counters["enemy_steps"] = kSteps * kEnemies;
}

void BM_Level4WithTheEnemiesCode(benchmark::State& state) {
    StepLevel(state, true);
}
BENCHMARK(BM_Level4WithTheEnemiesCode)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_Level4WithTheEnemiesCodeSmoothCameraOff(benchmark::State& state) {
    StepLevel(state, false);
}
BENCHMARK(BM_Level4WithTheEnemiesCodeSmoothCameraOff)->Unit(benchmark::kMillisecond)->MinTime(2);

// The family's functions (the six common kinds') made ones that do nothing.
bool OfTheFamily(const char* name) {
    return bench_game::EventOfAny(name, {"oInimigoComum_", "oInimigoEsperto_", "oInimigoPersegue_",
                                         "oInimigoMarinhoComum_", "oInimigoMarinhoEsperto_",
                                         "oInimigoMarinhoPersegue_"});
}
void LinkIdleEnemies(GameLinkRecord& record) {
    bench_game::IdleWhere(record, OfTheFamily);
}

void BM_Level4WithTheEnemiesDoingNothing(benchmark::State& state) {
    const bench_game::LinkedThrough linked(LinkIdleEnemies);
    StepLevel(state, true);
}
BENCHMARK(BM_Level4WithTheEnemiesDoingNothing)->Unit(benchmark::kMillisecond)->MinTime(2);

// A collision query as the enemies made it: the builtin, the caller (by its place among the room's
// enemies at the start) and the arguments.
struct Query {
    int builtin;
    int caller;
    ScriptValue args[3];
};
struct Recording {
    std::map<CInstance*, int> callers;
    std::vector<Query> queries;
    bool keep = true; // else only counted
    size_t count = 0;
};
Recording& Recorded() {
    static Recording recording;
    return recording;
}

void RecordQuery(const char* name, int argc, ScriptValue** args, const ScriptValue&) {
    face::BuiltinIndex index{};
    if (std::strcmp(name, "place_meeting") == 0)
        index = face::BuiltinIndex::place_meeting;
    else if (std::strcmp(name, "instance_place") == 0)
        index = face::BuiltinIndex::instance_place;
    else if (std::strcmp(name, "position_meeting") == 0)
        index = face::BuiltinIndex::position_meeting;
    else
        return;
    Recording& recording = Recorded();
    ++recording.count;
    const auto caller = recording.callers.find(face::Current().self);
    if (!recording.keep || caller == recording.callers.end() || argc != 3) return;
    Query query{link::BuiltinId(static_cast<int>(index)), caller->second, {}};
    for (int i = 0; i < 3; ++i)
        query.args[i] = MakeReal(args[i]->real);
    recording.queries.push_back(query);
}

std::vector<CInstance*> Enemies(Play& play) {
    std::vector<CInstance*> enemies;
    for (const Inst e : play.All(obj::oInimigoComum))
        enemies.push_back(e.Raw());
    return enemies;
}

// The queries of the 1,000 steps counted, the tenth step's kept.
void Record(Play& play) {
    Recording& recording = Recorded();
    recording = {};
    Restart(play);
    const std::vector<CInstance*> enemies = Enemies(play);
    for (size_t i = 0; i < enemies.size(); ++i)
        recording.callers[enemies[i]] = static_cast<int>(i);
    face::Observer().onCall = RecordQuery;
    recording.keep = false;
    play.Frames(kRecordedStep - 1);
    recording.keep = true;
    play.Frames(1);
    recording.keep = false;
    play.Frames(kSteps - kRecordedStep);
    face::Observer().onCall = nullptr;
}

void BM_Level4TenthStepsCollisionQueriesReplayed1000Times(benchmark::State& state) {
    Play play(Level4(true));
    Record(play);
    Restart(play);
    play.Frames(kRecordedStep);
    const std::vector<CInstance*> callers = Enemies(play);
    std::vector<Query> queries = Recorded().queries;
    ScriptValue result = MakeUndefined();
    for (auto _ : state) {
        for (int step = 0; step < kSteps; ++step)
            for (Query& q : queries) {
                ScriptValue* args[] = {&q.args[0], &q.args[1], &q.args[2]};
                benchmark::DoNotOptimize(
                    CallBuiltin(callers[q.caller], callers[q.caller], result, 3, q.builtin, args));
            }
    }
    state.counters["step_queries"] = static_cast<double>(queries.size());
    state.counters["queries_per_step"] = static_cast<double>(Recorded().count) / kSteps;
}
BENCHMARK(BM_Level4TenthStepsCollisionQueriesReplayed1000Times)->Unit(benchmark::kMillisecond)->MinTime(2);
} // namespace

int main(int argc, char** argv) {
    return bench_game::Run(argc, argv);
}
