// The level HUD's Draw GUI on the real game.win in a 1920 x 1080 window (a GUI of 960 x 540) with
// everything it can show: 15 containers, 15 hearts, the 3 special-coin slots, the score, the coins
// and the clock line; beside the same draw calls made straight through the drawing builtins from
// C++ in the same run (the texts already made). Each iteration ends with the batch flushed;
// "device draws" counts the device's draw calls of one HUD.
#include <benchmark/benchmark.h>

#include "Files/Graphics_API/Graphics_Batch.h"
#include "Game/Face/Constants.h"
#include "Game/Face/Face.h"
#include "GamePlayBench.h"
#include "Game/support/StartUp.h"

namespace {
using namespace game;
using tarn::test::Play;

void ShowEverything(Play& play) {
    play.Frames(10); // the device follows the window
    const Inst controller = play.First(obj::oScreenResize);
    const Inst clock = play.First(obj::oClock);
    play.As(controller, [&] {
        global[controles] = 1;
        global[maxHearts] = 15;
        global[lives] = 15;
        global[moedas] = 37;
        for (int coin = 0; coin < 3; ++coin) controller[pegouMoeda][coin] = 1;
        clock[exibeRelogio] = 1;
        fn::highscore_add("someone", 1200);
    });
    play.Frames(1);
}

void Count(benchmark::State& state, int drawsBefore) {
    state.counters["device draws"] =
        benchmark::Counter(GR_Batch_State().drawCalls - drawsBefore, benchmark::Counter::kAvgIterations);
}

void BM_HudDrawGui(benchmark::State& state) {
    Play& play = *bench_game::Running();
    const Inst controller = play.First(obj::oScreenResize);
    const int before = GR_Batch_State().drawCalls;
    play.As(controller, [&] {
        ScriptValue result{};
        for (auto _ : state) {
            compiled::tsl_Object_oScreenResize_Draw_64(controller.Raw(), controller.Raw(), result, 0, nullptr);
            GraphicsFlush();
        }
    });
    Count(state, before);
}
BENCHMARK(BM_HudDrawGui);

void Text(double x, double y, const Value& text) {
    fn::draw_set_alpha(0.3);
    fn::draw_set_colour(c_black);
    fn::draw_text(x + 3, y + 3, text);
    fn::draw_set_alpha(1);
    fn::draw_set_colour(c_white);
    fn::draw_text(x, y, text);
}

void BM_SameDrawCallsStraight(benchmark::State& state) {
    Play& play = *bench_game::Running();
    const Inst controller = play.First(obj::oScreenResize);
    const int before = GR_Batch_State().drawCalls;
    const Value score = "Score: 1200", coins = "Coins: 37",
                clockLine = "Time: 00:00:00 Total: 0000 Fase: 0000 Best: 0000";
    play.As(controller, [&] {
        for (auto _ : state) {
            fn::draw_set_colour(c_white);
            fn::display_set_gui_size(960, 540);
            for (const int subImage : {1, 0})
                for (int n = 0; n < 15; ++n) fn::draw_sprite(spr::sLife, subImage, 30 + 52 * (n % 5), 5 + 60 * (n / 5));
            for (int n = 0; n < 3; ++n) fn::draw_sprite(spr::sHUDMoedasEspeciais, 1, 30 + 52 * n, 75);
            fn::draw_set_font(fnt::fSmall);
            fn::draw_set_valign(fa_top);
            fn::draw_set_halign(fa_center);
            Text(480, 15, score);
            fn::draw_set_halign(fa_right);
            Text(930, 15, coins);
            fn::draw_set_halign(fa_center);
            Text(480, 490, clockLine);
            GraphicsFlush();
        }
    });
    Count(state, before);
}
BENCHMARK(BM_SameDrawCallsStraight);

} // namespace

int main(int argc, char** argv) {
    return bench_game::Main(argc, argv,
                            {.room = rm::room_level1,
                             .window = tarn::test::PixelSize{1920, 1080},
                             .setUp = tarn::test::StartUpGlobals({.then = [] { global[comoJogar] = 0; }}),
                             .logCalls = false},
                            ShowEverything);
}
