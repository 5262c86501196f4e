// The bear on the real game.win, made at (480, 544) in room_level10 once the frog is gone, and in the
// template room for its way out: its paws and their strikes on the player's side, the landing on its
// head from more than 164 pixels above its feet, the touch of its body, and the defeat with the
// double jump and its records.
#include <gtest/gtest.h>

#include "Game/Bosses/BearPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

constexpr double kLeftOfIt = 200, kRightOfIt = 760;

// Held high above the arena at x: out of the paws' and the waves' reach.
void HoldHigh(BearArena& arena, StrikeWatch& watch, int n, double atX) {
    FramesHoldingPlayer(arena.play, n, atX, kOutOfReachY, [&] { watch.Seen(arena.play); });
}

TEST(BearBoss, MakesItsTwoPawsBesideIt) {
    BearArena arena;
    const Inst bear = arena.bear;
    EXPECT_EQ(bear[boss], 4);
    EXPECT_EQ(bear[energia], 3);
    EXPECT_EQ(bear[b::alarm][0], 120);
    EXPECT_EQ(bear[depth], 1000002);
    ASSERT_EQ(arena.play.Count(obj::oPataEsquerda), 1);
    ASSERT_EQ(arena.play.Count(obj::oPataDireita), 1);
    const Inst left = arena.LeftPaw(), right = arena.RightPaw();
    EXPECT_EQ(left[x], kBearX - 192);
    EXPECT_EQ(right[x], kBearX + 192);
    EXPECT_EQ(left[y], kHangingY);
    EXPECT_EQ(right[y], kHangingY);
    EXPECT_EQ(left[dono], bear[id]);
    EXPECT_EQ(right[dono], bear[id]);
    EXPECT_TRUE(arena.play.Errors().empty()) << arena.play.Errors().front();
}

struct ScheduleCase {
    const char* what;
    std::vector<double> playerX; // where the player is held, 180 frames each
    std::vector<PawStrike> strikes;
};

// From 2 s on, every 3 s, the paw on the player's side is ordered: it follows the player for a
// second (4 pixels a step) and falls onto the floor where the player is. A paw still busy with its
// last strike takes the order once it has risen again.
TEST(BearBoss, APawStrikesOnThePlayersSideEveryThreeSeconds) {
    const ScheduleCase cases[] = {
        {"the player changing sides",
         {kLeftOfIt, kRightOfIt, kLeftOfIt},
         {{true, 180, 205, kLeftOfIt, kFloorTop},
          {false, 360, 385, kRightOfIt, kFloorTop},
          {true, 540, 565, kLeftOfIt, kFloorTop}}},
        {"the player staying left",
         {kLeftOfIt, kLeftOfIt, kLeftOfIt},
         {{true, 180, 205, kLeftOfIt, kFloorTop}, {true, 450, 475, kLeftOfIt, kFloorTop}}},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.what);
        BearArena arena;
        StrikeWatch watch(arena);
        const int start = arena.play.FrameCount();
        for (const double atX : c.playerX)
            HoldHigh(arena, watch, 180, atX);
        HoldHigh(arena, watch, 40, c.playerX.back());
        std::vector<PawStrike> seen = watch.Strikes();
        for (PawStrike& s : seen) {
            s.fell -= start;
            s.landed -= start;
        }
        ASSERT_EQ(seen.size(), c.strikes.size());
        for (size_t k = 0; k < seen.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(seen[k].left, c.strikes[k].left);
            EXPECT_EQ(seen[k].fell, c.strikes[k].fell);
            EXPECT_EQ(seen[k].landed, c.strikes[k].landed);
            EXPECT_EQ(seen[k].x, c.strikes[k].x);
            EXPECT_EQ(seen[k].y, c.strikes[k].y);
        }
        EXPECT_TRUE(arena.play.Errors().empty()) << arena.play.Errors().front();
    }
}

// Over modeloFaseChefe's pit (x 384 to 639) no wall stops a paw (its platform lets through whatever
// is above a player below it): the paw stops at the bear's feet level and rests there, and its
// waves run from there.
TEST(BearBoss, OverThePitAPawStopsAtTheBearsFeetLevel) {
    BearArena arena(rm::modeloFaseChefe, nullptr, [] { global[lives] = 5; });
    StrikeWatch watch(arena);
    double lowest = 0;
    FramesHoldingPlayer(arena.play, 300, 450, kOnTheFloorY, [&] {
        watch.Seen(arena.play);
        lowest = std::max(lowest, arena.LeftPaw()[y].AsReal().raw());
    });
    ASSERT_EQ(watch.Strikes().size(), 1u);
    EXPECT_EQ(watch.Strikes()[0].x, 450);
    EXPECT_EQ(watch.Strikes()[0].y, kFloorTop);
    EXPECT_EQ(lowest, kFloorTop);
    EXPECT_EQ(arena.LeftPaw()[y], kFloorTop) << "still resting";
    for (const Inst wave : arena.play.All(obj::oOndaChoque))
        EXPECT_EQ(wave[y], kFloorTop);
}

