// Joints between instances' bodies: ids, the value tables, the kinds' motion (a pendulum, a rope,
// a wheel's spring), gears deleted before the joints they couple, joints going with their bodies and
// their world, and the values the library would assert on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Files/Code/Code_Instance.h"
#include "Files/Physics/PhysicsJoint.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Run/Run_Instances.h"
#include "support/BuiltinCall.h"
#include "support/PhysicsGame.h"

namespace {
using tarn::test::PhysicsBox;
using tarn::test::PhysicsGame;

// Library units for one pixel: 100 pixels are 10 units. Dividing by it turns a library length into
// pixels.
constexpr float kScale = 0.1f;

// Object 0 dynamic boxes, object 1 static anchors, object 2 without a body, at scale 0.1.
class JointScene : public ::testing::Test {
protected:
    JointScene() {
        EXPECT_TRUE(game.Load(GameDataBuilder()
                                  .Header({})
                                  .Sprites({"s"})
                                  .Objects({PhysicsBox("oCrate", 5, 5, 1), PhysicsBox("oPost", 5, 5, 0),
                                            ObjectDef{.name = "oPlain", .sprite = 0}})
                                  .Build()));
        game.MakeWorld(kScale, 60);
        // Post and crate stand 100 pixels apart on one level. The distance and pendulum tests take
        // their expected numbers from this.
        post = game.Spawn(1, 100, 100);
        crate = game.Spawn(0, 200, 100);
    }
    double Id(const CInstance* instance) const { return instance->id; }
    double Value(double joint, int value) { return game.Call("physics_joint_get_value", {joint, double(value)}); }
    // Limits are in degrees and count only when limit is true; the remaining arguments stay 0.
    double Revolute(CInstance* a, CInstance* b, double x, double y, double lower = 0, double upper = 0,
                    bool limit = false) {
        return game.Call("physics_joint_revolute_create",
                         {Id(a), Id(b), x, y, lower, upper, limit ? 1.0 : 0.0, 0, 0, 0, 0});
    }

    PhysicsGame game;
    CInstance* post = nullptr;
    CInstance* crate = nullptr;
};

TEST_F(JointScene, IdsCountUpAcrossKindsAndAreNeverGivenAgain) {
    const double first = game.Call("physics_joint_distance_create", {Id(post), Id(crate), 100, 100, 200, 100, 0});
    // Another kind of joint continues the same count, so an id names one joint whatever its kind.
    const double second = Revolute(post, crate, 100, 100);
    game.Call("physics_joint_delete", {second});
    const double third = game.Call("physics_joint_weld_create", {Id(post), Id(crate), 150, 100, 0, 0, 0, 0});
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1);
    // The second joint was deleted before this one was made, and its id is still passed over.
    EXPECT_EQ(third, first + 2);
    EXPECT_EQ(PhysicsJoint_Find(static_cast<int>(second)), nullptr);
}

