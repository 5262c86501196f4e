// The frog of room_level10 on the real game.win: its hops, turns and fall speed, the stomp from
// more than 100 pixels above, the fight of four stomps with its reeling, the push, the hurt with
// its own view shake, and the defeat that saves the level and leaves it.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Bosses/BossPlay.h"
#include "Game/Enemies/StoreRecords.h"
#include "Game/support/AchievementFake.h"

namespace tarn::test {
namespace {
using namespace game;

constexpr double kReelFrames = 240;

Inst Frog(Play& play) {
    return play.First(obj::oInimigoBoss1);
}

// The frog's level with three hearts, the player holding its spot.
PlayOptions FrogLevel(RoomId room = rm::room_level10, std::function<void()> then = {}) {
    return EnemyLevel(room, [then] {
        global[lives] = 3;
        global[maxHearts] = 4;
        if (then) then();
    });
}

void HoldOutOfReach(Play& play, int n, double atX = kLeftOutOfReach) {
    FramesHoldingPlayer(play, n, atX, kOutOfReachY);
}

// Hops on level ground with the player out of reach, right of it, then left of it: a take-off every
// 120 steps at 15 or 12, sideways at 2, 3 or 4, never falling faster than 10.4, and 32 pixels
// toward the new side at each change of side.
TEST(FrogBoss, HopsEveryTwoSecondsAndSteps32PixelsAtAChangeOfSide) {
    Play play(FrogLevel());
    const Inst frog = Frog(play);
    EXPECT_EQ(frog[moveSpeed], 3);
    std::vector<int> takeOffs;
    std::vector<std::pair<int, double>> sideSteps;
    double fastest = 0;
    for (int frame = 1; frame <= 480; ++frame) {
        const double before = frog[x].AsReal().raw();
        const Value side = frog[lado];
        const bool rising = frog[vsp] < 0;
        HoldOutOfReach(play, 1, frame <= 240 ? kRightOutOfReach : kLeftOutOfReach);
        if (!rising && frog[vsp] < 0) {
            EXPECT_TRUE(frog[vsp] == -15 || frog[vsp] == -12) << frog[vsp].AsReal().raw();
            takeOffs.push_back(frame);
        }
        if (frog[lado] != side) sideSteps.emplace_back(frame, frog[x].AsReal().raw() - before);
        fastest = std::max(fastest, frog[vsp].AsReal().raw());
        if (frame >= 120) {
            const Value speed = frog[moveSpeed];
            EXPECT_TRUE(speed == 2 || speed == 3 || speed == 4) << speed.AsReal().raw();
        }
    }
    EXPECT_EQ(takeOffs, (std::vector<int>{120, 240, 360, 480}));
    EXPECT_LE(fastest, 10.4);
    EXPECT_GT(fastest, 9.9);
    EXPECT_EQ(sideSteps, (std::vector<std::pair<int, double>>{{120, 32}, {240, -32}}));
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// Alarm 0 that finds it in the air does nothing and is not armed again: it jumps on toward its old
// side until a hit's alarm 4 starts the turning again.
TEST(FrogBoss, AnAlarm0InTheAirStopsTheTurningUntilTheHitEnds) {
    Play play(FrogLevel());
    const Inst frog = Frog(play);
    HoldOutOfReach(play, 130, kLeftOutOfReach);
    ASSERT_LT(frog[vsp], 0);
    frog[b::alarm][0] = 1;
    HoldOutOfReach(play, 1, kRightOutOfReach);
    EXPECT_EQ(frog[lado], 0);
    EXPECT_LE(frog[b::alarm][0], 0);
    HoldOutOfReach(play, 190, kRightOutOfReach); // a second hop (under 80 steps), still to the left
    EXPECT_EQ(frog[lado], 0);
    ASSERT_EQ(frog[vsp], 0) << "landed";
    FramesBesideBoss(play, frog, 0, -120);
    ASSERT_EQ(frog[acertouChefe], 1);
    HoldOutOfReach(play, kReelFrames + 119, kRightOutOfReach);
    EXPECT_EQ(frog[lado], 0);
    const double before = frog[x].AsReal().raw();
    HoldOutOfReach(play, 1, kRightOutOfReach);
    EXPECT_EQ(frog[lado], 1);
    EXPECT_EQ(frog[x], before + 32);
}

struct MarginCase {
    double above;
    bool stomp;
};

TEST(FrogBoss, AStompNeedsMoreThan100PixelsAbove) {
    for (const MarginCase& c : {MarginCase{100, false}, MarginCase{101, true}}) {
        SCOPED_TRACE(c.above);
        Play play(FrogLevel());
        const Inst frog = Frog(play);
        play.Frames(3);
        FramesBesideBoss(play, frog, 0, -c.above);
        EXPECT_EQ(frog[energia], c.stomp ? 2 : 3);
        EXPECT_EQ(GlobalOf(play, lives), c.stomp ? 3 : 2);
        EXPECT_EQ(EnemySounds(play), (std::vector<int>{(c.stomp ? snd::xEnemy : snd::xDamage).index}));
    }
}

// Four stomps at least four seconds apart: 3, 2, 1, 0 energy, then the defeat. While it reels a
// stomp bounces the player only, and with no energy left not even that.
TEST(FrogBoss, FourStompsFourSecondsApartAndTheReeling) {
    PlayerSpeeds speeds;
    PlayOptions options = EnemyLevelTakingSpeeds(rm::room_level10, speeds, [] {
        global[lives] = 3;
        global[maxHearts] = 4;
    });
    Play play(options);
    const Inst frog = Frog(play);
    play.Frames(3);
    const Inst player = play.First(obj::oPlayer);
    auto stomp = [&] {
        player[hsp] = 0;
        player[vsp] = 0;
        FramesBesideBoss(play, frog, -20, -120);
    };
    const Value scoreBefore = GlobalOf(play, score);
    for (const int left : {2, 1, 0}) {
        SCOPED_TRACE(left);
        play.ForgetCalls();
        stomp();
        EXPECT_EQ(frog[energia], left);
        EXPECT_EQ(frog[acertouChefe], 1);
        EXPECT_EQ(frog[sprite_index], spr::sSapoDanoLeve.index);
        EXPECT_EQ(frog[b::alarm][4], kReelFrames);
        EXPECT_EQ(EnemySounds(play), (std::vector<int>{snd::xEnemy.index}));
        EXPECT_EQ(speeds.hsp, -10);
        EXPECT_EQ(speeds.vsp, -10);
        HoldOutOfReach(play, 100);
        play.ForgetCalls();
        stomp();
        EXPECT_EQ(frog[energia], left);
        EXPECT_TRUE(EnemySounds(play).empty());
        EXPECT_EQ(speeds.hsp, left > 0 ? -10 : 0) << "bounced only while energy is left";
        EXPECT_EQ(speeds.vsp, left > 0 ? -10 : 0);
        HoldOutOfReach(play, kReelFrames - 101);
        EXPECT_EQ(frog[acertouChefe], 0);
        EXPECT_EQ(frog[sprite_index], spr::sSapo.index);
    }
    EXPECT_EQ(GlobalOf(play, ganhou), 0);
    stomp();
    EXPECT_EQ(GlobalOf(play, ganhou), 1);
    EXPECT_EQ(GlobalOf(play, score), scoreBefore + 1000);
    EXPECT_EQ(GlobalOf(play, lives), 5);
    EXPECT_EQ(speeds.hsp, -10);
    EXPECT_EQ(speeds.vsp, -10);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

} // namespace
} // namespace tarn::test
