// What a stomp adds to a level step, on the real game.win in room_level1 (no drawing): the step in
// which the player lands on a common enemy (one save bracket: the defeats) and the one in which it
// lands on a boss-flagged enemy with no energy left (five: the score record, "HighScore", the extra
// heart, the best time read, the times and defeats written), beside a plain step of the same room
// with the player far from every enemy, and beside the same brackets run alone through the save
// module. The stomp's extra (its step less the plain one) should be within 1.2 times its brackets
// alone: the game code adds nothing noticeable to the save's cost. The stomp's sound starts a voice
// of the mixer as well (the boss's jingle too, with the music's fade): its cost stands beside them.
#include <benchmark/benchmark.h>

#include "Files/Run/Run_StepServices.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/support/StartUp.h"
#include "GamePlayBench.h"
#include "support/BuiltinCall.h"

namespace {
using namespace game;
using tarn::test::Play;

constexpr double kSpotX = 400, kSpotY = 100; // in the air over room_level1's start, no enemy near

Play& Running() {
    return *bench_game::Running();
}

void PlayerAt(double px, double py) {
    const Inst player = Running().First(obj::oPlayer);
    player[x] = px;
    player[y] = py;
}

// An enemy made at the spot with the player 40 pixels over it, the level not won; for a boss, a
// score that beats the table's best (the common stomp's does not: its one bracket).
Inst EnemyUnderThePlayer(int bossRow) {
    Play& play = Running();
    const Inst enemy = play.Create(obj::oInimigoComum, kSpotX, kSpotY);
    enemy[boss] = bossRow;
    enemy[energia] = 0;
    play.As(Inst(), [bossRow] {
        global[ganhou] = 0;
        global[tocouInimigo] = 0;
        global[score] = bossRow == 0 ? fn::highscore_value(1) - 50 : fn::highscore_value(1) + 1;
    });
    PlayerAt(kSpotX, kSpotY - 40);
    return enemy;
}

// The enemy gone, and the stomp's sound stopped (else each iteration would add a voice to mix).
void Remove(Inst enemy) {
    Running().As(enemy, [] { fn::instance_destroy(); });
    for (const SoundId effect : {snd::xEnemy, snd::xBossSuccess})
        tarn::test::CallNamed("audio_stop_sound", {effect.index});
}

void BM_PlainStep(benchmark::State& state) {
    PlayerAt(kSpotX, -3000);
    for (auto _ : state)
        Running().Frames(1);
}
BENCHMARK(BM_PlainStep)->Unit(benchmark::kMillisecond);

void StompStep(benchmark::State& state, int bossRow) {
    for (auto _ : state) {
        state.PauseTiming();
        const Inst enemy = EnemyUnderThePlayer(bossRow);
        state.ResumeTiming();
        Running().Frames(1);
        state.PauseTiming();
        Remove(enemy);
        PlayerAt(kSpotX, -3000);
        Running().Frames(1); // the removed enemy freed
        state.ResumeTiming();
    }
}

void BM_CommonStompStep(benchmark::State& state) {
    StompStep(state, 0);
}
BENCHMARK(BM_CommonStompStep)->Unit(benchmark::kMillisecond);

void BM_BossDefeatStep(benchmark::State& state) {
    StompStep(state, 1);
}
BENCHMARK(BM_BossDefeatStep)->Unit(benchmark::kMillisecond);

void BM_CommonStompBracketAlone(benchmark::State& state) {
    for (auto _ : state)
        Running().As(Inst(), [] {
            const save::Bracket file;
            file.Write(save::kInimigosEliminados, global[enemiesKilled]);
        });
}
BENCHMARK(BM_CommonStompBracketAlone)->Unit(benchmark::kMillisecond);

void BM_BossDefeatBracketsAlone(benchmark::State& state) {
    for (auto _ : state)
        Running().As(Inst(), [] {
            const Value here = global[room];
            for (int i = 0; i < 2; ++i) { // the score record's "HighScore", then the defeat's own
                const save::Bracket file;
                file.Write(save::kHighScore, global[score]);
            }
            {
                const save::Bracket file;
                file.Write(save::kMaximoCoracoes, 5);
                file.Write(save::kHearts, 5);
            }
            Real best;
            {
                const save::Bracket file;
                best = file.Read(save::BestTimeKey(here));
            }
            const save::Bracket file;
            file.Write(save::kSegundos, 1);
            file.Write(save::kMinutos, 2);
            file.Write(save::kHoras, 0);
            file.Write(save::kTotal, 121);
            file.Write(save::BestTimeKey(here), best);
            file.Write(save::kInimigosEliminados, global[enemiesKilled]);
        });
}
BENCHMARK(BM_BossDefeatBracketsAlone)->Unit(benchmark::kMillisecond);

void BM_StompSoundAlone(benchmark::State& state) {
    for (auto _ : state) {
        Running().As(Inst(), [] { fn::audio_play_sound(snd::xEnemy, 0, false); });
        state.PauseTiming();
        tarn::test::CallNamed("audio_stop_sound", {snd::xEnemy.index});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StompSoundAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench_game::Main(
        argc, argv, {.room = rm::room_level1, .setUp = tarn::test::StartUpGlobals(), .logCalls = false},
        [](Play&) { Step_Services().drawRoom = nullptr; });
}
