// Body motion through the phy_ variables and the force builtins, each read against the library's
// own body, the overlap test, and the registration of the physics builtins.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Physics/PhysicsObject_Class.h"
#include "Files/Physics/Physics_Main.h"
#include "support/PhysicsGame.h"

namespace {
using tarn::test::PhysicsBox;
using tarn::test::PhysicsCircle;
using tarn::test::PhysicsGame;

// A dynamic box (object 0) and a static one (object 1) at scale 0.5, room speed 60.
class BodyScene : public ::testing::Test {
protected:
    // The order matters: the objects must be loaded and the world made before the instances are
    // spawned, as their bodies are created in that world.
    BodyScene() {
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(game.Load(GameDataBuilder()
                                  .Header({})
                                  .Sprites({"s"})
                                  .Objects({PhysicsBox("oCrate", 10, 10, 2), PhysicsBox("oWall", 10, 10, 0)})
                                  .Build()));
        game.MakeWorld(0.5f, 60);
        // At scale 0.5, pixel (100, 40) is the library's (50, 20).
        crate = game.Spawn(0, 100, 40);
        wall = game.Spawn(1, 300, 40);
        body = PhysicsGame::BodyOf(crate);
    }

    PhysicsGame game;
    CInstance* crate = nullptr;
    CInstance* wall = nullptr;
    // Owned by the library's world; it is right only as long as the crate keeps the body it was
    // spawned with.
    b2Body* body = nullptr;
};

TEST_F(BodyScene, EveryVariableReadsTheLibrarysBody) {
    // The state is set on the library's body directly, so each read below tests its own conversion
    // and not a round trip through the matching write.
    body->SetTransform(b2Vec2(3, 4), 0.25f);
    body->SetLinearVelocity(b2Vec2(1.5f, -2));
    body->SetAngularVelocity(0.75f);
    body->SetLinearDamping(0.3f);
    body->SetAngularDamping(0.6f);
    body->SetBullet(true);
    const double s = 0.5f;
    // Lengths are divided by the scale and angles turned from radians to degrees, while damping,
    // mass and inertia pass unchanged. The phy_speed values are also divided by the room speed:
    // 1.5 / 0.5 / 60 = 0.05 pixels a step. The previous position is still the spawn point, because
    // no step has run since the body was moved.
    struct Read {
        const char* name;
        double expected;
    } const reads[] = {
        {"phy_rotation", 0.25f * 180.0f / 3.14159265f},
        {"phy_position_x", 3 / 0.5f},
        {"phy_position_y", 4 / 0.5f},
        {"phy_angular_velocity", 0.75f * 180.0f / 3.14159265f},
        {"phy_linear_velocity_x", 1.5f / 0.5f},
        {"phy_linear_velocity_y", -2 / 0.5f},
        {"phy_speed_x", (1.5f / 0.5f) / 60.0},
        {"phy_speed_y", (-2 / 0.5f) / 60.0},
        {"phy_speed", std::sqrt(0.05f * 0.05f + (4.0f / 60) * (4.0f / 60))},
        {"phy_angular_damping", 0.6f},
        {"phy_linear_damping", 0.3f},
        {"phy_bullet", 1},
        {"phy_fixed_rotation", 0},
        {"phy_active", 1},
        {"phy_mass", body->GetMass()},
        {"phy_inertia", body->GetInertia()},
        {"phy_com_x", body->GetWorldCenter().x / 0.5f},
        {"phy_com_y", body->GetWorldCenter().y / 0.5f},
        {"phy_dynamic", 1},
        {"phy_kinematic", 0},
        {"phy_sleeping", 0},
        {"phy_position_xprevious", 100 * 0.5f / 0.5f},
        {"phy_position_yprevious", 40 * 0.5f / 0.5f},
    };
    // The tolerance is relative, and the small constant keeps it above zero for values expected to
    // be 0.
    for (const Read& r : reads)
        EXPECT_NEAR(game.Get(crate, r.name), r.expected, std::fabs(r.expected) * 1e-6 + 1e-9) << r.name;
    // The box has half sides of 10 pixels, so 20 * 20 * 0.25 = 100 square metres, times a density
    // of 2 gives 200.
    EXPECT_EQ(game.Get(crate, "phy_mass"), 20 * 20 * s * s * 2) << "density times area in square metres";
    body->SetAwake(false);
    EXPECT_EQ(game.Get(crate, "phy_sleeping"), 1);
    EXPECT_EQ(game.Get(wall, "phy_sleeping"), 0) << "a static body counts as awake";
    EXPECT_EQ(game.Get(wall, "phy_kinematic"), 0);
}

TEST_F(BodyScene, EveryWritableVariableSteersTheLibrarysBody) {
    game.Set(crate, "phy_rotation", 90);
    EXPECT_FLOAT_EQ(body->GetAngle(), 3.14159265f / 2);
    // Writing one coordinate keeps the other: x becomes 50 * 0.5 = 25 and y stays at 20.
    game.Set(crate, "phy_position_x", 50);
    EXPECT_EQ(body->GetPosition(), b2Vec2(25, 20));
    game.Set(crate, "phy_position_y", 10);
    EXPECT_EQ(body->GetPosition(), b2Vec2(25, 5));
    game.Set(crate, "phy_linear_velocity_x", 4);
    game.Set(crate, "phy_linear_velocity_y", -6);
    EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(2, -3));
    // 1 pixel a step * 60 steps * 0.5 = 30, with the y velocity set before left alone.
    game.Set(crate, "phy_speed_x", 1);
    EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(30, -3)) << "a pixel a step at 60 steps a second";
    game.Set(crate, "phy_angular_velocity", 180);
    EXPECT_FLOAT_EQ(body->GetAngularVelocity(), 3.14159265f);
    game.Set(crate, "phy_angular_damping", 0.5);
    game.Set(crate, "phy_linear_damping", 0.25);
    EXPECT_EQ(body->GetAngularDamping(), 0.5f);
    EXPECT_EQ(body->GetLinearDamping(), 0.25f);
    // A number counts as true only above 0.5, so 0.6 turns the flag on and exactly 0.5 turns it
    // off.
    game.Set(crate, "phy_bullet", 0.6);
    EXPECT_TRUE(body->IsBullet());
    game.Set(crate, "phy_bullet", 0.5);
    EXPECT_FALSE(body->IsBullet());
    game.Set(crate, "phy_fixed_rotation", 1);
    EXPECT_TRUE(body->IsFixedRotation());
    game.Set(crate, "phy_active", 0);
    EXPECT_FALSE(body->IsEnabled());
    EXPECT_FALSE(game.Set(crate, "phy_mass", 3)) << "read-only";
}

