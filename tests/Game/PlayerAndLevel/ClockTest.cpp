// The play-time clock oClock on the real game: what it loads, how it counts and carries, how it
// stops, and the level time after a checkpoint.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Game/PlayerAndLevel/PlayTime.h"

namespace tarn::test {
namespace {
using namespace game;

// Each test steps the real room by a counted number of frames and reads the clock instance back,
// 60 frames to a clock second. The plays differ in what they start from: start-up globals alone,
// the text of a save file, or the globals left by a checkpoint. Some tests then write the instance
// or the globals between frames, so every case builds its own play, and the frames stepped before
// a check are part of what it checks.
struct ClockTime {
    double hours, minutes, seconds;
};
// The three checks do not stop the test, so one failure still shows the other parts. A failure is
// reported here and not at the caller, which is why a loop over cases needs its trace.
void ExpectClock(Inst clock, ClockTime t) {
    EXPECT_EQ(clock[hours], t.hours);
    EXPECT_EQ(clock[minutes], t.minutes);
    EXPECT_EQ(clock[seconds], t.seconds);
}

TEST(Clock, AFirstStartCountsFromZero) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const Inst clock = play.First(obj::oClock);
    ASSERT_TRUE(clock);
    ExpectClock(clock, {0, 0, 0});
    EXPECT_EQ(clock[totalTime], 0);
    EXPECT_EQ(clock[levelTime], 0);
    EXPECT_EQ(clock[tempoFase], 0);
    EXPECT_EQ(global[contaTempo], 1);
    // The logged line tells which way the level time was chosen, which a 0 alone would not show.
    EXPECT_NE(play.Output().find("Carregou o tempo jogado do início da fase\n"), std::string::npos) << play.Output();
}

TEST(Clock, ItCarriesTheSavedTimeOnOneSecondAtATime) {
    Play play({.room = rm::room_level0, .saveFile = kMidGameSave, .setUp = StartUpGlobals()});
    const Inst clock = play.First(obj::oClock);
    // The saved parts and the saved total agree: 3600 + 360 + 40 = 4000 seconds.
    ExpectClock(clock, {1, 6, 40});
    EXPECT_EQ(clock[totalTime], 4000);
    EXPECT_EQ(clock[tempoFase], 95) << "the room's own key under \"Tempo\"";
    // The tick is pinned from both sides: nothing after 59 frames, one second on the 60th. The
    // further 60 frames below show that a tick sets the next one going.
    play.Frames(59);
    ExpectClock(clock, {1, 6, 40});
    play.Frames(1);
    ExpectClock(clock, {1, 6, 41});
    EXPECT_EQ(clock[levelTime], 1);
    EXPECT_EQ(clock[totalTime], 4001);
    play.Frames(60);
    ExpectClock(clock, {1, 6, 42});
}

TEST(Clock, SecondsAndMinutesCarryInOneTick) {
    struct Case {
        ClockTime before, after;
    };
    // In turn: seconds carry into minutes only, seconds and minutes both carry in the same tick,
    // and 58 goes to 59 with no carry.
    const Case cases[] = {
        {{1, 19, 59}, {1, 20, 0}},
        {{0, 59, 59}, {1, 0, 0}},
        {{2, 59, 58}, {2, 59, 59}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before.minutes) + ":" + std::to_string(c.before.seconds));
        Play play({.room = rm::room_level0, .saveFile = kMidGameSave, .setUp = StartUpGlobals()});
        const Inst clock = play.First(obj::oClock);
        // Only the three parts are overwritten. The total stays at the loaded 4000, so one tick
        // makes it 4001 in each case, whatever the parts say.
        clock[hours] = c.before.hours;
        clock[minutes] = c.before.minutes;
        clock[seconds] = c.before.seconds;
        play.Frames(60);
        ExpectClock(clock, c.after);
        EXPECT_EQ(clock[totalTime], 4001) << "the total never carries";
    }
}

TEST(Clock, ATotalOfZeroStartsEveryRunningValueAtZero) {
    Play play({.room = rm::room_level0,
               .saveFile = "[Tempo]\nSegundos=\"12\"\nMinutos=\"34\"\nHoras=\"5\"\nTotal=\"0\"\n",
               .setUp = StartUpGlobals()});
    const Inst clock = play.First(obj::oClock);
    // The saved 5:34:12 is not taken up, because the total decides. horas keeps what was read from
    // the file, while hours is the value that runs.
    ExpectClock(clock, {0, 0, 0});
    EXPECT_EQ(clock[totalTime], 0);
    EXPECT_EQ(clock[horas], 5) << "as loaded";
}

