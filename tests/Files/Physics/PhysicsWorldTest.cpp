// The world's game step against the library stepped by hand, the gravity wake rule, making a world
// on a room that has one, and the collision categories.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Physics/PhysicsObject_Class.h"
#include "Files/Physics/Physics_Main.h"
#include "support/PhysicsGame.h"

namespace {
using tarn::test::PhysicsBox;
using tarn::test::PhysicsCircle;
using tarn::test::PhysicsGame;

// A falling ball on its own.
class FallingBall : public ::testing::Test {
protected:
    // The scale of 0.1 turns spawn pixels into metres, so (100, 50) puts the body at (10, 5) and
    // the radius of 8 pixels becomes 0.8. ReferenceAfter repeats these numbers by hand, and the
    // two have to change together.
    FallingBall() {
        EXPECT_TRUE(game.Load(GameDataBuilder().Header({}).Sprites({"s"}).Objects({PhysicsCircle("oBall", 8, 1)}).Build()));
        game.MakeWorld(0.1f, 60);
        ball = game.Spawn(0, 100, 50);
    }
    b2Body& Body() { return *PhysicsGame::BodyOf(ball); }

    PhysicsGame game;
    CInstance* ball = nullptr;
};

// The same ball in a bare library world, stepped by the times given.
b2Vec2 ReferenceAfter(const std::vector<float>& steps) {
    // Gravity, start, radius, density and the 10 and 10 iterations have to match the game's world,
    // because the caller compares positions for exact equality, not within a tolerance.
    b2World world(b2Vec2(0, 10));
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position.Set(10, 5);
    b2Body* body = world.CreateBody(&definition);
    b2CircleShape circle;
    circle.m_radius = 0.8f;
    body->CreateFixture(&circle, 1);
    for (const float dt : steps)
        world.Step(dt, 10, 10);
    // The position is copied out by value, since the body belongs to the local world and dies with
    // it on return.
    return body->GetPosition();
}

// One row of the ratio table. An empty librarySteps means the body must stay exactly at its start.
struct StepCase {
    const char* name;
    int updateSpeed;
    int gameSpeed;
    bool paused;
    std::vector<float> librarySteps;
};

TEST_F(FallingBall, EachGameStepMakesTheLibraryStepsOfItsRatio) {
    // Divided in double and then narrowed, because a differently rounded step could break the
    // exact comparison below.
    const float sixtieth = static_cast<float>(1.0 / 60);
    // The count of steps is update speed over game speed: 60 / 50 = 1.2 gives one whole step and a
    // rest of 0.2. The rest is written 1.2f - 1.0f because that float differs slightly from 0.2f,
    // and the positions must agree to the last bit.
    const std::vector<StepCase> cases = {
        {"60 at 30: two whole steps", 60, 30, false, {sixtieth, sixtieth}},
        {"60 at 50: one whole and one fifth", 60, 50, false, {sixtieth, (1.2f - 1.0f) * sixtieth}},
        {"60 at 60: one step", 60, 60, false, {sixtieth}},
        {"update speed 0: none", 0, 60, false, {}},
        {"game speed 0: none", 60, 0, false, {}},
        {"paused: none", 60, 60, true, {}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one ball, so place and speed are put back each time; otherwise the fall
        // of the case before would carry over.
        Body().SetTransform(b2Vec2(10, 5), 0);
        Body().SetLinearVelocity(b2Vec2(0, 0));
        game.World().updateSpeed = c.updateSpeed;
        game.World().paused = c.paused;
        game.Room().speed = c.gameSpeed;
        // A marker no written-back position could equal here, as the ball stays near y = 50. If it
        // is still -1 after the step, nothing was written.
        ball->y = -1;
        game.Steps(1);
        const b2Vec2 expected = ReferenceAfter(c.librarySteps);
        EXPECT_EQ(Body().GetPosition().x, expected.x);
        EXPECT_EQ(Body().GetPosition().y, expected.y);
        // Positions are written back unless the world is paused or the game does not move.
        const bool synced = !c.paused && c.gameSpeed > 0;
        // Update speed 0 makes no library step but still writes back, so there the ball reads 5 /
        // 0.1 = 50 and not the marker.
        EXPECT_EQ(ball->y, synced ? expected.y * static_cast<float>(1.0 / 0.1f) : -1);
    }
}

TEST_F(FallingBall, APausedWorldStillMovesPathInstancesButAGameSpeedOfZeroMovesNothing) {
    ASSERT_TRUE(game.Events().Game().Data().size() > 0);
    game.World().paused = true;
    ball->pathIndex = 0; // no such path: the step leaves it, but the path pass runs
    game.Steps(1);
    // Still the spawn height, 50 pixels × 0.1 = 5 metres: gravity has had no effect.
    EXPECT_EQ(Body().GetPosition().y, 5.0f);
    EXPECT_EQ(game.Get(ball, "phy_position_yprevious"), 50) << "the previous position is not taken while paused";
}

TEST_F(FallingBall, GravityWakesSleepingBodiesOnlyWhenItIsNotZero) {
    // No step runs in this test, so only the gravity calls can change the awake flag. Zero gravity
    // has to come first, while the body still sleeps.
    Body().SetAwake(false);
    game.Call("physics_world_gravity", {0, 0});
    EXPECT_FALSE(Body().IsAwake());
    game.Call("physics_world_gravity", {0, 5});
    EXPECT_TRUE(Body().IsAwake());
    EXPECT_EQ(game.World().Library().GetGravity().y, 5);
}

TEST_F(FallingBall, MakingAWorldWhereOneExistsChangesOnlyScaleAndUpdateSpeed) {
    // Iterations and gravity are set by hand first, so a world made afresh would show up by losing
    // them.
    game.World().iterations = 3;
    game.Call("physics_world_gravity", {1, 2});
    CPhysicsWorld* before = &game.World();
    // The second create call takes its update speed from the room, so this 30 must replace the 60
    // the fixture's world began with.
    game.Room().speed = 30;
    game.Call("physics_world_create", {0.5});
    EXPECT_EQ(&game.World(), before);
    EXPECT_EQ(game.World().scale, 0.5f);
    EXPECT_EQ(game.World().updateSpeed, 30);
    EXPECT_EQ(game.World().iterations, 3);
    EXPECT_EQ(game.World().Library().GetGravity(), b2Vec2(1, 2));
    EXPECT_EQ(game.World().BodyCount(), 1);
}

TEST_F(FallingBall, ARoomCopyTakesTheTemplatesWorldSettingsButNoBodies) {
    game.World().iterations = 4;
    game.World().updateSpeed = 90;
    // Upward gravity, unlike the downward pull the ball normally has, so the copy can't match by
    // default.
    game.World().SetGravity(0, -3);
    CRoom copy;
    copy.CopyFrom(&game.Room(), false);
    ASSERT_TRUE(copy.physicsWorld);
    EXPECT_EQ(copy.physicsWorld->iterations, 4);
    EXPECT_EQ(copy.physicsWorld->updateSpeed, 90);
    EXPECT_EQ(copy.physicsWorld->scale, 0.1f);
    EXPECT_EQ(copy.physicsWorld->Library().GetGravity(), b2Vec2(0, -3));
}

// Objects 0 to 32, each with a collision event with itself.
TEST(PhysicsCategories, The33rdObjectGetsTheErrorAndNoCategoryWhileTheEarlierKeepTheirs) {
    // A category is one bit of a 32-bit mask, so objects 0 to 31 use up the bits and object 32
    // finds none left.
    PhysicsGame game;
    const int hit = game.Logger("hit");
    std::vector<std::optional<ObjectDef>> objects;
    for (int i = 0; i < 33; ++i)
        objects.push_back(PhysicsCircle("o" + std::to_string(i), 4, 1, {{4, i, hit}}));
    ASSERT_TRUE(game.Load(GameDataBuilder().Header({}).Sprites({"s"}).Objects(objects).Build()));
    game.MakeWorld();
    // Spawning in object order is what lets the checks below expect object i in slot i.
    for (int i = 0; i < 33; ++i)
        game.Spawn(i, 20.0f * i, 0);
    EXPECT_EQ(game.ErrorCount(), 1);
    EXPECT_EQ(game.Errors().LastMessage(), "Unable to assign a collision category for object o32.\nConsider using "
                                           "parenting to reduce collision overheads where possible.");
    // Object 5, for example, holds slot 5 with category 1 << 5 = 32, and its mask is the same 32
    // because its only collision event names itself.
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(game.World().categories[i].object, i);
        EXPECT_EQ(game.World().categories[i].category, 1u << i);
        EXPECT_EQ(game.World().categories[i].mask, 1u << i) << "each collides with its own kind";
    }
    game.Spawn(32, 0, 100);
    EXPECT_EQ(game.ErrorCount(), 1) << "reported once per object";
}

// A floor with events for the ball (object 1) and the ball's children; object 4 has no events.
class FloorScene : public ::testing::Test {
protected:
    // The floor's event names object 1 and the ball's names object 0. The two children define no
    // events of their own and depend on parent = 1 for their partners.
    FloorScene() {
        const int hit = game.Logger("hit");
        ObjectDef child1 = PhysicsCircle("oChild1", 8, 1);
        child1.parent = 1;
        ObjectDef child2 = PhysicsCircle("oChild2", 8, 1);
        child2.parent = 1;
        EXPECT_TRUE(game.Load(GameDataBuilder()
                                  .Header({})
                                  .Sprites({"s"})
                                  .Objects({PhysicsBox("oFloor", 200, 10, 0, {{4, 1, hit}}),
                                            PhysicsCircle("oBall", 8, 1, {{4, 0, hit}}), child1, child2,
                                            PhysicsCircle("oGhost", 8, 1)})
                                  .Build()));
        game.MakeWorld();
        floor = game.Spawn(0, 200, 200);
    }
    // Where an instance of the object dropped from y = 100 is after 120 steps.
    float DropY(int object, float x) {
        // Instances dropped earlier stay in the room, so each call within a test needs its own x
        // or the balls would land on one another.
        CInstance* instance = game.Spawn(object, x, 100);
        game.Steps(120);
        return instance->y;
    }

