// The opening story `oStory` in room_story: its course undisturbed, step by step as the runner's
// order gives it, to the tutorial; and a skip key or a click leaving once from any of its states.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Game/StoryAndLevelEnd/StorySupport.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Shim/Win32/Win32Types.h"

namespace {
using namespace game;
using tarn::test::Play;
using tarn::test::Press;
using tarn::test::Skip;
using tarn::test::StateOf;
using tarn::test::StoryState;

constexpr int kStory1 = spr::sAnimacaoStory1.index, kStory2 = spr::sAnimacaoStory2.index;
constexpr int kStory3 = spr::sAnimacaoStory3.index, kStory4 = spr::sAnimacaoStory4.index;
const char* const kAnimationEnd = "tsl_Object_oStory_Other_7";

Play OpeningStory(const std::string& language, std::vector<std::string> watch = {}) {
    return Play({.room = rm::room_story,
                 .setUp = [language] {
                     global[idioma] = language;
                     global[musica] = snd::xMusic;
                 },
                 .watch = std::move(watch)});
}

StoryState Now(const Play& play, const std::string& language) {
    return StateOf(play, obj::oStory, story::oStory, language);
}

// Undisturbed: each change of picture, speed or page at the step the runner's order gives it (the
// animation step first, then the alarms: an alarm armed at an animation's end counts down in that
// same step). The second picture starts from its first frame, since the 59 the first one stood on
// lies past its 30 frames; its sixth end brings the third picture. Then the tutorial.
TEST(StoryOpening, RunsItsCourseToTheTutorial) {
    for (const std::string language : {"ingles", "portugues"}) {
        SCOPED_TRACE(language);
        Play play = OpeningStory(language, {kAnimationEnd});
        const auto changes = tarn::test::StoryCourse(play, obj::oStory, story::oStory, 3598, language);
        const std::vector<std::pair<int, StoryState>> expected = {
            {0, {kStory1, 0, 0}},       {600, {kStory1, 0.3f, 1}}, {801, {kStory1, 0, 1}},
            {1400, {kStory2, 0.3f, 2}}, {2001, {kStory3, 0, 3}},    {2600, {kStory3, 0.3f, 3}},
            {2800, {kStory4, 0.3f, 4}}, {3000, {kStory4, 0, 4}},
        };
        EXPECT_EQ(changes, expected);
        std::vector<int> ends;
        for (const tarn::test::CodeRunRecord& run : play.Runs()) ends.push_back(run.frame);
        EXPECT_EQ(ends, (std::vector<int>{801, 1501, 1601, 1701, 1801, 1901, 2001, 2800, 3000}));
        EXPECT_EQ(play.Count(obj::oTransicao), 0);
        play.Frames(1); // Alarm 0: ten seconds after the last picture came to stand
        tarn::test::ExpectLeavingOnceTo(play, rm::room_tutorial);
        EXPECT_EQ(tarn::test::RoomAfterTheChange(play), rm::room_tutorial.index);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}
// In a language that is neither of the two the story is told in English (it has no pages of its
// own in any other), with no error.
TEST(StoryOpening, AnotherLanguageTellsTheEnglishPages) {
    Play play = OpeningStory("espanhol");
    EXPECT_EQ(Now(play, "ingles"), (StoryState{kStory1, 0, 0}));
    play.Frames(600);
    EXPECT_EQ(Now(play, "ingles"), (StoryState{kStory1, 0.3f, 1}));
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// The runner's animation step, at the start of a step: a frame past the picture's end loses the
// picture's frame count once, raising Animation End each time (59.3 on the 30-frame second picture
// gives 29.3, three steps later 0.2).
TEST(StoryOpening, TheRunnersAnimationStepTakesAFramePastTheEndBackOnce) {
    Play play = OpeningStory("ingles", {kAnimationEnd});
    const Inst story = play.First(obj::oStory);
    play.As(story, [] {
        Self()[sprite_index] = spr::sAnimacaoStory2;
        Self()[image_index] = 59;
        Self()[image_speed] = 0.3;
    });
    play.Frames(1);
    EXPECT_NEAR(story[image_index].AsReal().raw(), 29.3, 1e-4);
    EXPECT_EQ(story[contadorLoopsCena2], 1);
    play.Frames(2);
    EXPECT_EQ(story[contadorLoopsCena2], 1);
    play.Frames(1);
    EXPECT_NEAR(story[image_index].AsReal().raw(), 0.2, 1e-4);
    EXPECT_EQ(story[contadorLoopsCena2], 2);
    EXPECT_EQ(play.Runs().size(), 2u);
}

// A skip key or a click in each state of the story starts the one room change to the tutorial at
// once; a second press and a click a few steps later start no other. (Here the overlay is taken
// away again, so the story runs on to its next state; the last press is followed to the tutorial.)
TEST(StoryOpening, ASkipKeyOrAClickInAnyStateLeavesOnce) {
    const struct {
        int frame;
        StoryState state;
        Skip skip;
    } cases[] = {
        {100, {kStory1, 0, 0}, Skip::Space},       {700, {kStory1, 0.3f, 1}, Skip::Enter},
        {1000, {kStory1, 0, 1}, Skip::PadFace1},   {1500, {kStory2, 0.3f, 2}, Skip::PadStart},
        {2300, {kStory3, 0, 3}, Skip::Click},      {2700, {kStory3, 0.3f, 3}, Skip::SpaceAndClick},
        {2900, {kStory4, 0.3f, 4}, Skip::Enter},   {3300, {kStory4, 0, 4}, Skip::Click},
    };
    Play play = OpeningStory("ingles");
    const int pad = play.ConnectPad();
    for (const auto& c : cases) {
        SCOPED_TRACE(tarn::test::NameOf(c.skip));
        play.Frames(c.frame - 1 - play.FrameCount());
        ASSERT_EQ(Now(play, "ingles"), c.state) << "frame " << c.frame;
        ASSERT_EQ(play.Count(obj::oTransicao), 0);
        Press(play, c.skip, pad);
        tarn::test::ExpectLeavingOnceTo(play, rm::room_tutorial);
        play.Frames(3);
        Press(play, Skip::SpaceAndClick);
        play.Frames(3);
        Press(play, c.skip, pad);
        EXPECT_EQ(play.Count(obj::oTransicao), 1) << "a later press leaves no second time";
        if (&c != &std::end(cases)[-1]) play.As(Inst(), [] {
                for ([[maybe_unused]] Inst overlay : With(obj::oTransicao)) fn::instance_destroy();
            });
    }
    EXPECT_EQ(tarn::test::RoomAfterTheChange(play), rm::room_tutorial.index);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}
} // namespace
