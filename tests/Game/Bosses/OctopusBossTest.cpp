// The octopus on the real game.win, made at (480, 0) in room_level10 once the frog is gone, and in
// the template room for its way out: its heights, the tentacles it sends, the landing from less
// than 32 pixels below its origin, the push and the hurt, and the defeat with its records.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "Game/Bosses/BossPlay.h"
#include "Game/Enemies/StoreRecords.h"
#include "Game/support/AchievementFake.h"

namespace tarn::test {
namespace {
using namespace game;

// The octopus made at (480, 0) in the room with its other enemies gone; four hearts at most, three
// now, and a clock at 30 minutes of play.
struct OctopusArena {
    Play play;
    Inst octopus;

    // With `speeds`: the player's speeds as its Step begins, in every frame.
    explicit OctopusArena(RoomId room = rm::room_level10, int osType = 0, PlayerSpeeds* speeds = nullptr)
        : play([&] {
              auto globals = [] {
                  global[lives] = 3;
                  global[maxHearts] = 4;
                  global[finishGame] = 0;
                  global[comoJogar] = 0; // the help overlay's, read by the screen controller on Android
              };
              PlayOptions level =
                  speeds ? EnemyLevelTakingSpeeds(room, *speeds, globals) : EnemyLevel(room, globals);
              level.osType = osType;
              return level;
          }()) {
        RemoveEnemies(play);
        play.Frames(1);
        octopus = play.Create(obj::oInimigoBoss3, 480, 0);
    }

    // The player away on the floor, out of the octopus's and the tentacles' reach.
    void HoldPlayerAway(int n) { FramesHoldingPlayer(play, n, 100, 512); }
    // The player at (dx, dy) from the octopus for one frame, its speeds cleared first.
    void Beside(double dx, double dy) {
        const Inst player = play.First(obj::oPlayer);
        player[hsp] = 0;
        player[vsp] = 0;
        FramesBesideBoss(play, octopus, dx, dy);
    }
    // No tentacles from it.
    void HoldTentacles() { octopus[b::alarm][1] = -1; }
};

// Up 600 steps from alarm 0's last arming, 64 steps down to 256, low 300 steps, 64 steps up.
TEST(OctopusBoss, RisesAndSinksOnItsCycle) {
    OctopusArena arena;
    const Inst octopus = arena.octopus;
    arena.HoldTentacles();
    std::optional<int> leftTop, reachedBottom, leftBottom, reachedTop;
    for (int frame = 1; frame <= 970; ++frame) {
        const Value before = octopus[y];
        arena.HoldPlayerAway(1);
        arena.HoldTentacles();
        if (before == 0 && octopus[y] > 0) leftTop = frame;
        if (before < 256 && octopus[y] == 256) reachedBottom = frame;
        if (before == 256 && octopus[y] < 256) leftBottom = frame;
        if (before > 0 && octopus[y] == 0) reachedTop = frame;
    }
    EXPECT_EQ(leftTop, 600);
    EXPECT_EQ(reachedBottom, 663);
    EXPECT_EQ(leftBottom, 900);
    EXPECT_EQ(reachedTop, 963);
    EXPECT_EQ(octopus[x], 480);
    EXPECT_TRUE(arena.play.Errors().empty()) << arena.play.Errors().front();
}

struct HeightCase {
    double from;
    bool rising;
    int steps;
    double to;
};

// 4 pixels a step, stopped at the first position at or past the limit, never clamped.
TEST(OctopusBoss, ItsHeightIsNotClamped) {
    OctopusArena arena;
    const Inst octopus = arena.octopus;
    for (const HeightCase& c :
         {HeightCase{100, true, 25, 0}, HeightCase{2, true, 1, -2}, HeightCase{2, false, 64, 258}}) {
        SCOPED_TRACE(c.from);
        octopus[y] = c.from;
        octopus[sobe] = c.rising ? 1 : 0;
        octopus[b::alarm][0] = -1;
        arena.HoldTentacles();
        arena.HoldPlayerAway(c.steps - 1);
        EXPECT_NE(octopus[y], c.to);
        arena.HoldPlayerAway(5);
        EXPECT_EQ(octopus[y], c.to);
    }
}

// The first tentacle after 3 s, then one every 1, 2 or 3 s, at the right edge and one of three
// heights; none while it is hit, the next 1 s after alarm 4, and none once the level is won.
TEST(OctopusBoss, SendsTentaclesFromTheRightEdgeExceptWhileHit) {
    OctopusArena arena;
    Play& play = arena.play;
    std::set<int> seen;
    std::vector<int> made;
    auto watch = [&](int n) {
        for (int i = 0; i < n; ++i) {
            arena.HoldPlayerAway(1);
            for (const Inst tentacle : play.All(obj::oTentaculoPolvo)) {
                if (!seen.insert(Trunc(tentacle[id])).second) continue;
                made.push_back(play.FrameCount());
                EXPECT_EQ(tentacle[xstart], 960);
                const Value height = tentacle[ystart];
                EXPECT_TRUE(height == 128 || height == 200 || height == 256) << height.AsReal().raw();
            }
        }
    };
    const int start = play.FrameCount();
    watch(540);
    ASSERT_GE(made.size(), 3u);
    EXPECT_EQ(made[0] - start, 180);
    for (size_t i = 1; i < made.size(); ++i) {
        const int gap = made[i] - made[i - 1];
        EXPECT_TRUE(gap == 60 || gap == 120 || gap == 180) << gap;
    }
    // Hit: no tentacle for the four seconds, the next one a second after.
    arena.Beside(-40, 31);
    ASSERT_EQ(arena.octopus[acertouChefe], 1);
    const int hit = play.FrameCount();
    made.clear();
    watch(240 + 60);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0] - hit, 300);
    // Won: alarm 1 makes none and is not armed again.
    play.As(Inst(), [] { global[ganhou] = 1; });
    arena.octopus[b::alarm][1] = 1;
    made.clear();
    watch(200);
    EXPECT_TRUE(made.empty());
    EXPECT_LE(arena.octopus[b::alarm][1], 0);
}