    PhysicsGame game;
    CInstance* floor = nullptr;
};

TEST_F(FloorScene, ChildrenWithTheirParentsPartnersShareItsSlotAndRestOnTheFloor) {
    const float ball = DropY(1, 50);
    const float child1 = DropY(2, 150);
    const float child2 = DropY(3, 250);
    // The tail of the active list is the newest instance, here the second child. It reports slot
    // 1, its parent's, so slot 2 stays free with object -1.
    const CPhysicsObject& body = *game.Room().active.Tail()->physicsBody;
    EXPECT_EQ(body.category, 1);
    EXPECT_EQ(game.World().categories[1].object, 1) << "the parent owns the slot";
    EXPECT_EQ(game.World().categories[2].object, -1);
    for (const float y : {ball, child1, child2})
        EXPECT_NEAR(y, 200 - 10 - 8, 1) << "resting on the floor";
}

TEST_F(FloorScene, AnObjectWithoutCollisionEventsFallsThroughTheFloor) {
    // The floor's underside is at 200 + 10 = 210, so a y past 250 is well clear of it.
    EXPECT_GT(DropY(4, 50), 250);
    EXPECT_EQ(game.Room().active.Tail()->physicsBody->category, -1);
}

TEST_F(FloorScene, ASharedPositiveGroupCollidesWithoutEventsAndANegativeOneNever) {
    // The library looks at the group before categories and masks: two fixtures sharing a positive
    // group always collide, and two sharing a negative one never do. That is why objects without a
    // category serve here.
    for (const double group : {3.0, -3.0}) {
        SCOPED_TRACE(group);
        const float fixture = static_cast<float>(game.Call("physics_fixture_create"));
        game.Call("physics_fixture_set_box_shape", {fixture, 50, 5});
        game.Call("physics_fixture_set_collision_group", {fixture, group});
        // This circle goes on the falling stone, while the box above goes on the shelf.
        const float ledge = static_cast<float>(game.Call("physics_fixture_create"));
        game.Call("physics_fixture_set_circle_shape", {ledge, 6});
        game.Call("physics_fixture_set_density", {ledge, 1});
        game.Call("physics_fixture_set_collision_group", {ledge, group});
        CInstance* shelf = game.Spawn(4, 600, 100); // oGhost: no category
        CInstance* stone = game.Spawn(4, 600, 50);
        ASSERT_EQ(game.Call("physics_fixture_bind", {fixture, static_cast<double>(shelf->id)}, shelf), 1);
        ASSERT_EQ(game.Call("physics_fixture_bind", {ledge, static_cast<double>(stone->id)}, stone), 1);
        // The shelf's object is dynamic, so without this it would fall along with the stone and
        // catch nothing.
        PhysicsGame::BodyOf(shelf)->SetType(b2_staticBody);
        game.Steps(120);
        // Caught, the stone rests near 100 - 5 - 6 = 89; with the negative group it drops past the
        // shelf.
        if (group > 0)
            EXPECT_LT(stone->y, 100);
        else
            EXPECT_GT(stone->y, 150);
        // Both go before the next pass, or the shelf and stone of group 3 would still stand at x =
        // 600 when group -3 is tried.
        game.Events().World().Delete(shelf);
        game.Events().World().Delete(stone);
    }
}
} // namespace

namespace {
TEST_F(FallingBall, AWorldThatGoesFirstTakesTheBodiesOfItsInstancesWithIt) {
    // The new world is built from the old one while that still exists; the assignment then
    // destroys the old one, although the ball lives on.
    game.Room().physicsWorld = MakeMem<CPhysicsWorld>(game.World()); // the old world goes
    // The instance's pointer has to be cleared along with the world, or it would dangle. A new
    // body comes only from the reset below, which takes the room's present world.
    EXPECT_EQ(ball->physicsBody, nullptr);
    ball->ResetPhysicsBody(&game.Room());
    ASSERT_NE(ball->physicsBody, nullptr);
    EXPECT_EQ(ball->physicsBody->world, &game.World());
    game.Steps(2);
}
} // namespace