// Once its energy is down to 1 the strikes come every 2 s, the other paw a second after the first
// (alarm 1, armed by alarm 0, counts down in the same step: 59 steps later); neither paw goes past
// the bear's middle toward the player.
TEST(BearBoss, DownToItsLastEnergyBothPawsStrike) {
    BearArena arena;
    arena.bear[energia] = 1;
    StrikeWatch watch(arena);
    const int start = arena.play.FrameCount();
    HoldHigh(arena, watch, 270, kLeftOfIt);
    const std::vector<PawStrike>& strikes = watch.Strikes();
    ASSERT_EQ(strikes.size(), 2u);
    EXPECT_TRUE(strikes[0].left);
    EXPECT_EQ(strikes[0].fell - start, 180);
    EXPECT_FALSE(strikes[1].left);
    EXPECT_EQ(strikes[1].fell - start, 239);
    EXPECT_EQ(strikes[1].x, kBearX);
    EXPECT_EQ(arena.bear[b::alarm][0], 120 - (270 - 240)) << "re-armed at 2 s";
}

struct HeadCase {
    double above; // the player's origin above the bear's feet
    bool landing;
};

// More than 164 pixels above its feet is a landing on its head: one energy, xEnemy, reeling for four
// seconds; its waves are gone and its paws rise and wait, and a second after the reeling the strikes
// start again. Lower down the touch hurts.
TEST(BearBoss, ALandingOnItsHeadNeedsMoreThan164PixelsAboveItsFeet) {
    for (const HeadCase& c : {HeadCase{164, false}, HeadCase{165, true}}) {
        SCOPED_TRACE(c.above);
        BearArena arena;
        Play& play = arena.play;
        const Inst bear = arena.bear;
        StrikeWatch watch(arena);
        HoldHigh(arena, watch, 215, kLeftOfIt); // the left paw has landed and rests
        ASSERT_EQ(watch.Strikes().size(), 1u);
        ASSERT_EQ(play.Count(obj::oOndaChoque), 2);
        play.ForgetCalls();
        FramesBesideBoss(play, bear, -40, -c.above);
        EXPECT_EQ(bear[energia], c.landing ? 2 : 3);
        EXPECT_EQ(GlobalOf(play, lives), c.landing ? 3 : 2);
        EXPECT_EQ(EnemySounds(play), (std::vector<int>{(c.landing ? snd::xEnemy : snd::xDamage).index}));
        if (!c.landing) continue;
        EXPECT_EQ(bear[acertouChefe], 1);
        EXPECT_EQ(bear[b::alarm][4], 240);
        EXPECT_EQ(play.Count(obj::oOndaChoque), 0);
        HoldHigh(arena, watch, 100, kLeftOfIt);
        EXPECT_EQ(arena.LeftPaw()[y], kHangingY) << "risen";
        HoldHigh(arena, watch, 139 + 60 + 60, kLeftOfIt);
        EXPECT_EQ(bear[acertouChefe], 0);
        EXPECT_EQ(watch.Strikes().size(), 1u) << "no strike while it reels";
        HoldHigh(arena, watch, 1, kLeftOfIt);
        ASSERT_EQ(watch.Strikes().size(), 2u) << "ordered a second after the reeling, falling a second later";
        EXPECT_TRUE(watch.Strikes()[1].left);
    }
}

// By input alone, holding the jump key and right: off a resting paw, jumped from as the player
// sinks into it, the player lands on the bear's head; the same jump from the floor falls short and
// meets its body.
TEST(BearBoss, OnlyAJumpOffARestingPawReachesItsHead) {
    for (const bool offThePaw : {true, false}) {
        SCOPED_TRACE(offThePaw);
        BearArena arena;
        Play& play = arena.play;
        const Inst player = play.First(obj::oPlayer);
        constexpr double kFrom = 300;
        if (offThePaw) {
            FramesHoldingPlayer(play, 206, kFrom, kOutOfReachY); // the left paw has landed there
            ASSERT_EQ(arena.LeftPaw()[y], kFloorTop);
            PutPlayer(play, kFrom, kFloorTop - 96 - 64);
            player[hsp] = 0;
            player[vsp] = 0;
            for (int frame = 0; frame < 40 && player[y] < kFloorTop - 96 - 32; ++frame)
                play.Frames(1);
        } else {
            FramesHoldingPlayer(play, 1, kFrom, kOnTheFloorY);
        }
        play.Hold(VK_SPACE);
        play.Hold(VK_RIGHT);
        for (int frame = 0; frame < 90 && arena.bear[energia] == 3 && GlobalOf(play, lives) == 3; ++frame)
            play.Frames(1);
        EXPECT_EQ(arena.bear[energia], offThePaw ? 2 : 3);
        EXPECT_EQ(GlobalOf(play, lives), offThePaw ? 3 : 2);
    }
}

