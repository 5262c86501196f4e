// The touch that would take the last heart, on the real game.win: the run ends once, the music
// fades into the jingle, the hearts and the play time are saved, the player's death follows seven
// seconds later, and the play-time records go to the store or to Steam by platform.
#include <gtest/gtest.h>

#include <optional>

#include "Game/Enemies/EnemyPlay.h"
#include "Game/Enemies/GameOver.h"
#include "Game/Enemies/StoreRecords.h"
#include "Game/support/AchievementFake.h"

namespace tarn::test {
namespace {
using namespace game;

// The parts agree with the total: 3 * 3600 + 4 * 60 + 5 = 11045 seconds. These values differ from
// the 0:12:34 on the test's clock, so an overwrite would show.
constexpr const char* kSavedTimes =
    "[Tempo]\r\nSegundos=\"5.000000\"\r\nMinutos=\"4.000000\"\r\nHoras=\"3.000000\"\r\n"
    "Total=\"11045.000000\"\r\nroom_level1=\"77.000000\"\r\n";

// Play sits in an optional because a test declares this first and StartWithOneHeart builds the
// play in place later; enemy refers to an instance of that play, so the two are kept together.
struct LastHeart {
    std::optional<Play> play;
    Inst enemy;
};

// room_level1 with one heart left and the clock at 0:12:34 (754 s), the enemies landed.
void StartWithOneHeart(LastHeart& run, PlayOptions options) {
    run.play.emplace(std::move(options));
    Play& play = *run.play;
    // These frames let the enemies land before the touch, whose position is taken from where the
    // enemy then stands.
    play.Frames(3);
    run.enemy = FirstOfKind(play, obj::oInimigoComum);
    play.As(Inst(), [] {
        global[lives] = 1;
        const Target clock = Of(obj::oClock);
        clock[seconds] = 34;
        clock[minutes] = 12;
        clock[hours] = 0;
        clock[totalTime] = 754;
    });
    // Drops the calls logged while the room started and settled, so the sounds and writes a test
    // finds come from the touch onwards.
    play.ForgetCalls();
}

// Holds the player for one frame at the enemy's height, 20 pixels to its left. With a player box
// reaching 13 right of its x and an enemy box 32 left, the player's edge is at enemy x - 7, well
// inside the enemy's box.
void Touch(Play& play, Inst enemy) {
    FramesHoldingPlayer(play, 1, enemy[x].AsReal().raw() - 20, enemy[y].AsReal().raw());
}

TEST(EnemyGameOver, TheLastHeartEndsTheRunOnceAndSavesItsRecords) {
    LastHeart run;
    // The script named here is the player's alarm 1, whose runs are then read back from
    // play.Runs() to date the death.
    StartWithOneHeart(run, EnemyLevel(rm::room_level1, {}, {"tsl_Object_oPlayer_Alarm_1"}));
    Play& play = *run.play;
    // Taken before the touch: the frame about to run is the one in which the run ends, and the
    // death is counted from it.
    const int touched = play.FrameCount() + 1;
    Touch(play, run.enemy);
    const std::vector<BuiltinCallRecord> gains = play.CallsOf("audio_sound_gain");
    ASSERT_EQ(gains.size(), 1u);
    EXPECT_EQ(gains[0].args[0], snd::xFase.index);
    // Gain 0 over 1000 milliseconds: the level's music fades out rather than being cut.
    EXPECT_EQ(gains[0].args[1], 0);
    EXPECT_EQ(gains[0].args[2], 1000);
    EXPECT_EQ(EnemySounds(play), (std::vector<int>{snd::xGameOver.index}));
    // The jingle has to start in the very frame in which the fade begins, not once the music is
    // silent.
    for (const BuiltinCallRecord& call : play.Calls())
        if (call.name == "audio_play_sound") { EXPECT_EQ(call.frame, gains[0].frame); }
    // Numbers are stored as quoted text with six decimals, so the comparison is with that exact
    // text, not with a number.
    EXPECT_EQ(play.Ini("equipado", "hearts"), "\"0.000000\"");
    EXPECT_EQ(play.Ini("Tempo", "Segundos"), "\"34.000000\"");
    EXPECT_EQ(play.Ini("Tempo", "Minutos"), "\"12.000000\"");
    EXPECT_EQ(play.Ini("Tempo", "Horas"), "\"0.000000\"");
    EXPECT_EQ(play.Ini("Tempo", "Total"), "\"754.000000\"");
    EXPECT_EQ(GlobalOf(play, lives), 0);
    EXPECT_EQ(GlobalOf(play, perdeu), 1);
    // Cleared by the ending itself; the next test shows that a touch with tocaDead at 0 takes no
    // heart.
    EXPECT_EQ(GlobalOf(play, tocaDead), 0);
    EXPECT_EQ(GlobalOf(play, controles), 0);
    EXPECT_EQ(GlobalOf(play, contaTempo), 0);
    const Inst player = play.First(obj::oPlayer);
    EXPECT_EQ(player[move], 0);
    // 420 steps make the seven seconds at 60 steps a second.
    EXPECT_EQ(player[b::alarm][1], 420);
    // The run is lost: no enemy handles contact again until the player's alarm 1 runs its death.
    play.ForgetCalls();
    // The alarm stands at 420 after the touch frame, so 419 more frames bring it to 1 with the
    // player still held against the enemy. The single frame after them sets it off, at touched +
    // 420.
    FramesHoldingPlayer(play, 419, run.enemy[x].AsReal().raw() - 20, run.enemy[y].AsReal().raw());
    EXPECT_TRUE(play.CallsOf("audio_sound_gain").empty());
    EXPECT_TRUE(WritesOf(play, "hearts").empty());
    EXPECT_TRUE(play.Runs().empty());
    play.Frames(1);
    ASSERT_EQ(play.Runs().size(), 1u);
    EXPECT_EQ(play.Runs()[0].frame, touched + 420);
}

TEST(EnemyGameOver, NothingWhileTheGameOverIsNotArmed) {
    LastHeart run;
    StartWithOneHeart(run, EnemyLevel(rm::room_level1));
    Play& play = *run.play;
    // StartWithOneHeart leaves tocaDead as the level set it, which is armed, so it is cleared
    // after the setup and before the touch.
    play.As(Inst(), [] { global[tocaDead] = 0; });
    Touch(play, run.enemy);
    // The heart itself stays too: the whole ending is skipped, not just its sound or its saving.
    EXPECT_EQ(GlobalOf(play, lives), 1);
    EXPECT_EQ(GlobalOf(play, perdeu), 0);
    EXPECT_TRUE(WritesOf(play, "hearts").empty());
    EXPECT_TRUE(EnemySounds(play).empty());
}

// Without a clock there is no play time: the saved one stays as it was (0 would overwrite it).
TEST(EnemyGameOver, WithoutAClockTheSavedPlayTimeStays) {
    LastHeart run;
    // The lambda runs at once to put the save file into the options before the play is built from
    // them.
    StartWithOneHeart(run, [] {
        PlayOptions options = EnemyLevel(rm::room_level1);
        options.saveFile = kSavedTimes;
        return options;
    }());
    Play& play = *run.play;
    // The clock goes only after StartWithOneHeart, which writes the time into it.
    play.As(Inst(), [] {
        for ([[maybe_unused]] Inst clock : With(obj::oClock))
            fn::instance_destroy();
    });
    Touch(play, run.enemy);
    EXPECT_EQ(GlobalOf(play, perdeu), 1);
    // The hearts are still written, which shows that the save took place and passed over the play
    // time alone.
    EXPECT_EQ(play.Ini("equipado", "hearts"), "\"0.000000\"");
    EXPECT_EQ(play.Ini("Tempo", "Total"), "\"11045.000000\"");
    EXPECT_EQ(play.Ini("Tempo", "Segundos"), "\"5.000000\"");
}

// One platform and the records expected from it. An empty service means that no fake is installed
// at all, unlike a fake whose service is not running.
struct PlatformCase {
    const char* what;
    int osType;
    std::optional<AchievementService> service;
    // By totalTime 1799, 1800, 7200, 18000: the fake's log.
    std::vector<std::vector<std::string>> logs;
    // The debug line and the play-time post (Android).
    bool line, post;
};

// The cast to long keeps decimals out of the text: 1799 seconds give "1799000", where to_string on
// a double would add six zeros after a point.
std::vector<std::string> Line(double seconds) {
    return {"Tempo total em milissegundos: " + std::to_string(static_cast<long>(seconds * 1000))};
}

// Messages whose argument holds no text are passed over, since a string cannot be built from a
// null pointer.
std::vector<std::string> DebugLines(const Play& play) {
    std::vector<std::string> lines;
    for (const BuiltinCallRecord& call : play.CallsOf("show_debug_message"))
        if (call.args[0].Text()) lines.emplace_back(call.args[0].Text());
    return lines;
}

TEST(EnemyGameOver, ThePlayTimeRecordsByPlatform) {
    // The lists grow with the time: none at 1799, one from 1800 (30 minutes), two at 7200 (2
    // hours), three at 18000 (5 hours). The limits themselves count. Each achievement is asked for
    // before it is set, and one already unlocked leaves only its "get".
    const std::vector<std::string> novice = {"get NovicePlayer", "set NovicePlayer"};
    const std::vector<std::string> two = {"get NovicePlayer", "set NovicePlayer", "get ExperiencedPlayer",
                                          "set ExperiencedPlayer"};
    const std::vector<std::string> three = {"get NovicePlayer",      "set NovicePlayer",
                                            "get ExperiencedPlayer", "set ExperiencedPlayer",
                                            "get VeteranPlayer",     "set VeteranPlayer"};
    const std::string n = std::string("post ") + store::kNoviceAchievementId + " 100";
    const std::string e = std::string("post ") + store::kExperiencedAchievementId + " 100";
    const std::string v = std::string("post ") + store::kVeteranAchievementId + " 100";
    // With Steam absent the expected log equals that of the locked case: the same requests are
    // made whether or not the service runs.
    const PlatformCase cases[] = {
        {"Windows, all locked", 0, AchievementService{}, {{}, novice, two, three}, false, false},
        {"Windows, all unlocked",
         0,
         AchievementService{.unlocked = {"NovicePlayer", "ExperiencedPlayer", "VeteranPlayer"}},
         {{},
          {"get NovicePlayer"},
          {"get NovicePlayer", "get ExperiencedPlayer"},
          {"get NovicePlayer", "get ExperiencedPlayer", "get VeteranPlayer"}},
         false,
         false},
        {"Windows, the first unlocked",
         0,
         AchievementService{.unlocked = {"NovicePlayer"}},
         {{},
          {"get NovicePlayer"},
          {"get NovicePlayer", "get ExperiencedPlayer", "set ExperiencedPlayer"},
          {"get NovicePlayer", "get ExperiencedPlayer", "set ExperiencedPlayer", "get VeteranPlayer",
           "set VeteranPlayer"}},
         false,
         false},
        {"Windows, Steam absent",
         0,
         AchievementService{.running = false},
         {{}, novice, two, three},
         false,
         false},
        {"Android with the service",
         4,
         AchievementService{.mobile = true},
         {{}, {n}, {n, e}, {n, e, v}},
         true,
         true},
        {"Android without it", 4, std::nullopt, {{}, {}, {}, {}}, true, false},
        {"another system", 1, AchievementService{}, {{}, {}, {}, {}}, false, false},
    };
    for (const PlatformCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayOptions options = EnemyLevel(rm::room_level1);
        options.osType = c.osType;
        Play play(options);
        const Inst enemy = FirstOfKind(play, obj::oInimigoComum);
        const double times[] = {1799, 1800, 7200, 18000};
        for (size_t i = 0; i < std::size(times); ++i) {
            SCOPED_TRACE(times[i]);
            std::optional<AchievementFake> fake; // afresh: nothing unlocked by the time before
            if (c.service) fake.emplace(*c.service);
            play.ForgetCalls();
            // GameOver is called directly rather than through a touch, so it can run four times in
            // one play; a touch would end the run only once.
            play.As(enemy, [&] {
                Of(obj::oClock)[totalTime] = times[i];
                GameOver(enemy);
            });
            EXPECT_EQ(fake ? fake->Log() : std::vector<std::string>{}, c.logs[i]);
            EXPECT_EQ(DebugLines(play), c.line ? Line(times[i]) : std::vector<std::string>{});
            // Only the debug line and the posts are kept, in call order. The prefix matches both
            // achievement_post and achievement_post_score.
            std::vector<std::string> order;
            for (const BuiltinCallRecord& call : play.Calls())
                if (call.name == "show_debug_message" || call.name.starts_with("achievement_post"))
                    order.push_back(call.name);
            std::vector<std::string> expected;
            if (c.line) expected.push_back("show_debug_message");
            if (c.post) {
                expected.push_back("achievement_post_score");
                // One achievement_post for each logged entry: at 7200 on Android with the service,
                // the order is the line, the score, then two posts.
                expected.insert(expected.end(), c.logs[i].size(), "achievement_post");
            }
            EXPECT_EQ(order, expected);
            const std::vector<BuiltinCallRecord> posts = play.CallsOf("achievement_post_score");
            if (!c.post) continue;
            ASSERT_EQ(posts.size(), 1u);
            EXPECT_EQ(posts[0].args[0], store::kPlayTimeLeaderboardId);
            // The leaderboard takes milliseconds, so 1800 seconds are posted as 1800000.
            EXPECT_EQ(posts[0].args[1], times[i] * 1000);
        }
    }
}

} // namespace
} // namespace tarn::test
