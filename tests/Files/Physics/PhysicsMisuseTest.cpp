// Every physics builtin refused for want of a room, a world or a body, with its exact text and its
// default result; and every numeric argument NaN, infinite, 0 or negative, which may be refused but
// never ends the process, also through the steps that follow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Run/Run_Instances.h"
#include "support/BuiltinCall.h"
#include "support/PhysicsGame.h"

namespace {
using tarn::test::PhysicsBox;
using tarn::test::PhysicsCircle;
using tarn::test::PhysicsGame;

// The texts are compared whole, so a change of wording in a builtin has to be made here too. The
// one for pausing carries the builtin's name and serves for both a missing room and a missing
// world.
constexpr const char* kNoRoom = "No room is available to create a physics world for";
constexpr const char* kNoWorld = "The current room does not have a physics world representation";
constexpr const char* kNoBody = "The instance does not have an associated physics representation";
constexpr const char* kNoBind = "Cannot bind a fixture if no physics world exists for the current room";
constexpr const char* kNoPause = "physics_pause_enable() The current room does not have a physics world representation";

// Says what is taken away before the call: the current room, the room's world, or neither. With
// kBody the world stands and the calling instance has no body, or the fixture id is unknown.
enum class Missing { kRoom, kWorld, kBody };

struct MisuseCase {
    const char* name;
    std::vector<double> args;
    Missing missing;
    const char* text;
    // NaN can stand for "no result" because 0 and -1 are real defaults in the table.
    double result; // NaN: no result
};

class PhysicsMisuse : public ::testing::Test {
protected:
    PhysicsMisuse() {
        EXPECT_TRUE(game.Load(GameDataBuilder()
                                  .Header({})
                                  .Sprites({"s"})
                                  .Objects({ObjectDef{.name = "oPlain", .sprite = 0},
                                            PhysicsCircle("oBall", 8, 1, {}), PhysicsBox("oFloor", 100, 10, 0)})
                                  .Build()));
        // This instance calls the builtins under test. Its object has no physics, so it has no
        // body even when a world exists.
        plain = game.Spawn(0, 50, 50);
    }
    PhysicsGame game;
    CInstance* plain = nullptr;
};

TEST_F(PhysicsMisuse, EachBuiltinGivesItsTextAndItsDefault) {
    const double nan = std::nan("");
    // Made while the room has no world: creating a fixture needs none. The cases that pass this id
    // therefore fail for the world and not for an unknown fixture.
    const double fixture = game.Call("physics_fixture_create");
    const std::vector<MisuseCase> cases = {
        {"physics_world_create", {0.1}, Missing::kRoom, kNoRoom, nan},
        {"physics_world_gravity", {0, 1}, Missing::kRoom, kNoRoom, nan},
        {"physics_world_gravity", {0, 1}, Missing::kWorld, kNoWorld, nan},
        {"physics_world_update_speed", {30}, Missing::kRoom, kNoRoom, nan},
        {"physics_world_update_speed", {30}, Missing::kWorld, kNoWorld, nan},
        {"physics_world_update_iterations", {3}, Missing::kWorld, kNoWorld, nan},
        {"physics_pause_enable", {1}, Missing::kRoom, kNoPause, nan},
        {"physics_pause_enable", {1}, Missing::kWorld, kNoPause, nan},
        {"physics_world_draw_debug", {1}, Missing::kWorld, kNoWorld, nan},
        {"physics_draw_debug", {}, Missing::kRoom, kNoWorld, nan},
        {"physics_fixture_set_density", {-5, 1}, Missing::kBody, "The physics fixture does not exist", nan},
        {"physics_fixture_set_circle_shape", {fixture, 4}, Missing::kWorld, kNoWorld, nan},
        {"physics_fixture_set_box_shape", {fixture, 4, 4}, Missing::kWorld, kNoWorld, nan},
        {"physics_fixture_set_edge_shape", {fixture, 0, 0, 4, 4}, Missing::kWorld, kNoWorld, nan},
        {"physics_fixture_add_point", {fixture, 4, 4}, Missing::kWorld, kNoWorld, nan},
        {"physics_fixture_bind", {fixture, -1}, Missing::kWorld, kNoBind, -1},
        {"physics_fixture_bind_ext", {-5, -1, 0, 0}, Missing::kBody, "The physics fixture does not exist", -1},
        {"physics_remove_fixture", {-1, 0}, Missing::kWorld, kNoBind, -1},
        {"physics_get_friction", {0}, Missing::kBody, kNoBody, -1},
        {"physics_get_density", {0}, Missing::kBody, kNoBody, -1},
        {"physics_get_restitution", {0}, Missing::kBody, kNoBody, -1},
        {"physics_set_friction", {0, 1}, Missing::kBody, kNoBody, 0},
        {"physics_set_density", {0, 1}, Missing::kBody, kNoBody, 0},
        {"physics_set_restitution", {0, 1}, Missing::kBody, kNoBody, 0},
        {"physics_apply_force", {0, 0, 1, 1}, Missing::kBody, kNoBody, nan},
        {"physics_apply_impulse", {0, 0, 1, 1}, Missing::kBody, kNoBody, nan},
        {"physics_apply_local_force", {0, 0, 1, 1}, Missing::kBody, kNoBody, nan},
        {"physics_apply_local_impulse", {0, 0, 1, 1}, Missing::kBody, kNoBody, nan},
        {"physics_apply_torque", {1}, Missing::kBody, kNoBody, nan},
        {"physics_apply_angular_impulse", {1}, Missing::kBody, kNoBody, nan},
        {"physics_mass_properties", {1, 0, 0, 1}, Missing::kBody, kNoBody, nan},
        {"physics_test_overlap", {0, 0, 0, -1}, Missing::kBody, kNoBody, 0},
        {"physics_joint_distance_create", {-1, -1, 0, 0, 0, 0, 0}, Missing::kWorld, kNoWorld, -1},
        {"physics_joint_get_value", {1, 0}, Missing::kWorld, "A joint does not exist", nan},
        {"physics_joint_delete", {1}, Missing::kWorld, kNoWorld, nan},
        {"physics_particle_count", {}, Missing::kWorld,
         "physics_particle_count() The current room does not have a physics world representation", -1},
        {"physics_particle_draw", {0, 0, 0, 0}, Missing::kRoom,
         "physics_particles_draw() The current room does not have a physics world representation", nan},
        {"physics_particle_get_radius", {}, Missing::kWorld,
         "physics_particle_radius() The current room does not have a physics world representation", -1},
    };
    for (const MisuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a world, so nothing that the case before it made or changed
        // carries over.
        game.Room().physicsWorld.reset();
        if (c.missing != Missing::kWorld) game.MakeWorld();
        // Comes after the world is made: the room still owns one, but with no current room the
        // builtin can't reach it.
        if (c.missing == Missing::kRoom) SetCurrentRoom(nullptr);
        const int before = game.ErrorCount();
        std::vector<ScriptValue> args;
        for (const double a : c.args)
            args.push_back(MakeReal(a));
        const ScriptValue result = tarn::test::CallBuiltinNamed(c.name, args, plain);
        // Put back before the checks and the next case; otherwise each later case would run
        // without a room.
        SetCurrentRoom(&game.Room());
        // Exactly one report: a builtin that went on after its refusal could raise a second.
        EXPECT_EQ(game.ErrorCount(), before + 1);
        EXPECT_EQ(game.Errors().LastMessage(), c.text);
        // NaN is unequal to itself, so the marker has to be found with isnan and not by
        // comparison.
        if (std::isnan(c.result))
            EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
        else
            EXPECT_EQ(result.real, c.result);
    }
}

// Every argument of every physics builtin in turn takes each awkward value, the others ordinary
// ones, with bodies in the world; a few steps follow each call.
TEST_F(PhysicsMisuse, AwkwardNumbersNeverEndTheProcess) {
    game.MakeWorld();
    game.Spawn(2, 50, 100);
    const double awkward[] = {std::nan(""), INFINITY, -INFINITY, 0, -1, -1000};
    int first = -1;
    ASSERT_TRUE(Function_Find("physics_world_create", &first));
    // Relies on the physics builtins standing in one unbroken run of 98 entries that begins with
    // physics_world_create. Adding, removing or moving one means changing this number.
    for (int index = first; index < first + 98; ++index) {
        const BuiltinFunction& entry = *Function_Get(index);
        if (std::string(entry.name) == "physics_world_update_speed") continue; // steps per second
        // A builtin without arguments has no position to try and isn't called by this loop.
        for (int position = 0; position < entry.argumentCount; ++position)
            for (const double value : awkward) {
                SCOPED_TRACE(std::string(entry.name) + " argument " + std::to_string(position));
                // Ball and fixture are new for each value, because the call before may have
                // deleted, bound or spoiled its own.
                CInstance* ball = game.Spawn(1, 50, 20);
                const double fixture = game.Call("physics_fixture_create");
                game.Call("physics_fixture_set_circle_shape", {fixture, 5});
                game.Call("physics_fixture_set_density", {fixture, 1});
                std::vector<ScriptValue> args;
                // The first argument is the fixture's id unless it is the one under test, and the
                // others are 1. With three arguments and position 1, NaN gives the list fixture,
                // NaN, 1.
                for (int i = 0; i < entry.argumentCount; ++i)
                    args.push_back(MakeReal(i == position ? value : i == 0 ? fixture : 1));
                // The result is ignored: the builtin may refuse the value or take it, so long as
                // it returns.
                tarn::test::CallBuiltinNamed(entry.name, args, ball);
                // Binds after the call, so that an odd value the call stored in the fixture
                // reaches the library, and the steps then work with it.
                game.Call("physics_fixture_bind", {fixture, static_cast<double>(ball->id)}, ball);
                game.Steps(2);
                // Clears away this round's fixture and ball, so that bodies don't pile up over the
                // many rounds.
                game.Call("physics_fixture_delete", {fixture});
                game.Events().World().Delete(ball);
                // The call may have changed the scale or paused the world. Left so, the later
                // rounds would run at an odd scale, or their steps would do nothing.
                game.World().scale = 0.1f;
                game.World().paused = false;
            }
    }
    // A last longer run over whatever the calls left in the world, such as joints or changed
    // settings.
    game.Steps(30);
    // Getting here is the check itself, as an assertion in the library would have ended the
    // process before.
    SUCCEED() << "nothing aborted";
}
} // namespace
