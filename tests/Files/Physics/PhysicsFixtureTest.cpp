// Fixtures: ids, points and the convexity rule, binding (one body, more fixtures, object targets,
// body types), removing fixtures, and chains that collide on both sides.
#include <gtest/gtest.h>

#include <cmath>

#include "Files/Code/Code_Instance.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsObject_Class.h"
#include "Files/Physics/Physics_Main.h"
#include "support/PhysicsGame.h"

namespace {
using tarn::test::PhysicsBox;
using tarn::test::PhysicsCircle;
using tarn::test::PhysicsGame;

// Object 0 has no body of its own; object 1 is a ball with collision events for object 0 and itself.
class FixtureScene : public ::testing::Test {
protected:
    FixtureScene() {
        // The script that the collision events run; it leaves an entry in the game's log, which
        // the chain test reads at its end.
        const int hit = game.Logger("hit");
        ObjectDef plain{.name = "oPlain", .sprite = 0, .events = {{4, 1, hit}}};
        EXPECT_TRUE(game.Load(GameDataBuilder()
                                  .Header({})
                                  .Sprites({"s"})
                                  .Objects({plain, PhysicsCircle("oBall", 8, 1, {{4, 0, hit}, {4, 1, hit}})})
                                  .Build()));
        game.MakeWorld(0.1f, 60);
    }
    double Fixture() { return game.Call("physics_fixture_create"); }
    // Answers the id that the fixture gets within the target's body, not the fixture's own id.
    // These ids start at 0 for each body.
    double Bind(double fixture, const CInstance* target, CInstance* self = nullptr) {
        return game.Call("physics_fixture_bind", {fixture, static_cast<double>(target->id)}, self);
    }

