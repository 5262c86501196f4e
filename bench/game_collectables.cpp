// What the level's collectables cost, on the real game.win: room_level1 (its coins, special coins
// and power-up among the rest of the level) stepped 1,000 times without drawing, the player still
// and far above, with the game's code beside the same room with every game function doing nothing
// (the game code together should stay within 30 % over it) and beside it with only the
// collectables' functions doing nothing (their own share); and the room's coins drawn once each
// through their Draw events (a spinning coin's is draw_self) beside the same coins drawn as the
// runner draws an instance without one (within 1.2 times as long).
#include <cstdlib>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Record.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Runner/Runner_Link.h"
#include "GamePlayBench.h"
#include "Game/support/Play.h"
#include "Game/support/StartUp.h"

namespace {
using namespace game;
using tarn::test::Play;
using tarn::test::PlayOptions;

constexpr int kSteps = 1000;

PlayOptions Level1() {
    return {.room = rm::room_level1, .setUp = tarn::test::StartUpGlobals(), .logCalls = false};
}

// The room afresh, the player far above everything, no room draw.
void Restart(Play& play) {
    play.Goto(rm::room_level1);
    Step_Services().drawRoom = nullptr;
    play.First(obj::oPlayer)[y] = -3000;
}

void StepLevel(benchmark::State& state) {
    Play play(Level1());
    for (auto _ : state) {
        state.PauseTiming();
        Restart(play);
        state.ResumeTiming();
        play.Frames(kSteps);
    }
    state.counters["coins"] = play.Count(obj::oMoeda);
}

void BM_Level1StepWithTheGameCode(benchmark::State& state) {
    StepLevel(state);
}
BENCHMARK(BM_Level1StepWithTheGameCode)->Unit(benchmark::kMillisecond)->MinTime(2);

// The coins, special coins, power-ups, unlock pickups and their effects.
bool OfTheCollectables(const char* name) {
    return bench_game::EventOfAny(name, {"oMoeda", "oPegaMoeda", "oPowerUp", "oPegaPowerUp", "oCoracaoExtra", "oNado",
                                         "oPuloDuplo", "oNovoPersonagem"});
}

void LinkTheCollectablesIdle(GameLinkRecord& record) {
    bench_game::IdleWhere(record, OfTheCollectables);
}

void BM_Level1StepWithEveryGameFunctionDoingNothing(benchmark::State& state) {
    const bench_game::LinkedThrough linked(bench_game::IdleEverything);
    StepLevel(state);
}
BENCHMARK(BM_Level1StepWithEveryGameFunctionDoingNothing)->Unit(benchmark::kMillisecond)->MinTime(2);

// The collectables' own share of the step: the first benchmark less this one.
void BM_Level1StepWithTheCollectablesDoingNothing(benchmark::State& state) {
    const bench_game::LinkedThrough linked(LinkTheCollectablesIdle);
    StepLevel(state);
}
BENCHMARK(BM_Level1StepWithTheCollectablesDoingNothing)->Unit(benchmark::kMillisecond)->MinTime(2);

// The coins of room_level1 as it starts, spinning.
std::vector<CInstance*> Coins(Play& play) {
    std::vector<CInstance*> coins;
    for (const Inst coin : play.All(obj::oMoeda)) coins.push_back(coin.Raw());
    return coins;
}

void BM_Level1CoinsThroughTheirDrawEvents(benchmark::State& state) {
    Play play(Level1());
    const std::vector<CInstance*> coins = Coins(play);
    play.As(Inst(), [&] {
        for (auto _ : state)
            for (CInstance* coin : coins) Room_DrawInstance(coin);
    });
    state.counters["coins"] = static_cast<double>(coins.size());
}
BENCHMARK(BM_Level1CoinsThroughTheirDrawEvents);

// The same coins as instances of an object without a Draw event (the sparkle's, which the runner
// draws by its sprite), given the coin's sprite and frame, at the coins' places.
void BM_Level1CoinsByTheDefaultDraw(benchmark::State& state) {
    Play play(Level1());
    std::vector<CInstance*> stand_ins;
    for (const Inst coin : play.All(obj::oMoeda)) {
        const Inst plain = play.Create(obj::oPegaMoeda, coin[x].AsReal().raw(), coin[y].AsReal().raw());
        plain[sprite_index] = spr::sMoeda;
        plain[image_index] = coin[image_index].Get();
        stand_ins.push_back(plain.Raw());
    }
    play.As(Inst(), [&] {
        for (auto _ : state)
            for (CInstance* plain : stand_ins) Room_DrawInstance(plain);
    });
    state.counters["coins"] = static_cast<double>(stand_ins.size());
}
BENCHMARK(BM_Level1CoinsByTheDefaultDraw);
} // namespace

int main(int argc, char** argv) {
    return bench_game::Run(argc, argv);
}
