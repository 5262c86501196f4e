// The controller's Draw in each language: the attempts line and the title with their shadows, the
// title bar, the highlight while the player may choose; and a frame of the stage mid-game.
#include <gtest/gtest.h>

#include "Game/MemoryGame/MemoryPlay.h"
#include "support/GoldenFrame.h"

namespace tarn::test {
namespace {
using namespace game;

// The text draws of one frame, as "text (x, y) colour alpha".
std::vector<std::string> Texts(const Play& play) {
    std::vector<std::string> texts;
    for (const DrawRecord& draw : play.DrawsOf("draw_text")) {
        char line[160];
        std::snprintf(line, sizeof line, "%s (%d, %d) %06X %.1f", draw.call.args[2].Text(), Trunc(draw.call.args[0]),
                      Trunc(draw.call.args[1]), draw.colour, draw.alpha);
        texts.emplace_back(line);
    }
    return texts;
}

TEST(MemoryDraw, TheAttemptsTheTitleAndTheBarInEachLanguage) {
    const struct {
        const char* idioma;
        std::vector<std::string> texts;
    } kCases[] = {
        {"ingles",
         {"Flip Attempts: 5 (483, 493) 000000 0.3", "Flip Attempts: 5 (483, 490) 00FFFF 1.0",
          "Memory Game (483, 18) 000000 0.3", "Memory Game (480, 15) FFFFFF 1.0"}},
        {"portugues",
         {"Tentativas: 5 (483, 493) 000000 0.3", "Tentativas: 5 (483, 490) 00FFFF 1.0",
          "Jogo da Mem\xC3\xB3ria (483, 18) 000000 0.3", "Jogo da Mem\xC3\xB3ria (480, 15) FFFFFF 1.0"}},
        {"espanol", {}},
    };
    for (const auto& c : kCases) {
        Play play(MemoryStageRun({.idioma = c.idioma}));
        play.ForgetCalls();
        play.Frames(1);
        EXPECT_EQ(Texts(play), c.texts) << c.idioma;
        const std::vector<DrawRecord> bars = play.DrawsOf("draw_rectangle");
        ASSERT_EQ(bars.size(), 1u) << c.idioma;
        EXPECT_EQ(bars[0].call.args, (std::vector<Value>{0, 0, 960, 70, 0}));
        EXPECT_FLOAT_EQ(bars[0].alpha, 0.6f);
        EXPECT_EQ(bars[0].colour, 0u);
        for (const DrawRecord& text : play.DrawsOf("draw_text")) EXPECT_EQ(text.font, fnt::fSmall.index);
    }
}

TEST(MemoryDraw, TheHighlightLiesOnTheChosenCardOnlyWhileThePlayerMayChoose) {
    Play play(MemoryStageRun());
    const auto highlights = [&play] {
        std::vector<std::vector<Value>> at;
        for (const DrawRecord& draw : play.DrawsOf("draw_sprite"))
            if (draw.call.args[0] == spr::sSelecionaCartaMemoria) at.push_back(draw.call.args);
        return at;
    };
    play.As(play.First(obj::oMemoryGameControl), [] { Self()[mpos] = 8; });
    play.ForgetCalls();
    play.Frames(1);
    EXPECT_EQ(highlights(), (std::vector<std::vector<Value>>{{spr::sSelecionaCartaMemoria, 0, 350, 290}}));
    const auto [first, second] = Miss(play);
    Click(play, first);
    Click(play, second);
    play.ForgetCalls();
    play.Frames(1);
    EXPECT_TRUE(highlights().empty());
}

// A pair found (two faces up), the highlight on another card, the title bar and the attempts over
// the drifting background.
TEST(MemoryDraw, AStageMidGameDrawsAsTheGoldenFrame) {
    PlayOptions options = MemoryStageRun();
    options.pixels = true;
    Play play(options);
    // The deal reseeds from the clock: the frame's cards are dealt here, two rows alike.
    const char* const kShapes[] = {"circulo", "hexagono", "quadrado", "triangulo", "pentagono", "retangulo"};
    const std::vector<Inst> cards = Cards(play);
    for (int i = 0; i < 12; ++i) play.As(cards[i], [&] { Self()[v::type] = kShapes[i % 6]; });
    Click(play, 3);
    Click(play, 9);
    play.MouseTo(5, 5);
    play.As(play.First(obj::oMemoryGameControl), [] { Self()[mpos] = 7; });
    int width = 0, height = 0;
    const std::vector<uint32_t> frame = play.Screenshot(width, height);
    ExpectMatchesGolden(TARN_TEST_GOLDEN_DIR, "memory_stage", width, height, frame);
}

} // namespace
} // namespace tarn::test
