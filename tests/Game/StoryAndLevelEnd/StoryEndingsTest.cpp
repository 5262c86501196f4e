// The two final screens: the reunion's course and the ending it chooses from the save file at the
// moment of leaving (with the achievement for finishing the game, once, by platform), and the
// special ending's course, its thank-you line and the finished game on every way out.
#include <gtest/gtest.h>

#include <optional>

#include "Game/StoryAndLevelEnd/StorySupport.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/AchievementFake.h"
#include "Game/support/StartUp.h"

namespace {
using namespace game;
using tarn::test::AchievementFake;
using tarn::test::StoryCourse;
using tarn::test::Play;
using tarn::test::Skip;
using tarn::test::StateOf;
using tarn::test::StoryState;

constexpr int kReunion = spr::sAnimacaoBossFinal1.index, kParty = spr::sAnimacaoBossFinal2.index;
constexpr int kSpecial = spr::sAnimacaoFinalEspecial1.index, kSunset = spr::sAnimacaoFinalEspecial2.index;
const char* const kFinished = "GameFinished";

std::string Progress(int specialCoins, int finalStage) {
    return "[desbloqueaveis]\nTotalMoedaEspecial=\"" + std::to_string(specialCoins) + ".000000\"\n[Levels]\nLevel50=\"" +
           std::to_string(finalStage) + ".000000\"\n";
}

Play FinalStory(RoomId room, std::optional<std::string> save = {}, const std::string& language = "ingles",
                int osType = 0) {
    return Play({.room = room,
                 .saveFile = std::move(save),
                 .osType = osType,
                 .setUp = tarn::test::StartUpGlobals({.then = [language] { global[idioma] = language; }})});
}

// Page 0 over the still reunion for 4 s; the reunion plays at 0.2 and stands on its last frame for
// 8 s; then the party loops under page 1, and after 60 s the screen leaves by itself.
TEST(StoryFinal, RunsItsCourseAndLeavesAfterAMinute) {
    Play play = FinalStory(rm::room_story_final);
    const auto changes = StoryCourse(play, obj::oStoryFinal, story::oStoryFinal, 3600);
    const std::vector<std::pair<int, StoryState>> expected = {
        {0, {kReunion, 0, 0}}, {240, {kReunion, 0.2f, 0}}, {540, {kReunion, 0, 0}}, {1019, {kParty, 0.3f, 1}}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(play.First(obj::oStoryFinal)[image_index] < 30, true);
    tarn::test::ExpectLeavingOnceTo(play, rm::room_map1);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// The ending by what the save file holds: the special one only with 135 special coins and the
// final stage cleared, with the achievement asked for and set.
TEST(StoryFinal, ChoosesTheEndingFromTheSavedCoinsAndFinalStage) {
    const struct {
        std::optional<std::string> save;
        RoomId next;
    } cases[] = {
        {Progress(134, 2), rm::room_map1},
        {Progress(135, 1), rm::room_map1},
        {Progress(135, 2), rm::room_story_final_special},
        {Progress(500, 2), rm::room_story_final_special},
        {std::nullopt, rm::room_map1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save.value_or("no save"));
        Play play = FinalStory(rm::room_story_final, c.save);
        AchievementFake steam({.locked = {kFinished}});
        play.Frames(10);
        Press(play, Skip::Space);
        tarn::test::ExpectLeavingOnceTo(play, c.next);
        const bool special = c.next == rm::room_story_final_special;
        const std::vector<std::string> asked = {"get GameFinished", "set GameFinished"};
        EXPECT_EQ(steam.Log(), special ? asked : std::vector<std::string>());
        EXPECT_EQ(play.SaveText(), c.save.value_or("")) << "the file is only read (the map writes its own)";
        EXPECT_EQ(tarn::test::RoomAfterTheChange(play), c.next.index);
    }
}

// Leaving the reunion for the special ending twice: the achievement is set the first time only.
// A second press on the way out asks for nothing more.
TEST(StoryFinal, SetsTheAchievementOnceOverTwoVisits) {
    Play play = FinalStory(rm::room_story_final, Progress(135, 2));
    AchievementFake steam({.locked = {kFinished}});
    for (int visit = 0; visit < 2; ++visit) {
        play.Goto(rm::room_story_final);
        play.Frames(10);
        Press(play, Skip::Click);
        play.Frames(2);
        Press(play, Skip::Enter);
        tarn::test::ExpectLeavingOnceTo(play, rm::room_story_final_special);
        EXPECT_EQ(tarn::test::RoomAfterTheChange(play), rm::room_story_final_special.index);
    }
    EXPECT_EQ(steam.Log(), (std::vector<std::string>{"get GameFinished", "set GameFinished", "get GameFinished"}));
    EXPECT_TRUE(steam.Unlocked(kFinished));
}

// By platform: posted to the mobile service on Android while it is logged in, nothing there
// otherwise, and nothing on another system.
TEST(StoryFinal, PostsTheAchievementByPlatform) {
    const struct {
        int osType;
        bool mobile;
        std::vector<std::string> log;
    } cases[] = {
        {4, true, {"post GameFinished 100"}},
        {4, false, {}},
        {6, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.osType);
        Play play = FinalStory(rm::room_story_final, Progress(135, 2), "ingles", c.osType);
        AchievementFake service({.locked = {kFinished}, .mobile = c.mobile});
        play.Frames(10);
        Press(play, Skip::Space);
        EXPECT_EQ(service.Log(), c.log);
        tarn::test::ExpectLeavingOnceTo(play, rm::room_story_final_special);
    }
}

// The ending is read when the player leaves, not when the room starts.
TEST(StoryFinal, ReadsTheSaveFileAtTheMomentOfLeaving) {
    Play play = FinalStory(rm::room_story_final, Progress(0, 0));
    const int pad = play.ConnectPad();
    play.Frames(100);
    play.As(Inst(), [] {
        fn::ini_open("SaveGame.sav");
        fn::ini_write_real("desbloqueaveis", "TotalMoedaEspecial", 135);
        fn::ini_write_real("Levels", "Level50", 2);
        fn::ini_close();
    });
    Press(play, Skip::PadFace1, pad);
    tarn::test::ExpectLeavingOnceTo(play, rm::room_story_final_special);
}

// A skip before the reunion has started playing leaves with page 0 the only page ever shown; in
// another language the page texts are the English ones.
TEST(StoryFinal, ASkipInTheFirstFourSecondsLeavesBeforePageOne) {
    for (const std::string language : {"ingles", "espanhol"}) {
        SCOPED_TRACE(language);
        Play play = FinalStory(rm::room_story_final, {}, language);
        play.Frames(200);
        EXPECT_EQ(StateOf(play, obj::oStoryFinal, story::oStoryFinal, "ingles"), (StoryState{kReunion, 0, 0}));
        Press(play, Skip::Click);
        const auto changes = StoryCourse(play, obj::oStoryFinal, story::oStoryFinal, 40);
        for (const auto& [frame, state] : changes) EXPECT_NE(state.page, 1) << frame;
        EXPECT_EQ(play.Room(), rm::room_map1.index);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// The special page over the playing picture, which stands on its last frame for 15 s; then the
// sunset loops and the thank-you line is typed at 0.3, lower down; drawn as the runner would.
TEST(StoryFinalSpecial, RunsItsCourseToTheThankYouLine) {
    for (const std::string language : {"ingles", "portugues", "espanhol"}) {
        SCOPED_TRACE(language);
        Play play = FinalStory(rm::room_story_final_special, {}, language);
        const int page = language == "espanhol" ? -1 : 0;
        const int thanks = language == "espanhol" ? -1 : -3; // a text that is no page
        const auto changes = StoryCourse(play, obj::oStoryFinalSpecial, story::oStoryFinalSpecial, 1199, language);
        const std::vector<std::pair<int, StoryState>> expected = {
            {0, {kSpecial, 0.2f, page}}, {300, {kSpecial, 0, page}}, {1199, {kSunset, 0.3f, thanks}}};
        EXPECT_EQ(changes, expected);
        EXPECT_EQ(play.First(obj::oStoryFinalSpecial)[image_index], 0);
        if (language == "espanhol") continue;
        const Inst line = play.First(obj::oWriteText);
        const char* text = language == "ingles" ? "Thank you for playing!" : "Obrigado por jogar!";
        EXPECT_EQ(line[v::text], text);
        EXPECT_EQ(line[spd], 0.3);
        EXPECT_EQ(line[x], 480);
        EXPECT_EQ(line[y], 432);
        play.ForgetCalls();
        play.Frames(language == "ingles" ? 74 : 64);
        EXPECT_EQ(play.DrawsOf("draw_text_ext").back().call.args[2], text);
        EXPECT_EQ(play.DrawsOf("draw_self").size(), language == "ingles" ? 74u : 64u);
    }
}

// Leaving by the timer, a key or a click: the game is finished and the credits come next.
TEST(StoryFinalSpecial, FinishesTheGameOnEveryWayOut) {
    for (const std::optional<Skip> skip : {std::optional<Skip>{}, std::optional(Skip::Enter), std::optional(Skip::Click)}) {
        SCOPED_TRACE(skip ? tarn::test::NameOf(*skip) : "the timer");
        Play play = FinalStory(rm::room_story_final_special);
        play.As(Inst(), [] { global[finishGame] = 0; });
        if (skip) {
            play.Frames(30);
            Press(play, *skip);
        } else {
            play.Frames(3599);
            EXPECT_EQ(play.Count(obj::oTransicao), 0);
            play.Frames(1);
        }
        tarn::test::ExpectLeavingOnceTo(play, rm::room_credits);
        EXPECT_EQ(Global(play, finishGame), 1);
        EXPECT_EQ(tarn::test::RoomAfterTheChange(play), rm::room_credits.index);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}
} // namespace