TEST_F(JointScene, TheValueTablesReadAndSetInPixelsAndDegrees) {
    const double revolute = Revolute(post, crate, 150, 100, -45, 45, true);
    // The library keeps angles in radians as floats, so the degrees come back with a small error
    // and are compared with a tolerance.
    EXPECT_NEAR(Value(revolute, 19), -45, 1e-4);
    EXPECT_NEAR(Value(revolute, 20), 45, 1e-4);
    EXPECT_EQ(Value(revolute, 21), 1);
    EXPECT_NEAR(Value(revolute, 0), 150, 1e-3);
    // A value that the joint's kind doesn't have reads as 0 and not as an error.
    EXPECT_EQ(Value(revolute, 15), 0); // not a revolute value
    EXPECT_EQ(Value(revolute, 25), 0);

    const double distance = game.Call("physics_joint_distance_create", {Id(post), Id(crate), 100, 100, 200, 100, 0});
    // The length comes from the two anchors: 200 - 100 = 100 pixels.
    EXPECT_NEAR(Value(distance, 15), 100, 1e-3);
    // Setting takes the length in library units while reading gives pixels, so a 2 put in reads
    // back as 2 / 0.1 = 20.
    game.Call("physics_joint_set_value", {distance, 15, 2});
    EXPECT_NEAR(Value(distance, 15), 2 / kScale, 1e-3);
    game.Call("physics_joint_set_value", {distance, 18, 4});
    game.Call("physics_joint_set_value", {distance, 17, 0.5});
    EXPECT_NEAR(Value(distance, 18), 4, 1e-6);
    EXPECT_NEAR(Value(distance, 17), 0.5, 1e-6);

    const double prismatic = game.Call("physics_joint_prismatic_create",
                                       {Id(post), Id(crate), 150, 100, 1, 0, -10, 10, 1, 5, 2, 1, 0});
    EXPECT_EQ(Value(prismatic, 8), 0);
    EXPECT_NEAR(Value(prismatic, 14), 5, 1e-6);
    const double weld = game.Call("physics_joint_weld_create", {Id(post), Id(crate), 150, 100, 30, 0, 0, 0});
    // The reference angle reads in radians with its sign turned: 30 degrees give about -0.5236.
    // The limits above read in degrees, so the two can't be mixed.
    EXPECT_NEAR(Value(weld, 8), -30 * 3.14159265 / 180, 1e-5);

    const double rope = game.Call("physics_joint_rope_create", {Id(post), Id(crate), 100, 100, 200, 100, 150, 0});
    EXPECT_NEAR(Value(rope, 22), 150, 1e-3);
    // The rope's length is value 22, and value 15 belongs to the distance joint. A rope made as a
    // distance joint would answer here.
    EXPECT_EQ(Value(rope, 15), 0); // a rope keeps its own kind
}

