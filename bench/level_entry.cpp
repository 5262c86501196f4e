// Entering room_level1 on the real game.win with a 200-key "SaveGame.sav": with the game's code
// (the Create events of the player and the clock, each with its save-file brackets), beside the
// same room entered with every function of the game doing nothing. The first should take at most
// 1.2 times as long as the second.
#include <benchmark/benchmark.h>

#include <string>

#include "Game/support/StartUp.h"
#include "GamePlayBench.h"

namespace {
using namespace game;
using tarn::test::Play;

// A save file of 200 keys: a game well under way.
std::string SaveOf200Keys() {
    std::string text = "[preferencias]\r\nidioma=\"portugues\"\r\ndificuldade=\"normal\"\r\ntempo=\"true\"\r\n";
    text += "[equipado]\r\nhearts=\"3.000000\"\r\npowerup=\"power2\"\r\n";
    text += "[Pontuacao]\r\nHighScore=\"1200.000000\"\r\nTotalMoedas=\"640.000000\"\r\n";
    text += "[Tempo]\r\nSegundos=\"12.000000\"\r\nMinutos=\"34.000000\"\r\nHoras=\"2.000000\"\r\nTotal=\"9252.000000\"\r\n";
    int keys = 13;
    text += "[Levels]\r\n";
    for (int level = 0; level <= 51; ++level, ++keys) text += "Level" + std::to_string(level) + "=\"2.000000\"\r\n";
    text += "[inventario]\r\n";
    for (int slot = 0; slot < 30; ++slot, ++keys) text += "slot" + std::to_string(slot) + "=\"3.000000\"\r\n";
    for (int room = 0; keys < 200; ++room) {
        text += "[room_level" + std::to_string(room) + "]\r\n";
        for (const char* coin : {"PrimeiraMoedaEspecial", "SegundaMoedaEspecial", "TerceiraMoedaEspecial"})
            if (keys < 200) text += coin + std::string("=\"1.000000\"\r\n"), ++keys;
        if (keys < 200) text += "[Tempo]\r\nroom_level" + std::to_string(room) + "=\"95.000000\"\r\n", ++keys;
    }
    return text;
}

// Every compiled function of the game made one that does nothing, for the runs started meanwhile.
void LinkIdle(GameLinkRecord& record) {
    bench_game::IdleWhere(record, [](const char*) { return true; });
}

// One entry (a function of its own, so that an instruction-counting profiler can be told to count
// just this: valgrind --tool=callgrind --toggle-collect='*EnterOnce*').
[[gnu::noinline]] void EnterOnce(Play& play) {
    play.Goto(rm::room_level1);
}

void EnterLevel1(benchmark::State& state) {
    Play play({.room = rm::room_level1, .saveFile = SaveOf200Keys(), .setUp = tarn::test::StartUpGlobals(),
               .logCalls = false});
    for (auto _ : state) EnterOnce(play);
}

void BM_EnterLevel1WithTheGamesCode(benchmark::State& state) {
    EnterLevel1(state);
}
BENCHMARK(BM_EnterLevel1WithTheGamesCode)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_EnterLevel1WithCodeThatDoesNothing(benchmark::State& state) {
    Link_Override() = LinkIdle;
    EnterLevel1(state);
    Link_Override() = nullptr;
}
BENCHMARK(BM_EnterLevel1WithCodeThatDoesNothing)->Unit(benchmark::kMillisecond)->MinTime(2);
} // namespace

int main(int argc, char** argv) {
    return bench_game::Run(argc, argv);
}
