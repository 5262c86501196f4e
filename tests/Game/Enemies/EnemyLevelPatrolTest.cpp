// A whole level's patrol on the real game.win: room_level4's 49 walkers, 1,200 steps with the
// player held far above them: no enemy ever stands in a wall, the careful ones on the ground keep
// their height, and every walker that leaves the floor falls with gravity and is removed below the
// room.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Game/Enemies/EnemyPlay.h"

namespace {
using namespace game;
using tarn::test::EnemyLevel;
using tarn::test::FramesHoldingPlayer;
using tarn::test::Play;

constexpr int kSteps = 1200;
constexpr double kRemovalDepth = 768 + 64;

// The walls that never open: oWall and the ground (the one-way and moving platforms aside).
bool IsFixedWall(Inst wall) {
    return wall[object_index] == obj::oWall || wall[object_index] == obj::oGround;
}

// The fixed walls that the enemy's box overlaps where it stands.
int WallsOverlapped(Play& play, Inst enemy, const std::vector<Inst>& walls) {
    int overlapped = 0;
    play.As(enemy, [&] {
        if (!fn::place_meeting(enemy[x], enemy[y], obj::oWall)) return;
        for (const Inst wall : walls)
            if (IsFixedWall(wall) && fn::place_meeting(enemy[x], enemy[y], wall)) ++overlapped;
    });
    return overlapped;
}

// Stands on a fixed wall: one lies just under the middle of its bottom edge.
bool OnFixedWall(Play& play, Inst enemy, const std::vector<Inst>& walls) {
    bool on = false;
    play.As(enemy, [&] {
        for (const Inst wall : walls)
            if (IsFixedWall(wall) && fn::position_meeting(enemy[x], enemy[y] + 33, wall)) on = true;
    });
    return on;
}

bool Landed(Play& play, Inst enemy) {
    bool landed = false;
    play.As(enemy,
            [&] { landed = static_cast<bool>(fn::place_meeting(enemy[x], enemy[y] + 1, obj::oWall)); });
    return landed;
}

struct Fall {
    double y = 0, vsp = 0;
    bool falling = false;
};

TEST(EnemyLevelPatrol, Level4WalkersKeepOutOfWallsHoldLedgesAndFallOutOfTheRoom) {
    Play play(EnemyLevel(rm::room_level4));
    const std::vector<Inst> walls = play.All(obj::oWall);
    const Inst player = play.First(obj::oPlayer);
    const double holdX = player[x].AsReal().raw();
    ASSERT_EQ(play.Count(obj::oInimigoComum), 49);

    std::map<int, double> careful; // an Esperto on a fixed wall: its height
    play.Frames(1);
    for (const Inst e : play.All(obj::oInimigoEsperto))
        if (OnFixedWall(play, e, walls)) careful[e.Id()] = e[y].AsReal().raw();
    EXPECT_GT(careful.size(), 10u);

    std::map<int, Fall> walkers; // every oInimigoComum as last seen
    std::set<int> removed;
    int overlaps = 0;
    FramesHoldingPlayer(play, kSteps, holdX, -2000, [&] {
        std::set<int> seen;
        for (const Inst e : play.All(obj::oInimigoComum)) {
            overlaps += WallsOverlapped(play, e, walls);
            if (const auto c = careful.find(e.Id()); c != careful.end()) {
                EXPECT_EQ(e[y], c->second) << e.Id();
            }
            if (e[object_index] != obj::oInimigoComum) continue;
            seen.insert(e.Id());
            Fall& fall = walkers[e.Id()];
            const double vy = e[vsp].AsReal().raw();
            if (fall.falling && !(e[vsp] == 0 && Landed(play, e))) {
                EXPECT_EQ(e[vsp], fall.vsp + 0.4) << e.Id() << " falls with gravity 0.4 until it lands";
            }
            fall = {e[y].AsReal().raw(), vy, vy > 0.5};
            EXPECT_FALSE(e[y] > kRemovalDepth) << e.Id() << " is removed below the room";
        }
        for (auto& [id, fall] : walkers)
            if (!seen.count(id) && !removed.count(id)) {
                removed.insert(id);
                EXPECT_GT(fall.y + fall.vsp + 0.4, kRemovalDepth) << id << " is removed only below the room";
            }
    });
    EXPECT_EQ(overlaps, 0);
    EXPECT_GT(removed.size(), 0u) << "some walkers walk off and fall out of the room";
    EXPECT_TRUE(play.Errors().empty());
}
} // namespace
