// The credits picture of room_credits: its frame by language, kept at the room's centre, rising
// 0.3 a step, and handed over to a fresh one from below at the first step it is past the top.
#include <gtest/gtest.h>

#include "Game/support/Play.h"
#include "Game/support/StartUp.h"

namespace {
using namespace game;
using tarn::test::Play;

// The language in memory and in the file, as the game leaves both (the credits menu reads it again
// from the file).
Play Credits(const std::string& language) {
    return Play({.room = rm::room_credits,
                 .saveFile = "[preferencias]\r\nidioma=\"" + language + "\"\r\n",
                 .setUp = tarn::test::StartUpGlobals({.then = [language] { global[idioma] = language; }})});
}

TEST(CreditsText, ShowsTheFrameOfTheLanguageStandingStill) {
    for (const auto& [language, frame] : {std::pair{"ingles", 0}, {"portugues", 1}, {"espanhol", 0}}) {
        SCOPED_TRACE(language);
        Play play = Credits(language);
        const Inst credits = play.First(obj::oTextoCreditos);
        EXPECT_EQ(credits[image_index], frame);
        EXPECT_EQ(credits[image_speed], 0);
        EXPECT_EQ(credits[y], 250);
        play.Frames(10);
        EXPECT_EQ(credits[image_index], frame);
        EXPECT_NEAR(credits[y].AsReal().raw(), 247, 1e-3);
    }
}

// At exactly -960 it still rises; at the first step below, a fresh one starts at (480, 468) and
// this one is gone; the fresh one, made in the Step phase, first rises in the next step.
TEST(CreditsText, StaysCentredAndStartsAgainFromBelowOncePastTheTop) {
    Play play = Credits("portugues");
    const Inst first = play.First(obj::oTextoCreditos);
    const int firstId = first.Id();
    play.As(first, [] {
        Self()[x] = 100;
        Self()[y] = -960;
    });
    play.Frames(1);
    EXPECT_EQ(first[x], 480) << "kept at the room's centre";
    EXPECT_NEAR(first[y].AsReal().raw(), -960.3, 1e-3);
    play.Frames(1);
    const std::vector<Inst> now = play.All(obj::oTextoCreditos);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now[0].Id(), firstId);
    EXPECT_EQ(now[0][x], 480);
    EXPECT_EQ(now[0][y], 468);
    EXPECT_EQ(now[0][image_index], 1) << "its own Create chose the frame";
    play.Frames(1);
    EXPECT_NEAR(now[0][y].AsReal().raw(), 467.7, 1e-3);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}
} // namespace