TEST_F(JointScene, InstancesAreFoundBySelfOtherObjectAndIdWithTheirTexts) {
    CInstance* plain = game.Spawn(2, 10, 10);
    // The first two numbers go in as instances: one that names nothing, object 2 whose only
    // instance has no body, and that instance by its id. Texts are compared whole, each with the
    // name it begins with.
    struct Case {
        const char* name;
        double first, second;
        const char* text;
    } const cases[] = {
        {"physics_joint_distance_create", 123456, Id(crate), "Unable to find instance: 123456"},
        {"physics_joint_distance_create", Id(post), 2, "physics_joint_distance_create: An instance does not have an associated physics representation"},
        {"physics_joint_rope_create", Id(plain), Id(crate), "physics_rope_distance_create: An instance does not have an associated physics representation"},
        {"physics_joint_wheel_create", Id(plain), Id(crate), "physics_joint_wheel_create: An instance does not have an associated physics representation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = game.ErrorCount();
        // One argument list serves all three kinds. The zeros would be poor anchors and axes, but
        // the instances are looked up first and the call ends there.
        EXPECT_EQ(game.Call(c.name, {c.first, c.second, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), -1);
        EXPECT_EQ(game.ErrorCount(), before + 1);
        EXPECT_EQ(game.Errors().LastMessage(), c.text);
    }
    // An object index takes its first instance; -1 is the caller.
    const double joint = game.Call("physics_joint_distance_create", {1, -1, 100, 100, 200, 100, 0}, crate);
    ASSERT_GT(joint, 0);
    const PhysicsJointRecord* record = PhysicsJoint_Find(static_cast<int>(joint));
    // The order of the arguments is kept: the first instance gives body A and the second body B.
    EXPECT_EQ(record->joint->GetBodyA(), PhysicsGame::BodyOf(post));
    EXPECT_EQ(record->joint->GetBodyB(), PhysicsGame::BodyOf(crate));
}

TEST_F(JointScene, AGearCouplesOnlyRevoluteAndPrismaticJointsAndGoesBeforeThem) {
    CInstance* other = game.Spawn(0, 300, 100);
    const double hinge = Revolute(post, crate, 200, 100);
    const double slide = game.Call("physics_joint_prismatic_create",
                                   {Id(post), Id(other), 300, 100, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    const double distance = game.Call("physics_joint_distance_create", {Id(post), Id(other), 100, 100, 300, 100, 0});
    // The library couples only revolute and prismatic joints and asserts on others, so a distance
    // joint has to be refused before it gets there.
    EXPECT_EQ(game.Call("physics_joint_gear_create", {Id(crate), Id(other), hinge, distance, 1}), -1);
    const double gear = game.Call("physics_joint_gear_create", {Id(crate), Id(other), hinge, slide, 2});
    ASSERT_GT(gear, 0);
    // Steps with the gear at work, so that it has been solved before its parts are taken away.
    game.Steps(3);
    // The library's gear points to both joints it couples. Deleting the hinge must therefore take
    // the gear first, while the slide, which doesn't depend on the hinge, stays.
    game.Call("physics_joint_delete", {hinge});
    EXPECT_EQ(PhysicsJoint_Find(static_cast<int>(gear)), nullptr);
    EXPECT_NE(PhysicsJoint_Find(static_cast<int>(slide)), nullptr);
    // A gear through the removal of a body.
    const double hinge2 = Revolute(post, crate, 200, 100);
    const double gear2 = game.Call("physics_joint_gear_create", {Id(crate), Id(other), hinge2, slide, 2});
    ASSERT_GT(gear2, 0);
    // The slide and the new gear both hang on this instance's body and go with it. Their records
    // must go as well, or a later lookup would return a pointer to a destroyed joint.
    game.Events().World().Delete(other);
    EXPECT_EQ(PhysicsJoint_Find(static_cast<int>(gear2)), nullptr);
    EXPECT_EQ(PhysicsJoint_Find(static_cast<int>(slide)), nullptr);
    const int before = game.ErrorCount();
    game.Call("physics_joint_get_value", {slide, 0});
    EXPECT_EQ(game.ErrorCount(), before + 1);
    EXPECT_EQ(game.Errors().LastMessage(), "A joint does not exist");
    // Steps after the removals, since a pointer left behind in the world would be followed here.
    game.Steps(3);
}

TEST_F(JointScene, AWorldThatGoesWhileItsRoomIsNotCurrentLeavesNoRecord) {
    const double joint = Revolute(post, crate, 150, 100);
    // Shows that the record is there first; otherwise the null at the end would prove nothing.
    ASSERT_NE(PhysicsJoint_Find(static_cast<int>(joint)), nullptr);
    // The world is destroyed while no room is current, so the clearing of its joint records can't
    // rely on finding the world through the current room.
    SetCurrentRoom(nullptr);
    game.Room().physicsWorld.reset();
    SetCurrentRoom(&game.Room());
    EXPECT_EQ(PhysicsJoint_Find(static_cast<int>(joint)), nullptr);
}

TEST_F(JointScene, ValuesTheLibraryWouldAssertOnAreRefusedOrLeft) {
    // The refused values are a pulley ratio of 0 and of -1, a lower limit of 10 above an upper of
    // -10, a negative friction force and torque, and 1e39, which is beyond a float's largest value
    // of about 3.4e38.
    struct Case {
        const char* name;
        std::vector<double> rest; // after the two instances
    } const refused[] = {
        {"physics_joint_pulley_create", {100, 0, 200, 0, 0, 0, 0, 0, 0, 0}},
        {"physics_joint_pulley_create", {100, 0, 200, 0, 0, 0, 0, 0, -1, 0}},
        {"physics_joint_prismatic_create", {150, 100, 1, 0, 10, -10, 1, 0, 0, 0, 0}},
        {"physics_joint_friction_create", {150, 100, -1, 0, 0}},
        {"physics_joint_friction_create", {150, 100, 0, -1, 0}},
        {"physics_joint_distance_create", {1e39, 0, 0, 0, 0}}, // infinite as a float
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        std::vector<ScriptValue> args{MakeReal(Id(post)), MakeReal(Id(crate))};
        for (const double a : c.rest)
            args.push_back(MakeReal(a));
        const int before = game.ErrorCount();
        // A refusal gives -1 and one report, and the test goes on. A library assertion would end
        // the whole run.
        EXPECT_EQ(tarn::test::CallBuiltinNamed(c.name, args, nullptr).real, -1);
        EXPECT_EQ(game.ErrorCount(), before + 1);
    }
    const int self = static_cast<int>(Id(crate));
    // Both ends on one instance: the library asserts that a joint's two bodies differ.
    EXPECT_EQ(game.Call("physics_joint_distance_create", {double(self), double(self), 0, 0, 0, 0, 0}), -1);

    const double revolute = Revolute(post, crate, 150, 100, -10, 10, true);
    // A lower limit of 20 would pass the upper one of 10, so the setting is dropped and -10 stays.
    game.Call("physics_joint_set_value", {revolute, 19, 20});
    EXPECT_NEAR(Value(revolute, 19), -10, 1e-4);
    const double friction = game.Call("physics_joint_friction_create", {Id(post), Id(crate), 150, 100, 1, 2, 0});
    game.Call("physics_joint_set_value", {friction, 23, -5});
    // The negative value is dropped too, and the 2 given at creation remains.
    EXPECT_NEAR(Value(friction, 23), 2, 1e-6);
    game.Steps(2);
}

// A pendulum keeps its radius; a rope holds a hanging box at its length and lets it come closer.
TEST_F(JointScene, APendulumSwingsAtItsRadiusAndARopeHoldsAtItsLength) {
    // The bob hangs 200 pixels straight below the post on a rope of 200, so it starts taut. The
    // weight starts about 206 away, from sides of 200 and 50, on a rope of 250, and has to fall
    // before its rope tightens.
    CInstance* bob = game.Spawn(0, 100, 300);
    CInstance* weight = game.Spawn(0, 300, 150);
    Revolute(post, crate, 100, 100);
    // Holds the crate at the same 100 pixels as the hinge does, so the two joints must agree and
    // not pull against each other.
    game.Call("physics_joint_distance_create", {Id(post), Id(crate), 100, 100, 200, 100, 0});
    game.Call("physics_joint_rope_create", {Id(post), Id(weight), 100, 100, 300, 150, 250, 0});
    game.Call("physics_joint_rope_create", {Id(post), Id(bob), 100, 100, 100, 300, 200, 0});
    double lowest = 0;
    double longest = 0;
    for (int i = 0; i < 240; ++i) {
        game.Steps(1);
        EXPECT_NEAR(std::hypot(crate->x - 100, crate->y - 100), 100, 1.0);
        EXPECT_LE(std::hypot(bob->x - 100, bob->y - 100), 200 + 1.0); // closer than its rope: slack
        const double rope = std::hypot(weight->x - 100, weight->y - 100);
        EXPECT_LE(rope, 250 + 2.0);
        longest = std::max(longest, rope);
        // The y axis points down, so the lowest point of the swing is the largest y.
        lowest = std::max(lowest, static_cast<double>(crate->y));
    }
    EXPECT_GT(lowest, 190); // it swung down
    // The upper bound in the loop would also hold for a weight that never moved. This shows that
    // it reached the end of its rope.
    EXPECT_GT(longest, 248);
}

// A body on a wheel joint's spring, without gravity, oscillates with the period 1 / frequency.
TEST_F(JointScene, AWheelsSpringOscillatesWithThePeriodOfItsFrequency) {
    game.World().SetGravity(0, 0);
    const double frequency = 2;
    const double wheel = game.Call("physics_joint_wheel_create",
                                   {Id(post), Id(crate), 200, 100, 0, 1, 0, 0, 0, frequency, 0, 0});
    ASSERT_GT(wheel, 0);
    // Moves the crate 0.5 units, or 5 pixels, along the joint's axis. Without a start away from
    // rest the spring would have nothing to pull back.
    PhysicsGame::BodyOf(crate)->SetTransform(b2Vec2(20, 10.5f), 0);
    std::vector<int> upward; // steps at which the translation crosses 0 upwards
    double previous = Value(wheel, 11);
    // 300 steps at 60 a second are 5 seconds, about ten periods at frequency 2.
    for (int step = 1; step <= 300; ++step) {
        game.Steps(1);
        const double now = Value(wheel, 11);
        // Only crossings from below 0 count, so there is one for each full period and not two.
        if (previous < 0 && now >= 0) upward.push_back(step);
        previous = now;
    }
    ASSERT_GE(upward.size(), 3u);
    // Averages over the whole run: ten crossings from step 23 to step 293 would give 270 / 9 = 30
    // steps, or 0.5 seconds. The three crossings asked for above also keep the divisor from being
    // 0.
    const double period = double(upward.back() - upward.front()) / double(upward.size() - 1) / 60.0;
    // The allowance is 0.025 seconds, one and a half steps, because a crossing is known only to
    // the whole step.
    EXPECT_NEAR(period, 1 / frequency, 0.05 / frequency);
}
} // namespace
