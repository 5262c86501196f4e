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

struct SideCase {
    double dx, dy; // the player from the frog's origin
    double hsp, vsp;
};

// While the player is safe a touch pushes it away at its full jump speed every step of the
// overlap, and takes no heart.
TEST(FrogBoss, ATouchWhileThePlayerIsSafePushesEveryStep) {
    PlayerSpeeds speeds;
    Play play(EnemyLevelTakingSpeeds(rm::room_level10, speeds, [] { global[lives] = 3; }));
    const Inst frog = Frog(play);
    const Inst player = play.First(obj::oPlayer);
    play.Frames(3);
    for (const SideCase& c : {SideCase{-60, -50, -10, -10}, SideCase{60, -50, 10, -10},
                              SideCase{-60, 5, -10, 10}, SideCase{60, 5, 10, 10}}) {
        SCOPED_TRACE(c.dx * 100 + c.dy);
        for (int step = 0; step < 3; ++step) {
            play.As(Inst(), [] { global[tocouInimigo] = 1; });
            player[hsp] = 0;
            player[vsp] = 0;
            FramesBesideBoss(play, frog, c.dx, c.dy);
            EXPECT_EQ(speeds.hsp, c.hsp);
            EXPECT_EQ(speeds.vsp, c.vsp);
        }
    }
    EXPECT_EQ(GlobalOf(play, lives), 3);
    EXPECT_TRUE(EnemySounds(play).empty());
}

// A hurt: the push away from it, the player safe for two seconds, and the frog's own shake of
// view 0, within 30 pixels and still from the 39th step on.
TEST(FrogBoss, AHurtPushesAwayAndShakesTheViewItself) {
    PlayerSpeeds speeds;
    BossViewMoves view{.bossStep = "tsl_Object_oInimigoBoss1_Step_0"};
    PlayOptions options = EnemyLevel(
        rm::room_level10, [] { global[lives] = 3; }, view.Watch(),
        [&](const std::string& name, Inst player) {
            view.Seen(name);
            if (name == "tsl_Object_oPlayer_Step_0") speeds = {player[hsp], player[vsp]};
        });
    Play play(options);
    const Inst frog = Frog(play);
    const Inst player = play.First(obj::oPlayer);
    play.Frames(3);
    view.moves.clear();
    FramesBesideBoss(play, frog, 60, -40);
    EXPECT_EQ(GlobalOf(play, lives), 2);
    EXPECT_EQ(speeds.hsp, 10);
    EXPECT_EQ(speeds.vsp, -10);
    EXPECT_EQ(player[b::alarm][2], 120);
    EXPECT_DOUBLE_EQ(frog[shakeBoss].AsReal().raw(), 27);
    HoldOutOfReach(play, 45);
    ASSERT_EQ(view.moves.size(), 46u);
    int still = 0;
    for (size_t step = 0; step < view.moves.size(); ++step) {
        const auto [dx, dy] = view.moves[step];
        const double amplitude = 30 * std::pow(0.9, step);
        EXPECT_LE(std::fabs(dx), amplitude + 0.5) << step; // rounded
        EXPECT_LE(std::fabs(dy), amplitude + 0.5) << step;
        if (step >= 39) { EXPECT_TRUE(dx == 0 && dy == 0) << step; }
        if (step < 10 && dx == 0 && dy == 0) ++still;
    }
    EXPECT_LT(still, 5);
}

// The touch that takes the last heart: the game over, with the push once the player is stopped.
TEST(FrogBoss, TheLastHeartEndsTheRunWithThePush) {
    PlayerSpeeds speeds;
    Play play(EnemyLevelTakingSpeeds(rm::room_level10, speeds, [] { global[lives] = 1; }));
    const Inst frog = Frog(play);
    const Inst player = play.First(obj::oPlayer);
    play.Frames(3);
    FramesBesideBoss(play, frog, -60, -40);
    EXPECT_EQ(GlobalOf(play, perdeu), 1);
    EXPECT_EQ(GlobalOf(play, lives), 0);
    EXPECT_EQ(player[move], 0);
    EXPECT_EQ(player[b::alarm][1], 420);
    EXPECT_EQ(speeds.hsp, -10);
    EXPECT_EQ(speeds.vsp, -10);
    EXPECT_EQ(EnemySounds(play), (std::vector<int>{snd::xGameOver.index}));
    EXPECT_EQ(frog[shakeBoss], 0);
}

struct DefeatCase {
    RoomId room;
    int osType;
    bool bestBeaten;
    std::vector<std::string> storeCalls; // StoreCalls, in order
    int targetRoom;
};