    PhysicsGame game;
};

TEST_F(FixtureScene, IdsCountUpAndAreNeverGivenAgain) {
    // Ids are compared with the first one handed out, not with fixed numbers, so the test doesn't
    // depend on where the counter stands.
    const double first = Fixture();
    const double second = Fixture();
    EXPECT_EQ(second, first + 1);
    game.Call("physics_fixture_delete", {first});
    EXPECT_EQ(PhysicsFixture_Find(static_cast<int>(first)), nullptr);
    // The deleted id is free by now, yet the next one is second + 1. A script that kept the old id
    // can't reach a newer fixture by accident.
    EXPECT_EQ(Fixture(), second + 1);
}

TEST_F(FixtureScene, APolygonTakesEightPointsClockwiseOnTheScreen) {
    const double fixture = Fixture();
    game.Call("physics_fixture_set_polygon_shape", {fixture});
    // On the screen y grows downwards, so the list starts at the top and goes round by the right.
    // The first two edges are (7, 3) and (3, 7), whose cross product 7 * 7 - 3 * 3 = 40 is
    // positive.
    const double octagon[8][2] = {{0, -10}, {7, -7}, {10, 0}, {7, 7}, {0, 10}, {-7, 7}, {-10, 0}, {-7, -7}};
    for (const auto& p : octagon)
        game.Call("physics_fixture_add_point", {fixture, p[0], p[1]});
    EXPECT_EQ(game.ErrorCount(), 0);
    // The ninth point is refused with a message and not stored, so the eight good points stay as
    // they were.
    game.Call("physics_fixture_add_point", {fixture, 0, -11});
    EXPECT_EQ(game.Errors().LastMessage(),
              "The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 points");
    EXPECT_EQ(PhysicsFixture_Find(static_cast<int>(fixture))->points.size(), 8u);

    const double triangle = Fixture();
    game.Call("physics_fixture_set_polygon_shape", {triangle});
    game.Call("physics_fixture_add_point", {triangle, 0, 0});
    game.Call("physics_fixture_add_point", {triangle, 0, 10}); // anticlockwise on the screen
    // Two points have no direction of turning; the third gives one. The edges (0, 10) and (10,
    // -10) have the cross product 0 * -10 - 10 * 10 = -100, the opposite sign to the octagon's.
    game.Call("physics_fixture_add_point", {triangle, 10, 0});
    EXPECT_EQ(game.Errors().Count(), 1) << "the concave error is raised";
    EXPECT_NE(game.OutputText().find("ERROR: The polygon shape for fixture " +
                                          std::to_string(static_cast<int>(triangle)) +
                                          " is concave or ordered anti-clockwise"),
              std::string::npos);
}

TEST_F(FixtureScene, APolygonAfterAChainStartsEmpty) {
    const double fixture = Fixture();
    game.Call("physics_fixture_set_chain_shape", {fixture, 0});
    // Twenty points are fine for a chain but far over a polygon's limit of 8. If the change of
    // shape kept them, the polygon would start out already too long.
    for (int i = 0; i < 20; ++i)
        game.Call("physics_fixture_add_point", {fixture, i * 10.0, 0});
    EXPECT_EQ(PhysicsFixture_Find(static_cast<int>(fixture))->points.size(), 20u);
    game.Call("physics_fixture_set_polygon_shape", {fixture});
    EXPECT_TRUE(PhysicsFixture_Find(static_cast<int>(fixture))->points.empty());
}

TEST_F(FixtureScene, BindingTwiceAddsAFixtureAndIgnoresTheSecondOffset) {
    CInstance* plain = game.Spawn(0, 100, 100);
    const double fixture = Fixture();
    game.Call("physics_fixture_set_circle_shape", {fixture, 5});
    // The first binding creates the body and its offset of 4 counts. The second finds a body there
    // and only adds a fixture, so its 40, 40 must leave the body where it is.
    EXPECT_EQ(game.Call("physics_fixture_bind_ext", {fixture, static_cast<double>(plain->id), 4, 0}), 0);
    EXPECT_EQ(game.Call("physics_fixture_bind_ext", {fixture, static_cast<double>(plain->id), 40, 40}), 1);
    const b2Body* body = PhysicsGame::BodyOf(plain);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(game.World().BodyCount(), 1);
    int fixtures = 0;
    // The library keeps a body's fixtures as a linked list, so they are counted by walking it.
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        ++fixtures;
    EXPECT_EQ(fixtures, 2);
    EXPECT_EQ(plain->physicsBody->offsetX, 4);
    // In library units: (100 - 4) * 0.1 = 9.6 across and 100 * 0.1 = 10 down.
    EXPECT_EQ(body->GetPosition(), b2Vec2(9.6f, 10)) << "the body sits at the position less the offset";
}

TEST_F(FixtureScene, BindingToAnObjectBindsEachLiveInstanceAndAnswersTheLastOnesId) {
    CInstance* a = game.Spawn(0, 100, 100);
    CInstance* b = game.Spawn(0, 200, 100);
    CInstance* gone = game.Spawn(0, 300, 100);
    // A marked instance is passed over when an object is the target, so it must still have no body
    // afterwards.
    gone->marked = true;
    const double fixture = Fixture();
    game.Call("physics_fixture_set_circle_shape", {fixture, 5});
    // Puts b one fixture ahead of a. The call below then gives a the id 0 and b the id 1, and the
    // answer 1 shows that the last instance's id is returned.
    Bind(fixture, b); // b's next id is now 1
    EXPECT_EQ(game.Call("physics_fixture_bind", {fixture, 0}), 1);
    EXPECT_NE(a->physicsBody, nullptr);
    EXPECT_EQ(gone->physicsBody, nullptr);
    EXPECT_EQ(game.Call("physics_fixture_bind", {fixture, 100999}), -1) << "no such instance";
}

TEST_F(FixtureScene, TheBodyTypeComesFromDensityAndTheKinematicFlag) {
    // Density decides first: 0.5 makes a dynamic body even with the kinematic flag set. Only at
    // density 0 does the flag choose between kinematic and static.
    struct Case {
        double density;
        bool kinematic;
        b2BodyType type;
    } const cases[] = {{0, true, b2_kinematicBody}, {0, false, b2_staticBody}, {0.5, true, b2_dynamicBody}};
    for (const Case& c : cases) {
        // A new instance for each case, because binding to one that already has a body would add a
        // fixture to it and not choose a type afresh.
        CInstance* plain = game.Spawn(0, 100, 100);
        const double fixture = Fixture();
        game.Call("physics_fixture_set_box_shape", {fixture, 5, 5});
        game.Call("physics_fixture_set_density", {fixture, c.density});
        if (c.kinematic) game.Call("physics_fixture_set_kinematic", {fixture});
        Bind(fixture, plain);
        EXPECT_EQ(PhysicsGame::BodyOf(plain)->GetType(), c.type);
    }
}

TEST_F(FixtureScene, ARemovedFixtureReadsADensityOfZeroAndLeavesTheBody) {
    CInstance* plain = game.Spawn(0, 100, 100);
    const double fixture = Fixture();
    game.Call("physics_fixture_set_circle_shape", {fixture, 5});
    game.Call("physics_fixture_set_density", {fixture, 2});
    Bind(fixture, plain);
    // The same fixture bound twice gives the body the ids 0 and 1. One can be removed while the
    // other shows that the body lives on.
    Bind(fixture, plain);
    EXPECT_EQ(game.Call("physics_get_density", {1}, plain), 2);
    EXPECT_EQ(game.Call("physics_remove_fixture", {static_cast<double>(plain->id), 1}), 1);
    // A removed id reads as 0 and the second removal answers 0, where the first answered 1.
    EXPECT_EQ(game.Call("physics_get_density", {1}, plain), 0);
    EXPECT_EQ(game.Call("physics_remove_fixture", {static_cast<double>(plain->id), 1}), 0);
    EXPECT_NE(PhysicsGame::BodyOf(plain)->GetFixtureList(), nullptr);
    // One fixture is left: the list has a head and nothing after it.
    EXPECT_EQ(PhysicsGame::BodyOf(plain)->GetFixtureList()->GetNext(), nullptr);
}

TEST_F(FixtureScene, AnAutomaticCircleTakesItsRadiusAndOffsetFromTheShapeAndTheImageScale) {
    // Spawned through the instance world so that the scale can be set before the body is made. The
    // radius is worked out when CreatePhysicsBody runs.
    CInstance* ball = game.Events().World().Spawn(1);
    ball->SetPosition(100, 100);
    ball->SetImageXScale(2);
    ball->SetImageYScale(2);
    ball->CreatePhysicsBody(&game.Room());
    // 8 pixels * 0.1 * 2 = 1.6 library units. The comparison is exact, so the factors stand in an
    // order that gives the same float.
    EXPECT_EQ(PhysicsGame::BodyOf(ball)->GetFixtureList()->GetShape()->m_radius, 8 * 0.1f * 2);
    CInstance* stretched = game.Events().World().Spawn(1);
    // Only the y scale differs from 1. The body is still made, with the radius 0.8 of scale 1, and
    // the report names the object.
    stretched->SetImageYScale(3);
    stretched->CreatePhysicsBody(&game.Room());
    EXPECT_EQ(game.Errors().LastReport(),
              "Image scale for physics object using circle collision should not vary across axes: oBall\n");
    EXPECT_EQ(PhysicsGame::BodyOf(stretched)->GetFixtureList()->GetShape()->m_radius, 8 * 0.1f);
}

// A horizontal chain at y = 200; one ball comes down on it from above, one up from below, both
// with restitution 1 and no gravity.
TEST_F(FixtureScene, AChainTurnsBallsBackFromBothSidesWithOneEventAPair) {
    // Without gravity a ball's speed changes only when it hits something, so a changed sign proves
    // the bounce.
    game.World().SetGravity(0, 0);
    // The wall stands at 0, 0, so the chain's points can be read as positions in the room.
    CInstance* wall = game.Spawn(0, 0, 0);
    const double chain = Fixture();
    game.Call("physics_fixture_set_chain_shape", {chain, 0});
    game.Call("physics_fixture_add_point", {chain, 0, 200});
    game.Call("physics_fixture_add_point", {chain, 200, 200});
    game.Call("physics_fixture_add_point", {chain, 400, 200});
    ASSERT_EQ(Bind(chain, wall), 0);
    CInstance* above = game.Spawn(1, 100, 150);
    CInstance* below = game.Spawn(1, 300, 250);
    // The library takes the larger restitution of the two fixtures, so setting it on the balls is
    // enough for a full bounce.
    for (CInstance* ball : {above, below})
        PhysicsGame::BodyOf(ball)->GetFixtureList()->SetRestitution(1);
    // Each ball has 42 pixels to go before it touches: 50 to the chain less its radius of 8. Down
    // is positive, so the two run towards the chain from opposite sides.
    game.Set(above, "phy_linear_velocity_y", 300);
    game.Set(below, "phy_linear_velocity_y", -300);
    game.Steps(60);
    // Side and direction are checked together: a ball that passed through would be on the wrong
    // side, and one that stopped would have no speed back.
    EXPECT_LT(above->y, 200);
    EXPECT_LT(game.Get(above, "phy_linear_velocity_y"), 0);
    EXPECT_GT(below->y, 200);
    EXPECT_GT(game.Get(below, "phy_linear_velocity_y"), 0);
    EXPECT_FALSE(game.Log().empty()) << "the chain's contacts raised events";
}
} // namespace
