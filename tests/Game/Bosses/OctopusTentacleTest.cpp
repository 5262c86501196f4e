// The octopus's tentacle on the real game.win, made by the test in room_level10 (the frog gone):
// its slide and removal well past the left edge, its sinking while the octopus reels or the level
// is won, and its touch, which hurts from any side with its own view shake.
#include <gtest/gtest.h>

#include "Game/Bosses/BossPlay.h"

namespace tarn::test {
namespace {
using namespace game;

constexpr const char* kTentacleStep = "tsl_Object_oTentaculoPolvo_Step_0";

// Its box (70..84, 16..96 from its top-left origin) after its next step's slide of 4 to the left.
constexpr double kBoxMiddleX = 77 - 4;
constexpr double kBoxTopY = 16;

struct Arena {
    Play play;
    explicit Arena(PlayOptions options) : play(std::move(options)) {
        RemoveEnemies(play);
        play.Frames(1);
    }
};

PlayOptions TentacleLevel(std::vector<std::string> watch = {},
                          std::function<void(const std::string&, Inst)> onWatchedRun = {}) {
    return EnemyLevel(
        rm::room_level10, [] { global[lives] = 3; }, std::move(watch), std::move(onWatchedRun));
}

void HoldPlayerAway(Play& play, int n) {
    FramesHoldingPlayer(play, n, 100, 512);
}

// From the right edge it moves (960 + 256) / 4 = 304 times and is removed in the next step, in
// which it still makes its contact test and still shakes the view.
TEST(OctopusTentacle, SlidesAcrossAndGoesWellPastTheLeftEdge) {
    BossViewMoves view{.bossStep = kTentacleStep};
    Arena arena(TentacleLevel(view.Watch(), [&](const std::string& name, Inst) { view.Seen(name); }));
    Play& play = arena.play;
    const Inst tentacle = play.Create(obj::oTentaculoPolvo, 960, 200);
    EXPECT_FLOAT_EQ(tentacle[image_speed].AsReal().raw(), 0.3f);
    HoldPlayerAway(play, 304);
    ASSERT_EQ(play.Count(obj::oTentaculoPolvo), 1);
    EXPECT_EQ(tentacle[x], -256);
    EXPECT_EQ(tentacle[y], 200);
    view.moves.clear();
    play.ForgetCalls();
    FramesHoldingPlayer(play, 1, -256 + 77, 200 + 56);
    EXPECT_EQ(play.Count(obj::oTentaculoPolvo), 0);
    // Its contact test is made, but an instance destroyed in the step collides with nothing.
    auto byTentacle = [&](const std::string& name) {
        int calls = 0;
        for (const BuiltinCallRecord& call : play.CallsOf(name))
            if (call.object == obj::oTentaculoPolvo.index) ++calls;
        return calls;
    };
    EXPECT_EQ(byTentacle("place_meeting"), 1);
    EXPECT_EQ(GlobalOf(play, lives), 3);
    EXPECT_EQ(byTentacle("randomize"), 1);
    ASSERT_EQ(view.moves.size(), 1u);
    EXPECT_EQ(view.moves[0], (std::pair<double, double>{0, 0})) << "a tentacle that never hurt shakes by 0";
}

struct TouchCase {
    const char* what;
    double dx, dy; // the player from its box's top middle
    int heartsBefore;
    bool safe; // tocouInimigo already set
    bool screenController;
};

// Any touch, from above too, hurts with the family's push and the tentacle's own shake, with or
// without a screen controller; the last heart ends the run; while the player is safe nothing
// happens and its shake decays on.
TEST(OctopusTentacle, EveryTouchHurtsWithItsOwnShake) {
    const TouchCase cases[] = {
        {"from above", 0, -4, 3, false, true},
        {"from the side", -10, 40, 3, false, true},
        {"no screen controller", 0, 40, 3, false, false},
        {"last heart", 0, 40, 1, false, true},
        {"safe", 0, 40, 3, true, true},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerSpeeds speeds;
        Arena arena(EnemyLevelTakingSpeeds(rm::room_level10, speeds, [&c] {
            global[lives] = c.heartsBefore;
            global[tocouInimigo] = c.safe ? 1 : 0;
        }));
        Play& play = arena.play;
        if (!c.screenController)
            play.As(Inst(), [] {
                for ([[maybe_unused]] Inst screen : With(obj::oScreenResize))
                    fn::instance_destroy();
            });
        const Inst tentacle = play.Create(obj::oTentaculoPolvo, 400, 200);
        tentacle[shake] = c.safe ? 10 : 0;
        play.As(Inst(), [&c] { global[tocouInimigo] = c.safe ? 1 : 0; });
        const Inst player = play.First(obj::oPlayer);
        player[jumpSpeed] = 10;
        FramesBesideBoss(play, tentacle, kBoxMiddleX + c.dx, kBoxTopY + c.dy);
        if (c.safe) {
            EXPECT_EQ(GlobalOf(play, lives), 3);
            EXPECT_DOUBLE_EQ(tentacle[shake].AsReal().raw(), 9);
        } else if (c.heartsBefore == 1) {
            EXPECT_EQ(GlobalOf(play, perdeu), 1);
            EXPECT_EQ(GlobalOf(play, lives), 0);
        } else {
            EXPECT_EQ(GlobalOf(play, lives), 2);
            EXPECT_EQ(play.Ini("equipado", "hearts"), "\"0.000000\"");
            EXPECT_EQ(player[b::alarm][2], 120);
            EXPECT_EQ(player[b::alarm][3], 1);
            EXPECT_EQ(speeds.hsp, -2.5);
            EXPECT_EQ(speeds.vsp, -2.5);
            EXPECT_DOUBLE_EQ(tentacle[shake].AsReal().raw(), 27);
        }
    }
}

// While the octopus reels (or the level is won) every tentacle sinks 4 a step and keeps its x; then
// it slides on from the lower height. With the octopus gone the tentacles slide on and still hurt.
TEST(OctopusTentacle, SinksWhileTheOctopusReelsOrTheLevelIsWon) {
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won);
        Arena arena(TentacleLevel());
        Play& play = arena.play;
        const Inst octopus = play.Create(obj::oInimigoBoss3, 480, 0);
        octopus[b::alarm][1] = -1;
        const Inst tentacle = play.Create(obj::oTentaculoPolvo, 600, 128);
        HoldPlayerAway(play, 2);
        EXPECT_EQ(tentacle[x], 592);
        if (won)
            play.As(Inst(), [] { global[ganhou] = 1; });
        else
            octopus[acertouChefe] = 1;
        octopus[b::alarm][4] = -1;
        HoldPlayerAway(play, 10);
        EXPECT_EQ(tentacle[x], 592);
        EXPECT_EQ(tentacle[y], 168);
        play.As(Inst(), [] { global[ganhou] = 0; });
        octopus[acertouChefe] = 0;
        HoldPlayerAway(play, 3);
        EXPECT_EQ(tentacle[x], 580);
        EXPECT_EQ(tentacle[y], 168);
        play.As(octopus, [] { fn::instance_destroy(); });
        HoldPlayerAway(play, 2);
        EXPECT_EQ(tentacle[x], 572);
        FramesBesideBoss(play, tentacle, kBoxMiddleX, kBoxTopY + 40);
        EXPECT_EQ(GlobalOf(play, lives), 2);
    }
}

} // namespace
} // namespace tarn::test
