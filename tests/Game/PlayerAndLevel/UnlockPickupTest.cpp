// The notices of a beaten boss's reward: they fall into view, rest, and show their congratulation.
#include <gtest/gtest.h>

#include <map>

#include "Game/Enemies/EnemyPlay.h"
#include "Game/PlayerAndLevel/LevelPlay.h"

namespace tarn::test {
namespace {
using namespace game;

const std::string kHeartText = "Congratulations!#Your energy has been increased by +1 heart";
const std::string kHeartTexto = "Parabéns!#Sua energia foi aumentada por +1 coração";
const std::string kDoubleJumpText = "Congratulations!#Now you can Double-Jump";
const std::string kSwimTexto = "Parabéns!#Agora você tem a habilidade de nadar";
const std::string kNewCharacterText = "Congratulations!#Now you can play as Pipa#(Just go to inventory to select her)";

struct Notice {
    ObjectId object;
    double startY;
    int fallSteps; // the steps that move it: its text shows from the one after
    double restY, textY;
    std::string text; // in the language of the run
};

// Made in room_level10 (a 960 by 540 view) at the room's middle, each followed for `frames`
// frames: where it is each step, and from which frame its text shows, over its shadow.
void Follow(const std::vector<Notice>& notices, const char* language, int frames) {
    SCOPED_TRACE(language);
    Play play(EnemyLevel(rm::room_level10));
    play.As(Inst(), [language] { global[idioma] = language; }); // after the pause took the saved one
    RemoveEnemies(play);
    std::vector<Inst> made;
    for (const Notice& n : notices) made.push_back(play.Create(n.object, 480, n.startY));
    const int first = play.FrameCount() + 1;
    play.ForgetCalls();
    for (int step = 1; step <= frames; ++step) {
        play.Frames(1);
        for (size_t i = 0; i < notices.size(); ++i) {
            const Notice& n = notices[i];
            const double expected = std::min(n.startY + 2 * std::min(step, n.fallSteps), std::max(n.restY, n.startY));
            ASSERT_EQ(made[i][y], expected) << n.text << ", step " << step;
            ASSERT_EQ(made[i][escreve], step > n.fallSteps ? 1 : 0) << n.text << ", step " << step;
        }
    }
    std::map<std::string, std::vector<DrawRecord>> texts;
    for (const DrawRecord& d : play.DrawsOf("draw_text")) texts[d.call.args[2].Text()].push_back(d);
    for (const Notice& n : notices) {
        SCOPED_TRACE(n.text);
        const std::vector<DrawRecord>& drawn = texts[n.text];
        ASSERT_EQ(drawn.size(), 2u * static_cast<size_t>(frames - n.fallSteps));
        const DrawRecord &shadow = drawn[0], &text = drawn[1];
        EXPECT_EQ(shadow.call.frame, first + n.fallSteps);
        EXPECT_EQ(text.call.frame, first + n.fallSteps);
        EXPECT_EQ(shadow.call.args[0], 483);
        EXPECT_NEAR(Number(shadow.call.args[1]), n.textY + 3, 1e-9);
        EXPECT_EQ(shadow.colour, 0u);
        EXPECT_NEAR(shadow.alpha, 0.3, kDrawAlphaStep);
        EXPECT_EQ(text.call.args[0], 480);
        EXPECT_NEAR(Number(text.call.args[1]), n.textY, 1e-9);
        EXPECT_EQ(text.colour, 0xFFFFFFu);
        EXPECT_EQ(text.alpha, 1);
        EXPECT_EQ(text.font, fnt::fItens.index);
        EXPECT_EQ(text.halign, fa_center);
        EXPECT_EQ(text.valign, fa_middle);
    }
    EXPECT_EQ(play.DrawsOf("draw_text").size(), [&] {
        size_t all = 0;
        for (const Notice& n : notices) all += 2u * static_cast<size_t>(frames - n.fallSteps);
        return all;
    }());
}

TEST(UnlockPickup, TheCommonNoticesFallToAThirdOfTheViewAndOneBelowItStays) {
    Follow({{obj::oCoracaoExtra, -128, 154, 180, 270, kHeartText},
            {obj::oPuloDuplo, -128, 154, 180, 270, kDoubleJumpText}},
           "ingles", 160);
    Follow({{obj::oCoracaoExtra, -128, 154, 180, 270, kHeartTexto},
            {obj::oNado, 301, 0, 301, 270, kSwimTexto}},
           "portugues", 160);
}

// As the last boss makes them: the second character's notice rests 28 steps before the heart's.
TEST(UnlockPickup, TheNewCharacterRestsLowerAboveTheHeartMadeHigher) {
    Follow({{obj::oNovoPersonagem, -128, 244, 360, 540 / 1.16, kNewCharacterText},
            {obj::oCoracaoExtra, -364, 272, 180, 270, kHeartText}},
           "ingles", 275);
}

TEST(UnlockPickup, AnyOtherLanguageShowsNoText) {
    Play play(EnemyLevel(rm::room_level10));
    play.As(Inst(), [] { global[idioma] = "fr"; }); // after the pause took the saved one
    play.Create(obj::oNado, 480, 200);
    play.Frames(2);
    play.As(Inst(), [] { global[idioma] = 1; });
    play.Frames(1);
    EXPECT_TRUE(play.DrawsOf("draw_text").empty());
    EXPECT_EQ(play.CallsOf("draw_set_font").size(), 3u) << "the font still set once it rests";
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

} // namespace
} // namespace tarn::test
