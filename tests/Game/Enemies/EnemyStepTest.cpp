// The common Step's rules for the whole run on the real game.win: a won or lost run stops the
// walkers and holds the chasers, and the enemy's own view shake with the smooth camera off.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Enemies/EnemyPlay.h"

namespace {
using namespace game;
using tarn::test::EnemyLevel;
using tarn::test::FramesHoldingPlayer;
using tarn::test::Play;
using tarn::test::RemoveEnemies;

// Open air over room_level1's first stretch.
constexpr double kPatrollerX = 600, kChaserX = 900, kAirY = 100;

TEST(EnemyStep, AWonRunStopsWalkersAndHoldsChasersALostOneHoldsOnlyChasers) {
    struct Case {
        int ganhou, perdeu;
        bool walkersWalk;
    };
    const Case cases[] = {{1, 0, false}, {0, 1, true}, {1, 1, false}};
    Play play(EnemyLevel(rm::room_level1));
    // A step before the run is won or lost: the player's first writes its keys, which a won or lost
    // step then keeps (and reads).
    play.Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ganhou " << c.ganhou << " perdeu " << c.perdeu);
        play.As(Inst(), [&] {
            global[ganhou] = c.ganhou;
            global[perdeu] = c.perdeu;
        });
        const Inst walker = play.Create(obj::oInimigoEsperto, kPatrollerX, kAirY);
        const Inst chaser = play.Create(obj::oInimigoPersegue, kChaserX, kAirY);
        chaser[state] = 1;
        chaser[hsp] = 2;
        chaser[vsp] = 3;
        FramesHoldingPlayer(play, 5, 0, -3000, [&] {
            EXPECT_EQ(walker[hsp], c.walkersWalk ? -2 : 0);
            EXPECT_EQ(chaser[hsp], 0);
            EXPECT_EQ(chaser[vsp], 0);
            EXPECT_EQ(chaser[state], 1);
        });
        // Both fall all the same: the walker with gravity, the chaser by the 0.4 added before its
        // speeds are held at 0 (its first step took its 3).
        EXPECT_FLOAT_EQ(walker[y].AsReal().raw(), kAirY + 0.4 * (1 + 2 + 3 + 4 + 5));
        EXPECT_EQ(walker[x], c.walkersWalk ? kPatrollerX - 10 : kPatrollerX);
        EXPECT_FLOAT_EQ(chaser[y].AsReal().raw(), kAirY + 3.4 + 4 * 0.4);
        EXPECT_EQ(chaser[x], c.ganhou ? kChaserX : kChaserX + 2)
            << "a won run stops even a chaser's last speed";
        RemoveEnemies(play);
    }
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// View 0 as one enemy's Step leaves it: read as that Step starts and again as the next enemy's
// starts (the other enemies, with no shake of their own, leave the view where it is).
struct ViewShakes {
    Inst shaker;
    bool shaking = false;
    float beforeX = 0, beforeY = 0;
    std::vector<std::pair<float, float>> moves;
};

TEST(EnemyStep, OwnShakeMovesTheViewWithinItsAmplitudeAndDecays) {
    ViewShakes seen;
    auto view = [](float& vx, float& vy) {
        vx = static_cast<float>(global[view_xview][0].AsReal().raw());
        vy = static_cast<float>(global[view_yview][0].AsReal().raw());
    };
    Play play(EnemyLevel(
        rm::room_level1, [] { global[smoothCam] = 0; }, {"tsl_Object_oInimigoComum_Step_0"},
        [&](const std::string&, Inst self) {
            if (seen.shaking) {
                float vx = 0, vy = 0;
                view(vx, vy);
                seen.moves.emplace_back(vx - seen.beforeX, vy - seen.beforeY);
            }
            seen.shaking = self == seen.shaker;
            if (seen.shaking) view(seen.beforeX, seen.beforeY);
        }));
    // Not the last enemy to step: the next one's Step reads what the shaker's left.
    seen.shaker = play.All(obj::oInimigoComum).front();
    seen.shaker[shake] = 10;
    const double amplitudes[] = {10, 9, 8.1, 7.29};
    for (int step = 0; step < 3; ++step) {
        play.Frames(1);
        EXPECT_DOUBLE_EQ(seen.shaker[shake].AsReal().raw(), amplitudes[step + 1]);
    }
    // Twenty more steps at 10: each offset within 10 either way, and not always nothing.
    for (int step = 0; step < 20; ++step) {
        seen.shaker[shake] = 10;
        play.Frames(1);
    }
    ASSERT_EQ(seen.moves.size(), 23u);
    int still = 0;
    for (size_t i = 0; i < seen.moves.size(); ++i) {
        const double amplitude = i < 3 ? amplitudes[i] : 10;
        EXPECT_LE(std::fabs(seen.moves[i].first), amplitude) << i;
        EXPECT_LE(std::fabs(seen.moves[i].second), amplitude) << i;
        if (seen.moves[i].first == 0 && seen.moves[i].second == 0) ++still;
    }
    EXPECT_LT(still, 10);
    // With the smooth camera on the enemy leaves the view and its amplitude alone.
    seen.moves.clear();
    play.As(Inst(), [] { global[smoothCam] = 1; });
    seen.shaker[shake] = 10;
    play.Frames(3);
    EXPECT_EQ(seen.shaker[shake], 10);
    for (const auto& [dx, dy] : seen.moves)
        EXPECT_TRUE(dx == 0 && dy == 0);
}
} // namespace
