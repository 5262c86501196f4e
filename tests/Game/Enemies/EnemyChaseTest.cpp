// The chasers on the real game.win: the idle-and-chase states by the player's distance, the turn
// latch, the hold-back behind another enemy, a player straight above, and a swimming chaser in the
// sea of modeloTerceiroMundo, in water and at its surface.
#include <gtest/gtest.h>

#include "Game/Enemies/EnemyPlay.h"

namespace {
using namespace game;
using tarn::test::EnemyLevel;
using tarn::test::Play;
using tarn::test::PutPlayer;
using tarn::test::RemoveEnemies;

// room_level7's long floor: its top at y 352 from x 1664 to 4767. A chaser made there rests at
// 320.4 (its box's bottom row rounds to the row above the floor).
constexpr double kFloorY = 320;
constexpr double kChaserX = 3000;

// The player's box lies 14 pixels left and 13 right of its x; an enemy's 32 left and 31 right.
double PlayerXAtGap(Inst enemy, double gap, int side) {
    const double ex = enemy[x].AsReal().raw();
    return side > 0 ? ex + 31 + gap + 14 : ex - 32 - gap - 13;
}

double DistanceToPlayer(Play& play, Inst enemy) {
    double distance = 0;
    play.As(enemy, [&] { distance = fn::distance_to_object(obj::oPlayer).AsReal().raw(); });
    return distance;
}

// The only enemy of the room: a chaser on the long floor, landed, the player far above.
Inst LoneChaser(Play& play, double at = kChaserX) {
    RemoveEnemies(play);
    const Inst chaser = play.Create(obj::oInimigoPersegue, at, kFloorY);
    PutPlayer(play, at, -3000);
    play.Frames(2);
    return chaser;
}

// The player at a gap from the enemy's box, level with it (side 1 right, -1 left).
void PlayerAtGap(Play& play, Inst enemy, double gap, int side = 1) {
    PutPlayer(play, PlayerXAtGap(enemy, gap, side), enemy[y].AsReal().raw());
}

TEST(EnemyChase, StateByThePlayersDistance) {
    struct Case {
        double gap;
        int from, to;
    };
    const Case cases[] = {{150, 0, 1}, {150, 1, 1}, {200, 0, 0}, {200, 1, 1}, {300, 1, 0}, {300, 0, 0}};
    Play play(EnemyLevel(rm::room_level7));
    ASSERT_EQ(play.Count(obj::oInimigoPersegue), 19);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << " from state " << c.from);
        const Inst chaser = LoneChaser(play);
        chaser[state] = c.from;
        PlayerAtGap(play, chaser, c.gap);
        EXPECT_EQ(DistanceToPlayer(play, chaser), c.gap);
        play.Frames(1);
        EXPECT_EQ(chaser[state], c.to);
    }
    EXPECT_TRUE(play.Errors().empty());
}

// The player changes sides every 5 steps; the chaser's facing follows at most once per 12 steps,
// the latch cleared by its alarm 2.
TEST(EnemyChase, FacingChangesAtMostOncePerTwelveSteps) {
    Play play(EnemyLevel(rm::room_level7));
    const Inst chaser = LoneChaser(play);
    chaser[state] = 1;
    std::vector<int> changes;
    double facing = chaser[image_xscale].AsReal().raw();
    for (int step = 1; step <= 72; ++step) {
        PlayerAtGap(play, chaser, 100, (step / 5) % 2 ? -1 : 1);
        play.Frames(1);
        if (chaser[image_xscale] != facing) changes.push_back(step);
        facing = chaser[image_xscale].AsReal().raw();
    }
    ASSERT_GE(changes.size(), 3u);
    for (size_t i = 1; i < changes.size(); ++i)
        EXPECT_GE(changes[i] - changes[i - 1], 12) << changes[i];
}

