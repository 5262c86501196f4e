// The ways from a level to the world map: the pause menu's map entry and the exit key from play,
// with what they save, the play-time achievements, the saved settings applied, the ambience
// controllers never doubled, and a second press during the room change changing nothing.
#include <gtest/gtest.h>

#include "Game/Pause/PausePlay.h"
#include "Game/support/AchievementFake.h"

namespace tarn::test {
namespace {
using namespace game;

// Drives both ways out of a level and compares what each writes, unlocks and leaves behind.
// WithSettings adds a preferences section to the save, and MakeAmbience supplies the controllers
// those settings concern. Each test sets the clock's totalTime before the exit key, because the
// saved time and the achievements depend on it, and reads the ini writes and the AchievementFake's
// log afterwards. The map entry is followed through to the map room, while the Escape test stops
// during the change to press again.
std::string WithSettings(const std::string& tempo, const std::string& clima) {
    return kMidGameSave + "[preferencias]\r\ntempo=\"" + tempo + "\"\r\nclima=\"" + clima + "\"\r\n";
}

// Called before the pause, so both controllers are asleep with the level when the map entry looks
// for them.
void MakeAmbience(Play& play) {
    play.Create(obj::oTempo, 0, 0);
    play.Create(obj::oClima, 0, 0);
}

TEST(PauseExitToMap, TheMapEntrySavesThePlayTimeAppliesTheSettingsAndGoesToTheMap) {
    struct Case {
        std::string tempo, clima;
        double cicloTemporal, particulas;
    };
    // Each setting is on in one case and off in the other, so swapped or constant values would
    // fail. The cases also show that both "true" and "1" read as on.
    for (const Case& c : {Case{"true", "false", 1, 0}, Case{"false", "1", 0, 1}}) {
        SCOPED_TRACE(c.tempo + " " + c.clima);
        Play play(PausableLevel(os_windows, {}, WithSettings(c.tempo, c.clima)));
        FreeToAct(play);
        MakeAmbience(play);
        // 7200 is enough for two of the locked achievements when leaving by Escape, so the empty
        // log below cannot come from too short a play time.
        play.First(obj::oClock)[totalTime] = 7200;
        AchievementFake steam({.locked = {"NovicePlayer", "ExperiencedPlayer", "VeteranPlayer"}});
        PauseToTheMenu(play);
        const Value snapshot = Pause(play)[sprite];
        play.ForgetCalls();
        play.Tap('M');
        play.Frames(2);
        EXPECT_EQ(CallSteps(play, {"ini_write_real"}),
                  (std::vector<std::string>{"ini_write_real Tempo Segundos", "ini_write_real Tempo Minutos",
                                            "ini_write_real Tempo Horas", "ini_write_real Tempo Total"}))
            << "no hearts on the desktop";
        EXPECT_TRUE(steam.Log().empty()) << "no achievements on this road";
        EXPECT_EQ(global[paused], 0);
        EXPECT_EQ(global[contaTempo], 0);
        EXPECT_EQ(global[cicloTemporal], c.cicloTemporal);
        EXPECT_EQ(global[particulas], c.particulas);
        // Sleeping instances are counted too, since Count would miss a paused controller and with
        // it a duplicate.
        EXPECT_EQ(Eval(play, [] { return Value(InstanceCountWithDeactivated(obj::oTempo)); }), 1)
            << "the paused one is kept, no second";
        EXPECT_EQ(Eval(play, [] { return Value(InstanceCountWithDeactivated(obj::oClima)); }), 1);
        EXPECT_NE(play.Output().find("Abriu level 1!"), std::string::npos);
        EXPECT_EQ(play.SoundsPlayed(), std::vector<int>{snd::xSelect.index});
        ASSERT_EQ(play.Count(obj::oTransicao), 1);
        EXPECT_EQ(global[targetRoom], rm::room_map1.index);
        EXPECT_FALSE(Eval(play, [&] { return fn::surface_exists(snapshot); }));

        ASSERT_TRUE(UntilTheOverlayHasGone(play));
        EXPECT_EQ(play.Room(), rm::room_map1.index);
        // Count takes active instances only, so in the map each controller must be awake as well
        // as single.
        EXPECT_EQ(play.Count(obj::oTempo), 1);
        EXPECT_EQ(play.Count(obj::oClima), 1);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

TEST(PauseExitToMap, EscapeInPlaySavesTheTimeAndHeartsAndGrantsThePlayTimeAchievements) {
    struct Case {
        double total;
        std::set<std::string> unlocked;
        std::vector<std::string> set;
    };
    // The first two cases lie on either side of the 1800 limit. At 7200 the already unlocked
    // NovicePlayer is not set again, and 18000 sets all three at once.
    const Case cases[] = {
        {1799, {}, {}},
        {1800, {}, {"NovicePlayer"}},
        {7200, {"NovicePlayer"}, {"ExperiencedPlayer"}},
        {18000, {}, {"NovicePlayer", "ExperiencedPlayer", "VeteranPlayer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        Play play(PausableLevel());
        FreeToAct(play);
        play.Frames(2);
        play.First(obj::oClock)[totalTime] = c.total;
        play.As(Inst(), [] { global[lives] = 3; });
        std::set<std::string> locked = {"NovicePlayer", "ExperiencedPlayer", "VeteranPlayer"};
        // Moves the names already unlocked out of the locked set, so no achievement is in both.
        // For 7200 this leaves ExperiencedPlayer and VeteranPlayer locked.
        for (const std::string& name : c.unlocked) locked.erase(name);
        AchievementFake steam({.unlocked = c.unlocked, .locked = locked});
        play.ForgetCalls();
        play.Tap(VK_ESCAPE);
        play.Frames(1);
        EXPECT_EQ(global[paused], 0) << "no pause";
        EXPECT_EQ(play.Count(obj::oPlayer), 1);
        EXPECT_EQ(CallSteps(play, {"ini_write_real"}),
                  (std::vector<std::string>{"ini_write_real Tempo Segundos", "ini_write_real Tempo Minutos",
                                            "ini_write_real Tempo Horas", "ini_write_real Tempo Total",
                                            "ini_write_real equipado hearts"}));
        // The number 3 is stored as quoted text with six decimals.
        EXPECT_EQ(play.Ini("equipado", "hearts"), "\"3.000000\"");
        std::vector<std::string> set;
        // Keeps only the lines that set an achievement and cuts the four characters of the prefix:
        // "set NovicePlayer" becomes "NovicePlayer".
        for (const std::string& line : steam.Log())
            if (line.rfind("set ", 0) == 0) set.push_back(line.substr(4));
        EXPECT_EQ(set, c.set);
        EXPECT_TRUE(play.SoundsPlayed().empty()) << "no click";
        ASSERT_EQ(play.Count(obj::oTransicao), 1);
        EXPECT_EQ(global[targetRoom], rm::room_map1.index);

        // Both records are emptied so that the checks below see the second Escape alone. It comes
        // a few frames later, while the overlay of the first is still there, and must neither open
        // the ini again nor add an overlay.
        play.ForgetCalls();
        steam.ForgetLog();
        play.Frames(3);
        play.Tap(VK_ESCAPE);
        play.Frames(1);
        EXPECT_TRUE(play.CallsOf("ini_open").empty()) << "a second Escape during the change";
        EXPECT_TRUE(steam.Log().empty());
        EXPECT_EQ(play.Count(obj::oTransicao), 1);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

} // namespace
} // namespace tarn::test
