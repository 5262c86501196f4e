// An enemy touching the player on the real game.win: the heart taken and saved, the push back, the
// safe time, the sound and the shake.
#include <gtest/gtest.h>

#include "Game/Enemies/EnemyPlay.h"

namespace tarn::test {
namespace {
using namespace game;

// The player put beside the enemy (dx from its origin, level with it) for one frame, after the
// enemies have landed on their floors.
void TouchFromSide(Play& play, Inst enemy, double dx) {
    FramesHoldingPlayer(play, 1, enemy[x].AsReal().raw() + dx, enemy[y].AsReal().raw());
}

Inst SettledEnemy(Play& play) {
    play.Frames(3);
    return FirstOfKind(play, obj::oInimigoComum);
}

void SetLives(Play& play, int n) {
    play.As(Inst(), [n] { global[lives] = n; });
}

struct HeartsCase {
    int before, after;
    const char* stored;
};

// Two hearts or fewer left are stored as 0: the next room start gives the player maxHearts.
TEST(EnemyHurt, ATouchTakesOneHeartAndSavesWhatIsLeft) {
    for (const HeartsCase& c : {HeartsCase{4, 3, "\"3.000000\""}, HeartsCase{3, 2, "\"0.000000\""},
                                HeartsCase{2, 1, "\"0.000000\""}}) {
        SCOPED_TRACE(c.before);
        Play play(EnemyLevel(rm::room_level1));
        const Inst enemy = SettledEnemy(play);
        SetLives(play, c.before);
        TouchFromSide(play, enemy, -20);
        EXPECT_EQ(GlobalOf(play, lives), c.after);
        EXPECT_EQ(play.Ini("equipado", "hearts"), c.stored);
        EXPECT_EQ(GlobalOf(play, perdeu), 0);
    }
}

// The push does not depend on the side: up and towards smaller x, a quarter of the jump speed.
TEST(EnemyHurt, ThePlayerIsPushedTheSameWayFromEitherSideAndIsSafeForTwoSeconds) {
    for (const double side : {-20.0, 20.0}) {
        SCOPED_TRACE(side);
        PlayerSpeeds speeds;
        Play play(EnemyLevelTakingSpeeds(rm::room_level1, speeds));
        const Inst enemy = SettledEnemy(play);
        const Inst player = play.First(obj::oPlayer);
        ASSERT_EQ(player[jumpSpeed], 10);
        SetLives(play, 4);
        play.ForgetCalls();
        TouchFromSide(play, enemy, side);
        EXPECT_EQ(speeds.hsp, -2.5);
        EXPECT_EQ(speeds.vsp, -2.5);
        EXPECT_EQ(player[b::alarm][2], 120);
        EXPECT_EQ(player[b::alarm][3], 1);
        EXPECT_EQ(EnemySounds(play), (std::vector<int>{snd::xDamage.index}));
        // Still safe: the next touches change nothing.
        play.ForgetCalls();
        FramesHoldingPlayer(play, 5, enemy[x].AsReal().raw() + side, enemy[y].AsReal().raw());
        EXPECT_EQ(GlobalOf(play, lives), 3);
        EXPECT_TRUE(EnemySounds(play).empty());
    }
}

// The shake goes through the screen controller with the smooth camera, else the enemy shakes the
// view itself (its Step has already taken the first tenth of the 30 off when the frame ends).
TEST(EnemyHurt, TheShakeByTheCamera) {
    for (const int smooth : {1, 0}) {
        SCOPED_TRACE(smooth);
        Play play(EnemyLevel(rm::room_level1, [smooth] { global[smoothCam] = smooth; }));
        const Inst enemy = SettledEnemy(play);
        const Inst screen = play.First(obj::oScreenResize);
        ASSERT_TRUE(screen);
        screen[maxShake] = 30;
        screen[camShake] = 0;
        SetLives(play, 4);
        TouchFromSide(play, enemy, -20);
        EXPECT_EQ(screen[camShake], smooth ? 27 : 0) << "30 from the blow, then the End Step's decay";
        EXPECT_EQ(enemy[shake], smooth ? 0 : 27);
    }
}

TEST(EnemyHurt, WithoutAScreenControllerNothingShakes) {
    Play play(EnemyLevel(rm::room_level1, [] { global[smoothCam] = 0; }));
    const Inst enemy = SettledEnemy(play);
    play.As(Inst(), [] {
        for ([[maybe_unused]] Inst screen : With(obj::oScreenResize))
            fn::instance_destroy();
    });
    SetLives(play, 4);
    TouchFromSide(play, enemy, -20);
    EXPECT_EQ(GlobalOf(play, lives), 3);
    EXPECT_EQ(enemy[shake], 0);
}

TEST(EnemyHurt, TwoEnemiesTouchingInOneStepTakeOneHeart) {
    Play play(EnemyLevel(rm::room_level1));
    const Inst first = SettledEnemy(play);
    const Inst second = FirstOfKind(play, obj::oInimigoEsperto);
    second[x] = first[x];
    second[y] = first[y];
    SetLives(play, 4);
    play.ForgetCalls();
    TouchFromSide(play, first, -20);
    EXPECT_EQ(GlobalOf(play, lives), 3);
    EXPECT_EQ(EnemySounds(play), (std::vector<int>{snd::xDamage.index}));
}

} // namespace
} // namespace tarn::test
