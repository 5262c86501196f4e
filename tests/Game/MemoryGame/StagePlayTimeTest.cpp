// The play time saved as the stage is left, and the platform's rewards by the total: on Windows the
// achievements reached, each set unless the service says it is unlocked; on Android the total in
// milliseconds on the output, the leaderboard score and the achievements posted while the mobile
// service is available.
#include <gtest/gtest.h>

#include "Game/MemoryGame/MemoryPlay.h"
#include "Game/support/AchievementFake.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

void LeaveAt(Play& play, double total) {
    play.As(play.First(obj::oClock), [total] { Self()[totalTime] = total; });
    play.Tap(VK_ESCAPE);
    play.Frames(1);
}

std::vector<std::string> Names(const Play& play, const char* builtin) {
    std::vector<std::string> names;
    for (const BuiltinCallRecord& call : play.CallsOf(builtin)) names.emplace_back(call.args[0].Text());
    return names;
}

TEST(StagePlayTime, OnWindowsEachAchievementReachedIsSetUnlessUnlocked) {
    const std::vector<std::string> none, novice = {"NovicePlayer"},
                                         two = {"NovicePlayer", "ExperiencedPlayer"},
                                         all = {"NovicePlayer", "ExperiencedPlayer", "VeteranPlayer"};
    const struct {
        double total;
        std::vector<std::string> asked;
    } kCases[] = {{1799, none}, {1800, novice}, {7200, two}, {18000, all}};
    for (const auto& c : kCases) {
        { // Steam off: every query answers -1, so each one reached is set
            Play play(MemoryStageRun());
            LeaveAt(play, c.total);
            EXPECT_EQ(Names(play, "steam_get_achievement"), c.asked) << c.total;
            EXPECT_EQ(Names(play, "steam_set_achievement"), c.asked) << c.total;
            EXPECT_EQ(play.Ini("Tempo", "Total"), "\"" + std::to_string(static_cast<int>(c.total)) + ".000000\"");
            EXPECT_EQ(play.Output().find("Tempo total em milissegundos"), std::string::npos);
            EXPECT_TRUE(play.CallsOf("achievement_post_score").empty());
        }
        { // the first one unlocked already
            Play play(MemoryStageRun());
            AchievementFake steam({.unlocked = {"NovicePlayer"}});
            LeaveAt(play, c.total);
            std::vector<std::string> set = c.asked;
            if (!set.empty()) set.erase(set.begin());
            EXPECT_EQ(Names(play, "steam_set_achievement"), set) << c.total;
        }
    }
}

TEST(StagePlayTime, OnAndroidTheTotalIsPostedWhileTheServiceIsAvailable) {
    {
        Play play(MemoryStageRun({.osType = 4}));
        AchievementFake service({.mobile = true});
        LeaveAt(play, 1800);
        EXPECT_NE(play.Output().find("Tempo total em milissegundos: 1800000\n"), std::string::npos);
        const std::vector<BuiltinCallRecord> scores = play.CallsOf("achievement_post_score");
        ASSERT_EQ(scores.size(), 1u);
        EXPECT_EQ(scores[0].args[1], 1800000);
        EXPECT_EQ(service.Log(), (std::vector<std::string>{"post NovicePlayer 100"}));
        EXPECT_TRUE(play.CallsOf("steam_get_achievement").empty());
    }
    { // no service: the time is saved and shown all the same
        Play play(MemoryStageRun({.osType = 4}));
        LeaveAt(play, 18000);
        EXPECT_NE(play.Output().find("Tempo total em milissegundos: 18000000\n"), std::string::npos);
        EXPECT_TRUE(play.CallsOf("achievement_post_score").empty());
        EXPECT_TRUE(play.CallsOf("achievement_post").empty());
        EXPECT_EQ(play.Ini("Tempo", "Total"), "\"18000.000000\"");
    }
}

} // namespace
} // namespace tarn::test
