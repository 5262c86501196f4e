// The common enemy's alarms on the real game.win: the level-won screen once however many enemies
// call it, the credits after the last room, the enemy's removal and the end of a chaser's latch.
#include <gtest/gtest.h>

#include "Game/Enemies/EnemyPlay.h"

namespace {
using namespace game;
using tarn::test::EnemyLevel;
using tarn::test::GlobalOf;
using tarn::test::Play;

TEST(EnemyAlarms, LevelWonScreenOnceHoweverManyEnemiesCallIt) {
    Play play(EnemyLevel(rm::room_level3));
    const std::vector<Inst> enemies = play.All(obj::oInimigoEsperto);
    ASSERT_GE(enemies.size(), 3u);
    // An alarm set to 1 goes off in the next frame, so three enemies reach their alarm 1 within
    // the same step.
    for (size_t i = 0; i < 3; ++i)
        enemies[i][game::alarm][1] = 1;
    play.Frames(1);
    ASSERT_EQ(play.Count(obj::oVenceu), 1);
    const Inst won = play.First(obj::oVenceu);
    EXPECT_EQ(won[x], 0);
    EXPECT_EQ(won[y], 0);
    // A fourth enemy calls a frame later, when the screen already stands: the count must stay at 1
    // for late callers as well as simultaneous ones.
    enemies[3][game::alarm][1] = 1;
    play.Frames(1);
    EXPECT_EQ(play.Count(obj::oVenceu), 1);
    EXPECT_EQ(play.Count(obj::oTransicao), 0);
    EXPECT_EQ(GlobalOf(play, finishGame).Kind(), VALUE_UNSET);
}

TEST(EnemyAlarms, AfterTheLastRoomTheCredits) {
    // finishGame starts at 0 here so that the 1 read below can only come from the alarm; in
    // room_level3 above it stays unset.
    Play play(EnemyLevel(rm::room_level10, [] { global[finishGame] = 0; }));
    const Inst enemy = play.Create(obj::oInimigoComum, 480, 300);
    enemy[game::alarm][1] = 1;
    play.Frames(1);
    EXPECT_EQ(GlobalOf(play, finishGame), 1);
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
    EXPECT_EQ(GlobalOf(play, targetRoom), rm::room_credits.index);
    EXPECT_EQ(play.Count(obj::oVenceu), 0);
}

TEST(EnemyAlarms, AlarmZeroRemovesTheEnemyAlarmTwoEndsTheLatch) {
    Play play(EnemyLevel(rm::room_level1));
    const int count = play.Count(obj::oInimigoComum);
    const Inst leaving = play.First(obj::oInimigoEsperto);
    // The id is read while the enemy still exists, for the search among the remaining ones after
    // its removal.
    const int gone = leaving.Id();
    leaving[game::alarm][0] = 1;
    const Inst chaser = play.First(obj::oInimigoPersegue);
    chaser[vira] = 1;
    // Set to 2, the alarm is at 1 after the first frame and goes off in the second, so vira is
    // seen at 1 and then at 0.
    chaser[game::alarm][2] = 2;
    play.Frames(1);
    // An oInimigoEsperto left, yet the oInimigoComum count falls by one: counting the parent
    // object includes its descendants.
    EXPECT_EQ(play.Count(obj::oInimigoComum), count - 1);
    for (const Inst e : play.All(obj::oInimigoComum))
        EXPECT_NE(e.Id(), gone);
    EXPECT_EQ(chaser[vira], 1);
    play.Frames(1);
    EXPECT_EQ(chaser[vira], 0);
}
} // namespace
