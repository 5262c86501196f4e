// What the typewriter box costs a frame, on the real game.win: one Draw event of a box with a
// 290-character page (accented letters included) on its last typed frame (the string_copy of the
// whole page, the band and the text), beside one draw_text_ext of the same whole page in the same
// font. The glyphs come from the font's cache in both.
#include <string>

#include "GamePlayBench.h"
#include "GameStory.h"
#include "Game/StoryAndLevelEnd/TypewriterText.h"

namespace {
using namespace game;
using bench_game::Running;
using tarn::test::Play;

constexpr int kLength = 290;

// The story's Portuguese pages run together, cut to 290 characters.
Value Page() {
    std::string pages;
    for (const story::Record& record : story::kAll)
        if (std::string(record.language) == "portugues") pages += std::string(record.text) + " ";
    Value page;
    Running()->As(Inst(), [&] { page = fn::string_copy(pages, 1, kLength); });
    return page;
}

Inst Box() {
    Play& play = *Running();
    if (const Inst box = play.First(obj::oWriteText)) return box;
    play.As(Inst(), [] { scr_text(Page(), 1, 480, 378); });
    return play.First(obj::oWriteText);
}

void BM_TypewriterBoxDrawOnItsLastTypedFrame(benchmark::State& state) {
    Play& play = *Running();
    const Inst box = Box();
    ScriptValue result = MakeUndefined();
    play.As(box, [&] {
        for (auto _ : state) {
            box[v::time] = kLength - 1;
            compiled::tsl_Object_oWriteText_Draw_0(box.Raw(), box.Raw(), result, 0, nullptr);
        }
        state.counters["characters"] = fn::string_length(box[print]).AsReal().raw();
    });
}
BENCHMARK(BM_TypewriterBoxDrawOnItsLastTypedFrame);

void BM_OneDrawTextExtOfTheWholePage(benchmark::State& state) {
    Play& play = *Running();
    const Inst box = Box();
    const Value page = box[v::text];
    play.As(box, [&] {
        fn::draw_set_font(fnt::fSmall);
        for (auto _ : state) fn::draw_text_ext(480, 378, page, 36, 960);
    });
}
BENCHMARK(BM_OneDrawTextExtOfTheWholePage);
} // namespace

int main(int argc, char** argv) {
    // A story room whose own screen opens no box (another language).
    return bench_game::Main(argc, argv,
                            {.room = rm::room_story_boss1, .setUp = [] { global[idioma] = "espanhol"; }, .logCalls = false});
}