// The save file is input from outside: a total past every real counts on without harm and rewards
// every play-time achievement; saved, it reads 0 (a builtin takes a real that is not finite as 0),
// so the next room's clock starts afresh.
TEST(Clock, ATotalPastEveryRealRunsWithoutHarm) {
    // 1e999 is beyond the range of a double and loads as infinity. That is not 0, so the fresh
    // start of the test above does not apply.
    Play play({.room = rm::room_level0,
               .saveFile = "[Tempo]\nSegundos=\"nan\"\nMinutos=\"-5\"\nHoras=\"abc\"\nTotal=\"1e999\"\n",
               .setUp = StartUpGlobals()});
    const Inst clock = play.First(obj::oClock);
    EXPECT_TRUE(std::isinf(clock[totalTime].Get().raw().real));
    // Two ticks: infinity plus one is still infinity, so the total cannot change.
    play.Frames(120);
    EXPECT_TRUE(std::isinf(clock[totalTime].Get().raw().real));
    EXPECT_EQ(clock[hours], 0);
    // Forgets the calls made so far, so the three achievements counted below come from the two
    // functions run here.
    play.ForgetCalls();
    play.As(Inst(), [] {
        SavePlayTime();
        CheckPlayTimeAchievements();
    });
    EXPECT_EQ(play.CallsOf("steam_set_achievement").size(), 3u);
    EXPECT_EQ(play.Ini("Tempo", "Total"), "\"0.000000\"") << play.SaveText();
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(Clock, ATickMissedWhileStoppedStopsItUntilItsAlarmIsSetAgain) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const Inst clock = play.First(obj::oClock);
    play.Frames(60);
    EXPECT_EQ(clock[seconds], 1);
    // The alarm still runs out during these 60 frames, but that tick neither counts nor sets the
    // alarm again. The 180 frames after contaTempo is back at 1 therefore pass without a second.
    global[contaTempo] = 0;
    play.Frames(60);
    EXPECT_EQ(clock[seconds], 1);
    global[contaTempo] = 1;
    play.Frames(180);
    EXPECT_EQ(clock[seconds], 1) << "contaTempo alone does not restart it";
    clock[b::alarm][0] = 60; // as the pause's resume does
    play.Frames(60);
    EXPECT_EQ(clock[seconds], 2);
}

TEST(Clock, TheLevelTimeGoesOnFromTheCheckpointOfItsOwnRoom) {
    {
        Play play({.room = rm::room_level0, .setUp = AfterCheckpointIn(rm::room_level0)});
        EXPECT_EQ(play.First(obj::oClock)[levelTime], 42);
        EXPECT_NE(play.Output().find("Carregou o tempo jogado até o CheckPoint\n"), std::string::npos);
    }
    {
        Play play({.room = rm::room_level0, .setUp = AfterCheckpointIn(rm::room_level1)});
        EXPECT_EQ(play.First(obj::oClock)[levelTime], 0);
        EXPECT_NE(play.Output().find("Carregou o tempo jogado do início da fase\n"), std::string::npos);
    }
    // The checkpoint's room matches here too, which gave 42 in room_level0, yet the level time is
    // 0.
    Play play({.room = rm::room_memory, .setUp = AfterCheckpointIn(rm::room_memory)});
    EXPECT_EQ(play.First(obj::oClock)[levelTime], 0) << "the memory game always starts at 0";
    EXPECT_NE(play.Output().find("Carregou o tempo do jogo da memória\n"), std::string::npos) << play.Output();
}

TEST(Clock, TheRecordIsTheGamesOwn) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const Inst clock = play.First(obj::oClock);
    EXPECT_EQ(obj::oClock.index, 205);
    // Lower depths are drawn later, so this one puts the clock over nearly everything else. A
    // sprite_index of -1 means no sprite.
    EXPECT_EQ(clock[depth], -100010);
    EXPECT_EQ(clock[sprite_index], -1);
}

} // namespace
} // namespace tarn::test