struct LandingCase {
    const char* what;
    double dy;  // the player below the octopus's origin
    bool hit;   // already in the hit state
    int energy; // before
    int energyAfter;
    bool hurt; // a heart taken
    bool enemySound;
    bool pushed;
};

TEST(OctopusBoss, ALandingFromLessThan32PixelsBelowItsOrigin) {
    const LandingCase cases[] = {
        {"hit", 31, false, 3, 2, false, true, true},
        {"side touch", 32, false, 3, 3, true, false, true},
        {"hit again", 31, true, 2, 2, false, false, true},
        {"no energy while hit", 31, true, 0, 0, false, false, false},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerSpeeds speeds;
        OctopusArena arena(rm::room_level10, 0, &speeds);
        Play& play = arena.play;
        const Inst octopus = arena.octopus;
        arena.HoldTentacles();
        octopus[energia] = c.energy;
        octopus[acertouChefe] = c.hit ? 1 : 0;
        octopus[sobe] = 0;
        octopus[b::alarm][0] = 7;
        play.ForgetCalls();
        arena.Beside(-40, c.dy + 4); // it sinks 4 before its contact
        EXPECT_EQ(octopus[energia], c.energyAfter);
        EXPECT_EQ(GlobalOf(play, lives), c.hurt ? 2 : 3);
        EXPECT_EQ(EnemySounds(play), c.enemySound ? std::vector<int>{snd::xEnemy.index}
                                     : c.hurt     ? std::vector<int>{snd::xDamage.index}
                                                  : std::vector<int>{});
        const bool landed = c.pushed && !c.hurt;
        EXPECT_EQ(octopus[sobe], landed ? 1 : 0);
        EXPECT_EQ(octopus[b::alarm][0], landed ? 600 : 6);
        if (landed) { EXPECT_EQ(octopus[sprite_index], spr::sPolvoDanoLeve.index); }
        EXPECT_EQ(speeds.hsp, c.pushed ? -10 : 0);
        EXPECT_EQ(speeds.vsp, c.pushed ? 10 : 0) << "below its origin";
    }
}

// A touch from the side or below: the full push away from it with the player's alarms, the sound
// and its own shake; with the last heart the game over with the same push.
TEST(OctopusBoss, ATouchHurtsWithThePushAndItsOwnShake) {
    for (const int heartsBefore : {3, 1}) {
        SCOPED_TRACE(heartsBefore);
        PlayerSpeeds speeds;
        OctopusArena arena(rm::room_level10, 0, &speeds);
        Play& play = arena.play;
        arena.HoldTentacles();
        play.As(Inst(), [heartsBefore] { global[lives] = heartsBefore; });
        play.ForgetCalls();
        arena.Beside(40, 200);
        const Inst player = play.First(obj::oPlayer);
        EXPECT_EQ(speeds.hsp, 10);
        EXPECT_EQ(speeds.vsp, 10);
        if (heartsBefore > 1) {
            EXPECT_EQ(GlobalOf(play, lives), 2);
            EXPECT_EQ(player[b::alarm][2], 120);
            EXPECT_EQ(player[b::alarm][3], 1);
            EXPECT_EQ(EnemySounds(play), (std::vector<int>{snd::xDamage.index}));
            EXPECT_DOUBLE_EQ(arena.octopus[shakeBoss].AsReal().raw(), 27);
        } else {
            EXPECT_EQ(GlobalOf(play, perdeu), 1);
            EXPECT_EQ(player[b::alarm][1], 420);
            EXPECT_EQ(EnemySounds(play), (std::vector<int>{snd::xGameOver.index}));
        }
    }
}