TEST_F(BodyScene, AfterARotationOf90TheNextStepGivesAnImageAngleOfMinus90) {
    game.World().SetGravity(0, 0);
    game.Set(crate, "phy_rotation", 90);
    game.Steps(1);
    // The step copies the body's angle to the instance with its sign reversed, as the two angles
    // turn in opposite directions on the screen.
    EXPECT_FLOAT_EQ(crate->imageAngle, -90);
}

TEST_F(BodyScene, AStaticBodyTurnsKinematicOnlyWhenItIsGivenAVelocity) {
    b2Body* still = PhysicsGame::BodyOf(wall);
    // Writing 0 must not convert the body, or a wall set to rest would leave the static type.
    game.Set(wall, "phy_linear_velocity_x", 0);
    EXPECT_EQ(still->GetType(), b2_staticBody);
    // A turn rate alone does not convert it either, and the library ignores velocities set on a
    // static body, so the rate stays 0.
    game.Set(wall, "phy_angular_velocity", 90);
    EXPECT_EQ(still->GetAngularVelocity(), 0);
    EXPECT_EQ(game.Get(wall, "phy_sleeping"), 0) << "marked awake";
    // A linear velocity other than 0 changes the type first, so that the library then accepts it:
    // 5 * 0.5 = 2.5.
    game.Set(wall, "phy_linear_velocity_x", 5);
    EXPECT_EQ(still->GetType(), b2_kinematicBody);
    EXPECT_EQ(still->GetLinearVelocity().x, 2.5f);
    game.Call("physics_apply_force", {300, 40, 100, 0}, wall);
    game.Steps(1);
    EXPECT_EQ(still->GetLinearVelocity().x, 2.5f) << "forces leave a kinematic body alone";
}

TEST_F(BodyScene, SpeedsInPixelsAStepFollowTheGameSpeed) {
    body->SetLinearVelocity(b2Vec2(3, 0));
    const double at60 = game.Get(crate, "phy_speed_x");
    // The room speed is read at each access, not kept from when the world was made: 3 / 0.5 = 6
    // pixels a second is 0.1 a step at 60 and 0.2 at 30.
    game.Room().speed = 30;
    EXPECT_DOUBLE_EQ(game.Get(crate, "phy_speed_x"), at60 * 2);
}

TEST_F(BodyScene, ForcesAndImpulsesMoveTheBodyAsTheLibrarysOwnCallsDo) {
    game.World().SetGravity(0, 0);
    // A bare library world with a twin of the crate: same place, same shape, same density. Each
    // builtin is paired with the library call it should amount to, and the results are compared
    // exactly.
    b2World reference(b2Vec2(0, 0));
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position = body->GetPosition();
    b2Body* twin = reference.CreateBody(&definition);
    b2PolygonShape box;
    // Half sides of 10 pixels at scale 0.5.
    box.SetAsBox(5, 5);
    twin->CreateFixture(&box, 2);
    // Only the point is scaled, (110, 40) to (55, 20); the impulse (3, 4) is passed on as it is.
    game.Call("physics_apply_impulse", {110, 40, 3, 4}, crate);
    twin->ApplyLinearImpulse(b2Vec2(3, 4), b2Vec2(55, 20), true);
    game.Call("physics_apply_local_force", {0, 10, 7, 0}, crate);
    // The builtin takes point and force in the body's own axes, so the twin has to turn both into
    // world axes first.
    twin->ApplyForce(twin->GetWorldVector(b2Vec2(7, 0)), twin->GetWorldPoint(b2Vec2(0, 5)), true);
    game.Call("physics_apply_torque", {9}, crate);
    twin->ApplyTorque(9, true);
    game.Call("physics_apply_angular_impulse", {2}, crate);
    twin->ApplyAngularImpulse(2, true);
    game.Steps(1);
    // The time step is divided in double and then narrowed; another rounding could break the exact
    // comparisons below.
    reference.Step(static_cast<float>(1.0 / 60), 10, 10);
    EXPECT_EQ(body->GetPosition(), twin->GetPosition());
    EXPECT_EQ(body->GetAngle(), twin->GetAngle());
    EXPECT_EQ(body->GetLinearVelocity(), twin->GetLinearVelocity());
}

