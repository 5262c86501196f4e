// The eagle on the real game.win, made in room_level10 once the frog is gone (the room's pit is
// narrower than the eagle's box) and in the template room: its climb and height, its cycle of
// flights and dives with one landing shake a dive, the stomp from more than 60 pixels above, the
// hit that drops it, the push, and its defeat and way out.
#include <gtest/gtest.h>

#include "Game/Bosses/BossPlay.h"

namespace tarn::test {
namespace {
using namespace game;

constexpr double kStartX = 480, kStartY = 300;

// The eagle made at (480, 300) in the room with its other enemies gone; three hearts.
struct EagleArena {
    Play play;
    Inst eagle;

    explicit EagleArena(RoomId room = rm::room_level10, PlayOptions options = {})
        : play([&] {
              PlayOptions level = EnemyLevel(room, [] {
                  global[lives] = 3;
                  global[maxHearts] = 4;
                  global[puloDuplo] = 0;
                  global[finishGame] = 0;
              });
              level.saveFile = options.saveFile;
              level.watch = options.watch;
              level.onWatchedRun = options.onWatchedRun;
              return level;
          }()) {
        RemoveEnemies(play);
        play.Frames(1);
        eagle = play.Create(obj::oInimidoBoss2, kStartX, kStartY);
    }