struct RecordsCase {
    RoomId room;
    bool bestBeaten;
    int targetRoom;
};

// Four landings at least 4 s apart, from low down: the heart notice, one more heart, the records,
// the rise to the top, a touch that only pushes, the save a second later and the way out.
TEST(OctopusBoss, FourLandingsDefeatItAndTheLevelEnds) {
    for (const RecordsCase& c :
         {RecordsCase{rm::room_level10, true, 5}, RecordsCase{rm::modeloFaseChefe, false, 24}}) {
        SCOPED_TRACE(c.targetRoom);
        PlayerSpeeds speeds;
        OctopusArena arena(c.room, 4, &speeds);
        Play& play = arena.play;
        const AchievementFake store({.mobile = true});
        const Inst octopus = arena.octopus;
        play.As(Inst(), [&c] {
            if (!c.bestBeaten) fn::highscore_add("Someone", 999999);
            Of(obj::oClock)[totalTime] = 1800;
            global[enemiesKilled] = 6;
        });
        octopus[y] = 256;
        octopus[sobe] = 0;
        for (const int left : {2, 1, 0}) {
            arena.Beside(-40, 31); // low, it stays at 256
            ASSERT_EQ(octopus[energia], left);
            arena.HoldTentacles();
            arena.HoldPlayerAway(240);
            octopus[y] = 256;
            octopus[sobe] = 0;
        }
        EXPECT_TRUE(WritesOf(play, "HighScore").empty());
        play.ForgetCalls();
        arena.Beside(-40, 31);
        ASSERT_EQ(GlobalOf(play, ganhou), 1);
        EXPECT_EQ(speeds.hsp, -10);
        EXPECT_EQ(speeds.vsp, 10);
        ExpectOneNoticeDropped(play, obj::oCoracaoExtra);
        EXPECT_EQ(GlobalOf(play, maxHearts), 5);
        EXPECT_EQ(play.Ini("equipado", "hearts"), "\"5.000000\"");
        EXPECT_EQ(WritesOf(play, "HighScore").size(), c.bestBeaten ? 1u : 0u);
        std::vector<std::string> posts;
        for (const BuiltinCallRecord& call : play.CallsOf("achievement_post_score"))
            posts.emplace_back(call.args[0].Text());
        std::vector<std::string> expected = {store::kPlayTimeLeaderboardId, store::kEnemiesLeaderboardId};
        if (c.bestBeaten) expected.insert(expected.begin(), store::kScoreLeaderboardId);
        EXPECT_EQ(posts, expected);
        EXPECT_EQ(store.Log(),
                  (std::vector<std::string>{"post " + std::string(store::kNoviceAchievementId) + " 100"}));
        EXPECT_EQ(WritesOf(play, "InimigosEliminados"), (std::vector<Value>{7}));
        EXPECT_EQ(WritesOf(play, "Total").size(), 1u);
        // Won: saved a second later; it rises to the top and stays, and a touch only pushes.
        FramesBesideBoss(play, octopus, 40, 200, 59);
        EXPECT_EQ(WritesOf(play, "powerup").size(), 0u);
        FramesBesideBoss(play, octopus, 40, 200, 10);
        EXPECT_EQ(WritesOf(play, "powerup").size(), 1u);
        EXPECT_EQ(octopus[y], 0);
        EXPECT_EQ(GlobalOf(play, lives), 5);
        EXPECT_EQ(speeds.hsp, 10);
        EXPECT_EQ(speeds.vsp, 10);
        octopus[b::alarm][2] = 1;
        arena.HoldPlayerAway(1);
        ASSERT_EQ(play.Count(obj::oTransicao), 1);
        const Inst overlay = play.First(obj::oTransicao);
        EXPECT_EQ(overlay[targetRoom], c.targetRoom);
        EXPECT_EQ(GlobalOf(play, targetRoom), c.targetRoom);
        EXPECT_EQ(octopus[i], overlay[id]);
        EXPECT_EQ(GlobalOf(play, finishGame), c.targetRoom == 5 ? 1 : 0);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

} // namespace
} // namespace tarn::test