TEST_F(BodyScene, MassPropertiesReplaceTheBodysMassData) {
    // The centre is given in pixels, so 2 becomes 1. The inertia is about the body's origin, which
    // leaves 30 - 5 * 1 = 25 about the centre, while the read gives back 30.
    game.Call("physics_mass_properties", {5, 2, 0, 30}, crate);
    EXPECT_EQ(body->GetMass(), 5);
    EXPECT_EQ(body->GetLocalCenter(), b2Vec2(1, 0));
    EXPECT_FLOAT_EQ(body->GetInertia(), 30);
    EXPECT_FLOAT_EQ(game.Get(crate, "phy_inertia"), 30);
    // 40 pixels are 20 metres, and 30 - 5 * 400 is far below zero.
    game.Call("physics_mass_properties", {5, 40, 0, 30}, crate); // no positive inertia about the centre
    EXPECT_EQ(body->GetLocalCenter(), b2Vec2(1, 0)) << "refused, reported, nothing changed";
    EXPECT_EQ(game.ErrorCount(), 1);
}

TEST_F(BodyScene, TheOverlapTestFindsTheCallerAtItsOwnPlaceAndOthersWhereTheyAre) {
    EXPECT_EQ(game.Call("physics_test_overlap", {100, 40, 0, 0}, crate), 1) << "its own object: itself";
    EXPECT_EQ(game.Call("physics_test_overlap", {100, 40, 0, 1}, crate), 0);
    // The caller's shape is tried at the given place and angle. Turned by 45 degrees its corner
    // reaches x = 304, well past the wall's left side at 290.
    EXPECT_EQ(game.Call("physics_test_overlap", {290, 40, 45, 1}, crate), 1);
    // The last argument may be an instance id as well as an object index.
    EXPECT_EQ(game.Call("physics_test_overlap", {290, 40, 0, static_cast<double>(wall->id)}, crate), 1);
    // At x = 200 the shape clears both the crate's own place, 90 to 110, and the wall, 290 to 310.
    EXPECT_EQ(game.Call("physics_test_overlap", {200, 40, 0, -3}, crate), 0);
}

TEST(PhysicsRegistry, HoldsThe98BuiltinsInOrderWithTheirCountsAndFlags) {
    PhysicsGame game;
    ASSERT_TRUE(game.Load(GameDataBuilder().Header({}).Build()));
    int first = -1;
    // All positions below are offsets from this entry, so builtins registered ahead of the block
    // do not disturb the test.
    ASSERT_TRUE(Function_Find("physics_world_create", &first));
    const struct {
        int offset;
        const char* name;
        int count;
        bool flag;
    } spots[] = {
        {0, "physics_world_create", 1, true},         {4, "physics_world_draw_debug", 1, true},
        {6, "physics_fixture_create", 0, true},       {18, "physics_fixture_set_edge_shape", 5, true},
        {25, "physics_apply_force", 4, true},         {33, "physics_test_overlap", 4, true},
        {44, "physics_joint_prismatic_create", 13, true}, {49, "physics_joint_friction_create", 7, false},
        {56, "physics_particle_delete_region_circle", 3, false}, {62, "physics_particle_draw_ext", 9, true},
        {66, "physics_particle_group_begin", 12, true}, {67, "physics_particle_group_circle", 2, true},
        {76, "physics_particle_group_get_mass", 1, false}, {97, "physics_particle_set_gravity_scale", 1, false},
    };
    for (const auto& spot : spots) {
        const BuiltinFunction* entry = Function_Get(first + spot.offset);
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->name, spot.name);
        EXPECT_EQ(entry->argumentCount, spot.count) << spot.name;
        EXPECT_EQ(entry->flag, spot.flag) << spot.name;
    }
    int physics = 0;
    int zeroFlags = 0;
    for (int i = 0; i < Function_Count(); ++i)
        if (std::strncmp(Function_Get(i)->name, "physics_", 8) == 0) {
            ++physics;
            zeroFlags += Function_Get(i)->flag == 0;
            // No name with the prefix may stand 98 or more places after the first one.
            EXPECT_LT(i - first, 98) << Function_Get(i)->name;
        }
    EXPECT_EQ(physics, 98);
    EXPECT_EQ(zeroFlags, 28);
}
} // namespace