    // The player at its start, kept safe: a touch only pushes it.
    void HoldPlayerSafe(int n) {
        for (int i = 0; i < n; ++i) {
            play.As(Inst(), [] { global[tocouInimigo] = 1; });
            FramesHoldingPlayer(play, 1, 144, 512);
        }
    }
};

// From (480, 300) it climbs ever faster, 0.2 a step, to y 192, and holds that height; the first dive
// comes after 2 s, then dives of 3 s and flights of 8 s, each dive with one landing shake; the
// speed is 3 until the first aim and 2 or 3 after.
TEST(EagleBoss, ClimbsToItsHeightAndDivesOnItsCycle) {
    EagleArena arena;
    Inst eagle = arena.eagle;
    std::vector<int> phaseChanges;
    int shakes = 0;
    double lastVsp = 0;
    for (int frame = 1; frame <= 960; ++frame) {
        const Value phase = eagle[voa];
        const double shakeBefore = eagle[shakeBoss].AsReal().raw();
        const double yBefore = eagle[y].AsReal().raw();
        arena.HoldPlayerSafe(1);
        if (eagle[voa] != phase) phaseChanges.push_back(frame);
        if (eagle[shakeBoss] > shakeBefore) {
            ++shakes;
            EXPECT_EQ(eagle[shakeBoss], 27) << "30 applied once in the landing's step";
        }
        if (frame < 120) {
            if (yBefore > 192)
                EXPECT_DOUBLE_EQ(eagle[vsp].AsReal().raw(), lastVsp - 0.2) << frame;
            else
                EXPECT_EQ(eagle[vsp], 0) << frame;
        }
        lastVsp = eagle[vsp].AsReal().raw();
        const Value speed = eagle[moveSpeed];
        if (frame < 30)
            EXPECT_EQ(speed, 3) << frame;
        else
            EXPECT_TRUE(speed == 2 || speed == 3) << frame;
    }
    EXPECT_EQ(phaseChanges, (std::vector<int>{120, 300, 780, 960}));
    EXPECT_EQ(shakes, 2);
    EXPECT_TRUE(arena.play.Errors().empty()) << arena.play.Errors().front();
}

struct MarginCase {
    double above;
    bool stomp;
};

TEST(EagleBoss, AStompNeedsMoreThan60PixelsAbove) {
    for (const MarginCase& c : {MarginCase{60, false}, MarginCase{61, true}}) {
        SCOPED_TRACE(c.above);
        EagleArena arena;
        arena.play.Frames(40);
        FramesBesideBoss(arena.play, arena.eagle, 0, -c.above);
        EXPECT_EQ(arena.eagle[energia], c.stomp ? 2 : 3);
        EXPECT_EQ(GlobalOf(arena.play, lives), c.stomp ? 3 : 2);
    }
}

// A hit in flight drops it at once, hurt, with no landing shake; while hurt a stomp with energy left
// only pushes the player off; with one heart left and the game over disarmed a side touch does
// nothing, not even the push.
TEST(EagleBoss, AHitDropsItWithoutAShakeAndTheTouchesWhileHurt) {
    PlayerSpeeds speeds;
    EagleArena arena(rm::room_level10, {.watch = {"tsl_Object_oPlayer_Step_0"},
                                        .onWatchedRun = [&](const std::string&, Inst player) {
                                            speeds = {player[hsp], player[vsp]};
                                        }});
    Play& play = arena.play;
    const Inst eagle = arena.eagle;
    const Inst player = play.First(obj::oPlayer);
    auto beside = [&](double dx, double dy) {
        player[hsp] = 0;
        player[vsp] = 0;
        FramesBesideBoss(play, eagle, dx, dy);
    };
    play.Frames(40);
    beside(0, -80);
    EXPECT_EQ(eagle[energia], 2);
    EXPECT_EQ(eagle[acertouChefe], 1);
    EXPECT_EQ(eagle[voa], 0);
    EXPECT_EQ(eagle[sobe], 0);
    EXPECT_EQ(eagle[tremeTela], 0);
    EXPECT_EQ(eagle[b::alarm][4], 240);
    EXPECT_EQ(eagle[sprite_index], spr::sAguiaDanoLeve.index);
    EXPECT_EQ(speeds.vsp, -10);
    arena.HoldPlayerSafe(1);
    EXPECT_GT(eagle[vsp], 0) << "falling at once";
    arena.HoldPlayerSafe(80);
    ASSERT_EQ(eagle[vsp], 0) << "landed";
    EXPECT_EQ(eagle[shakeBoss], 0);
    EXPECT_EQ(eagle[sprite_index], spr::sAguiaDanoLeve.index);
    // Hurt, on the ground: a stomp pushes the player off and takes nothing.
    play.As(Inst(), [] { global[tocouInimigo] = 0; });
    beside(-20, -80);
    EXPECT_EQ(eagle[energia], 2);
    EXPECT_EQ(eagle[sprite_index], spr::sAguiaDanoLeve.index);
    EXPECT_EQ(speeds.hsp, -10);
    EXPECT_EQ(speeds.vsp, -10);
    // One heart left, the game over disarmed: a side touch does nothing at all.
    play.As(Inst(), [] {
        global[tocouInimigo] = 0;
        global[lives] = 1;
        global[tocaDead] = 0;
    });
    eagle[acertouChefe] = 0;
    beside(-70, -20);
    EXPECT_EQ(speeds.hsp, 0);
    EXPECT_EQ(speeds.vsp, 0);
    EXPECT_EQ(GlobalOf(play, lives), 1);
    EXPECT_EQ(GlobalOf(play, perdeu), 0);
}

// The defeat (with no clock in the room: the saved times stay): the swimming notice, no reward, the
// end alarms, and alarm 2 toward the credits after the last room, else the eagle's story room.
TEST(EagleBoss, TheDefeatDropsTheSwimmingNoticeAndLeavesTheLevel) {
    {
        EagleArena arena(rm::room_level10, {.saveFile = "[Tempo]\r\nTotal=\"11045.000000\"\r\n"});
        Play& play = arena.play;
        const Inst eagle = arena.eagle;
        play.As(Inst(), [] {
            for ([[maybe_unused]] Inst clock : With(obj::oClock))
                fn::instance_destroy();
        });
        play.Frames(40);
        eagle[energia] = 0;
        FramesBesideBoss(play, eagle, 0, -80);
        ASSERT_EQ(GlobalOf(play, ganhou), 1);
        ExpectOneNoticeDropped(play, obj::oNado);
        EXPECT_EQ(GlobalOf(play, maxHearts), 4);
        EXPECT_EQ(GlobalOf(play, lives), 3);
        EXPECT_EQ(GlobalOf(play, puloDuplo), 0);
        EXPECT_EQ(play.SaveText().find("[desbloqueaveis]"), std::string::npos);
        EXPECT_EQ(play.Ini("Tempo", "Total"), "\"11045.000000\"");
        EXPECT_EQ(eagle[b::alarm][2], 840);
        EXPECT_EQ(eagle[b::alarm][3], 60);
        EXPECT_EQ(eagle[voa], 0);
        EXPECT_EQ(eagle[sprite_index], spr::sAguia.index) << "its sprite and mask kept";
        eagle[b::alarm][2] = 1;
        play.Frames(1);
        ASSERT_EQ(play.Count(obj::oTransicao), 1);
        EXPECT_EQ(play.First(obj::oTransicao)[targetRoom], rm::room_credits.index);
        EXPECT_EQ(GlobalOf(play, finishGame), 1);
    }
    // In a room that has a successor: the eagle's story room.
    EagleArena model(rm::modeloFaseChefe);
    model.eagle[b::alarm][2] = 1;
    model.play.Frames(1);
    ASSERT_EQ(model.play.Count(obj::oTransicao), 1);
    EXPECT_EQ(model.play.First(obj::oTransicao)[targetRoom], rm::room_story_boss2.index);
    EXPECT_EQ(GlobalOf(model.play, finishGame), 0);
}

} // namespace
} // namespace tarn::test