// The store's and Steam's calls so far: the builtin and its first argument.
std::vector<std::string> StoreCalls(const Play& play) {
    std::vector<std::string> calls;
    for (const BuiltinCallRecord& call : play.Calls())
        if (call.name.starts_with("achievement_post") || call.name.starts_with("steam_"))
            calls.push_back(call.name + " " + call.args[0].Text());
    return calls;
}

// The defeat: the heart notice, one more heart, the end alarms, the records by platform, the
// level saved a second later and left fourteen seconds later (the credits after the last room).
TEST(FrogBoss, TheDefeatSavesTheLevelAndLeavesIt) {
    const std::string score = std::string("achievement_post_score ") + store::kScoreLeaderboardId;
    const std::string playTime = std::string("achievement_post_score ") + store::kPlayTimeLeaderboardId;
    const std::string defeats = std::string("achievement_post_score ") + store::kEnemiesLeaderboardId;
    const std::string novice = std::string("achievement_post ") + store::kNoviceAchievementId;
    const DefeatCase cases[] = {
        {rm::room_level10, 4, true, {score, playTime, defeats, novice}, 5},
        {rm::modeloFaseChefe,
         0,
         false,
         {"steam_get_achievement NovicePlayer", "steam_set_achievement NovicePlayer"},
         22},
    };
    for (const DefeatCase& c : cases) {
        SCOPED_TRACE(c.targetRoom);
        // (comoJogar: the help overlay's, read by the screen controller on Android)
        PlayOptions options = FrogLevel(c.room, [] {
            global[finishGame] = 0;
            global[comoJogar] = 0;
        });
        options.osType = c.osType;
        Play play(options);
        const AchievementFake store(
            {.locked = {"NovicePlayer", "ExperiencedPlayer", "VeteranPlayer"}, .mobile = c.osType == 4});
        const Inst frog = Frog(play);
        play.Frames(3);
        play.As(Inst(), [&c] {
            if (!c.bestBeaten) fn::highscore_add("Someone", 999999);
            Of(obj::oClock)[totalTime] = 1800;
        });
        frog[energia] = 0;
        play.ForgetCalls();
        FramesBesideBoss(play, frog, 0, -120);
        ASSERT_EQ(GlobalOf(play, ganhou), 1);
        ExpectOneNoticeDropped(play, obj::oCoracaoExtra);
        EXPECT_EQ(GlobalOf(play, maxHearts), 5);
        EXPECT_EQ(play.Ini("desbloqueaveis", "MaximoCoracoes"), "\"5.000000\"");
        EXPECT_EQ(play.Ini("equipado", "hearts"), "\"5.000000\"");
        EXPECT_EQ(frog[b::alarm][2], 840);
        EXPECT_EQ(frog[b::alarm][3], 60);
        EXPECT_EQ(frog[sprite_index], spr::sSapo.index) << "it keeps its sprite and mask";
        EXPECT_EQ(frog[depth], 0);
        EXPECT_EQ(frog[vivo], 0);
        EXPECT_EQ(WritesOf(play, "HighScore").size(), c.bestBeaten ? 1u : 0u);
        EXPECT_EQ(play.CallsOf("highscore_add").size(), c.bestBeaten ? 1u : 0u);
        EXPECT_EQ(StoreCalls(play), c.storeCalls);
        EXPECT_EQ(EnemySounds(play), (std::vector<int>{snd::xBossSuccess.index}));
        // A second later the level is saved once; fourteen seconds later it is left.
        FramesBesideBoss(play, frog, 0, -120, 59);
        EXPECT_EQ(play.Ini("Levels", "Level10"), "");
        HoldOutOfReach(play, 1);
        EXPECT_EQ(WritesOf(play, "powerup").size(), 1u);
        const bool levelRoom = c.room == rm::room_level10;
        EXPECT_EQ(WritesOf(play, "Level10"), levelRoom ? std::vector<Value>{2} : std::vector<Value>{});
        EXPECT_EQ(play.Ini("Levels", "Level11"), levelRoom ? "\"1.000000\"" : "");
        HoldOutOfReach(play, 779);
        EXPECT_EQ(play.Count(obj::oTransicao), 0);
        HoldOutOfReach(play, 1);
        ASSERT_EQ(play.Count(obj::oTransicao), 1);
        EXPECT_EQ(play.First(obj::oTransicao)[targetRoom], c.targetRoom);
        EXPECT_EQ(GlobalOf(play, finishGame), c.targetRoom == 5 ? 1 : 0);
        EXPECT_EQ(GlobalOf(play, lives), 5);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

} // namespace
} // namespace tarn::test