// Another enemy, held in place, within 2 pixels of a chaser at full speed: its speed falls by 2 a
// step, through 0 and backwards, until the way is clear.
TEST(EnemyChase, HoldsBackBehindAnotherEnemy) {
    Play play(EnemyLevel(rm::room_level7));
    for (const int heading : {1, -1}) {
        SCOPED_TRACE(heading);
        const Inst chaser = LoneChaser(play);
        const double cx = chaser[x].AsReal().raw();
        // The other's box one pixel beyond the chaser's: the chaser's 2-pixel look-ahead meets it
        // where it stands, where it moves this step and back in the two steps after. A swimmer,
        // whose Step runs after the chaser's, so that the chaser meets it where it is held.
        const Inst blocker =
            play.Create(obj::oInimigoMarinhoEsperto, cx + heading * 65, chaser[y].AsReal().raw());
        chaser[state] = 1;
        chaser[hsp] = 2 * heading;
        chaser[dir] = heading;
        std::vector<double> speeds;
        for (int step = 0; step < 3; ++step) {
            PlayerAtGap(play, chaser, 120, heading);
            blocker[x] = cx + heading * 65;
            play.Frames(1);
            speeds.push_back(chaser[hsp].AsReal().raw());
        }
        EXPECT_EQ(speeds, (std::vector<double>{0, -2.0 * heading, -4.0 * heading}));
    }
}

TEST(EnemyChase, PlayerStraightAboveStopsItWithItsFacing) {
    Play play(EnemyLevel(rm::room_level7));
    const Inst chaser = LoneChaser(play);
    chaser[state] = 1;
    chaser[hsp] = 2;
    chaser[image_xscale] = -1;
    // Above where its last speed takes it this step.
    const double above = chaser[x].AsReal().raw() + 2;
    for (int step = 0; step < 3; ++step) {
        PutPlayer(play, above, chaser[y].AsReal().raw() - 100);
        play.Frames(1);
    }
    EXPECT_EQ(chaser[x], above);
    EXPECT_EQ(chaser[dir], 0);
    EXPECT_EQ(chaser[hsp], 0);
    EXPECT_EQ(chaser[state], 1);
    EXPECT_EQ(chaser[image_xscale], -1);
}

// The sea of modeloTerceiroMundo: water from y 336 down, open air above it at x 700. Deep in it a swimming
// chaser heads for the player in both axes; at its surface (the box 72 up finds no water) it goes after a
// player above only sideways, and sinks toward one below.
constexpr double kSeaX = 700;

TEST(EnemyChase, SwimmerFollowsInBothAxesInWaterAndOnlySinksOutOfIt) {
    struct Case {
        const char* name;
        double y, playerDy;
        int dirV; // the vertical direction it takes
    };
    const Case cases[] = {
        {"in water, the player above", 520, -150, -1},
        {"in water, the player below", 420, 150, 1},
        {"at the surface, the player above", 350, -150, 0},
        {"at the surface, the player below", 350, 150, 1},
    };
    Play play(EnemyLevel(rm::modeloTerceiroMundo));
    ASSERT_EQ(play.Count(obj::oInimigoMarinhoPersegue), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveEnemies(play);
        const Inst swimmer = play.Create(obj::oInimigoMarinhoPersegue, kSeaX, c.y);
        swimmer[state] = 1;
        for (int step = 0; step < 4; ++step) {
            PutPlayer(play, kSeaX + 150, c.y + c.playerDy);
            play.Frames(1);
        }
        EXPECT_EQ(swimmer[dir], 1);
        EXPECT_EQ(swimmer[dirV], c.dirV);
        EXPECT_EQ(swimmer[hsp], 1);
        EXPECT_EQ(swimmer[vsp], c.dirV);
        // Three steps at the speeds the state machine set (the first step's were 0).
        EXPECT_EQ(swimmer[x], kSeaX + 3);
        EXPECT_EQ(swimmer[y], c.y + 3 * c.dirV);
    }
    EXPECT_TRUE(play.Errors().empty());
}

// Chasing a player that is not there: it stands still and idles again in the same step.
TEST(EnemyChase, NoPlayerHoldsItStill) {
    Play play(EnemyLevel(rm::room_level7));
    const Inst chaser = LoneChaser(play);
    chaser[state] = 1;
    chaser[hsp] = 2;
    chaser[dir] = 1;
    play.As(Inst(), [] {
        for ([[maybe_unused]] Inst p : With(obj::oPlayer))
            fn::instance_destroy();
    });
    play.Frames(1);
    EXPECT_EQ(chaser[hsp], 0);
    EXPECT_EQ(chaser[dir], 1);
    EXPECT_EQ(chaser[state], 0);
    const double at = chaser[x].AsReal().raw();
    play.Frames(5);
    EXPECT_EQ(chaser[x], at);
    EXPECT_TRUE(play.Errors().empty());
}
} // namespace