// A touch of its body while the player is safe only pushes the player away; else it hurts, with
// the bear's own view shake.
TEST(BearBoss, ATouchOfItsBodyHurtsOrOnlyPushes) {
    for (const bool safe : {false, true}) {
        SCOPED_TRACE(safe);
        PlayerSpeeds speeds;
        BearArena arena(rm::room_level10, &speeds);
        Play& play = arena.play;
        play.As(Inst(), [safe] { global[tocouInimigo] = safe ? 1 : 0; });
        FramesBesideBoss(play, arena.bear, -70, -40);
        EXPECT_EQ(GlobalOf(play, lives), safe ? 3 : 2);
        EXPECT_EQ(speeds.hsp, -10);
        EXPECT_EQ(speeds.vsp, -10);
        EXPECT_DOUBLE_EQ(arena.bear[shakeBoss].AsReal().raw(), safe ? 0 : 27);
    }
}

struct DefeatCase {
    RoomId room;
    int targetRoom;
};

// Four landings on its head at least 4 s apart: the double jump dropped and saved, the level won,
// its paws up, its defeat drawn with its points, the level saved a second later and left fourteen
// seconds later (the credits after the last room).
TEST(BearBoss, FourLandingsDefeatItAndTheLevelEnds) {
    for (const DefeatCase& c : {DefeatCase{rm::room_level10, 5}, DefeatCase{rm::modeloFaseChefe, 25}}) {
        SCOPED_TRACE(c.targetRoom);
        PlayerSpeeds speeds;
        BearArena arena(c.room, &speeds);
        Play& play = arena.play;
        const Inst bear = arena.bear;
        StrikeWatch watch(arena);
        const Inst player = play.First(obj::oPlayer);
        auto land = [&] {
            player[hsp] = 0;
            player[vsp] = 0;
            FramesBesideBoss(play, bear, -40, -165);
        };
        HoldHigh(arena, watch, 190, kLeftOfIt); // the left paw falling
        for (const int left : {2, 1, 0}) {
            land();
            ASSERT_EQ(bear[energia], left);
            HoldHigh(arena, watch, 240, kLeftOfIt);
        }
        HoldHigh(arena, watch, 150, kLeftOfIt); // both paws on their way down
        ASSERT_GT(arena.LeftPaw()[y], kHangingY);
        ASSERT_GT(play.Count(obj::oOndaChoque), 0);
        EXPECT_EQ(GlobalOf(play, ganhou), 0);
        EXPECT_EQ(GlobalOf(play, puloDuplo), 0);
        play.ForgetCalls();
        land();
        ASSERT_EQ(GlobalOf(play, ganhou), 1);
        EXPECT_EQ(speeds.hsp, -10);
        EXPECT_EQ(speeds.vsp, -10);
        ExpectOneNoticeDropped(play, obj::oPuloDuplo);
        EXPECT_EQ(GlobalOf(play, puloDuplo), 1);
        EXPECT_EQ(play.Ini("desbloqueaveis", "PuloDuplo"), "\"1.000000\"");
        EXPECT_EQ(GlobalOf(play, maxHearts), 4) << "no heart for the bear";
        EXPECT_EQ(EnemySounds(play), (std::vector<int>{snd::xBossSuccess.index}));
        EXPECT_EQ(play.Count(obj::oOndaChoque), 0);
        HoldHigh(arena, watch, 59, kLeftOfIt);
        EXPECT_EQ(WritesOf(play, "powerup").size(), 0u);
        bool drawnBeaten = false, pointsShown = false;
        for (const DrawRecord& d : play.DrawsOf("draw_sprite"))
            drawnBeaten |=
                d.call.object == obj::oInimigoBoss4.index && d.call.args[0] == spr::sUrsoDano.index;
        for (const DrawRecord& d : play.DrawsOf("draw_text"))
            pointsShown |=
                d.call.object == obj::oInimigoBoss4.index && std::string(d.call.args[2].Text()) == "1000";
        EXPECT_TRUE(drawnBeaten);
        EXPECT_TRUE(pointsShown);
        HoldHigh(arena, watch, 1, kLeftOfIt);
        EXPECT_EQ(WritesOf(play, "powerup").size(), 1u) << "scr_salva_fase";
        const size_t strikes = watch.Strikes().size();
        HoldHigh(arena, watch, 779, kLeftOfIt);
        EXPECT_EQ(watch.Strikes().size(), strikes) << "no strike once won";
        EXPECT_EQ(arena.LeftPaw()[y], kHangingY) << "its paws up";
        EXPECT_EQ(arena.RightPaw()[y], kHangingY);
        EXPECT_EQ(play.Count(obj::oTransicao), 0);
        HoldHigh(arena, watch, 1, kLeftOfIt);
        ASSERT_EQ(play.Count(obj::oTransicao), 1);
        EXPECT_EQ(play.First(obj::oTransicao)[targetRoom], c.targetRoom);
        EXPECT_EQ(GlobalOf(play, finishGame), c.targetRoom == 5 ? 1 : 0);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

} // namespace
} // namespace tarn::test
