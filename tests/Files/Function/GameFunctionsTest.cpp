/*
 * Calls the game builtins by name through the function registry and checks their results and their
 * effect on a small world of three instances. The fixture fills the registry and places the
 * instances, then its helpers look up a builtin, pass pointers to the arguments and check the kind
 * of the result. Each test runs twice, with the world built with its flag off and on, and must
 * give the same answers both times. Registry, runner header and run state are shared by the
 * process, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "Files/Base/Random.h"
#include "Files/Code/Code_Error.h"
#include "Files/Collision/Collision_Query.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Motion.h"
#include "Files/Path/Path_Class.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Game.h"
#include "support/ErrorCapture.h"
#include "support/GeometryWorld.h"

namespace {
using tarn::test::ErrorCapture;
using tarn::test::GeometryWorld;

// The game group in a registry of its own; builtins called by name as compiled code calls them.
class GameFunctions : public ::testing::TestWithParam<bool> {
protected:
    // Judging by the queries below, a box here is 16 pixels wide and high and its last pixel
    // counts: self covers x 0 to 15, wall 32 to 47 and child 64 to 79, each with y 0 to 15. Object
    // 1 has object 0 as its parent, so a query for object 0 can also answer child. The expected
    // numbers throughout the tests follow from this layout.
    GameFunctions() : world(GetParam()) {
        Function_Free();
        InitGameFunctions();
        sprite = world.AddSprite();
        world.AddObject(0, sprite, true);
        world.AddObject(1, sprite, false, 0);
        world.AddObject(2, sprite);
        wall = world.Place(0, 32, 0);
        child = world.Place(1, 64, 0);
        self = world.Place(2, 0, 0);
    }
    ~GameFunctions() override { Function_Free(); }

    // The values are taken by copy and stay put while the pointers to them are collected, so each
    // pointer is valid for the whole call. The result starts as undefined, which is how Do can
    // tell that a builtin set none.
    ScriptValue Call(const char* name, std::vector<ScriptValue> values, CInstance* other = nullptr) {
        int id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        std::vector<ScriptValue*> pointers;
        for (ScriptValue& value : values)
            pointers.push_back(&value);
        ScriptValue result = MakeUndefined();
        CallBuiltin(self, other, result, static_cast<int>(values.size()), id, pointers.data());
        return result;
    }
    ScriptValue CallReals(const char* name, std::initializer_list<double> arguments, CInstance* other) {
        std::vector<ScriptValue> values;
        for (double a : arguments)
            values.push_back(MakeReal(a));
        return Call(name, values, other);
    }
    // A builtin with a real result.
    double Real(const char* name, std::initializer_list<double> arguments, CInstance* other = nullptr) {
        // The kind is checked before the number is read, so a builtin that answers a bool or
        // nothing fails here and not in a later comparison.
        const ScriptValue result = CallReals(name, arguments, other);
        EXPECT_EQ(result.Kind(), VALUE_REAL) << name;
        return result.real;
    }
    // A builtin without one.
    void Do(const char* name, std::initializer_list<double> arguments) {
        EXPECT_EQ(CallReals(name, arguments, nullptr).Kind(), VALUE_UNDEFINED) << name;
    }

    // The three pointers below refer to instances placed in this world, so they are of use just as
    // long as it lives. The destructor's body empties the registry before the world goes.
    GeometryWorld world;
    int sprite;
    CInstance* wall;
    CInstance* child;
    CInstance* self;
};

// An id is a position in the registry, so the differences between ids pin down the order of
// registration. For example, room_next at room_goto plus 4 leaves room for exactly three entries
// between them. Adding, removing or moving a builtin in the group shifts these numbers.
TEST_P(GameFunctions, TheGroupRegistersInItsOrder) {
    EXPECT_EQ(Function_Count(), 95);
    EXPECT_STREQ(Function_Get(0)->name, "move_random");
    EXPECT_STREQ(Function_Get(Function_Count() - 1)->name, "rectangle_in_circle");
    int bounce, bounceSolid, special, linearPath, linearStep, geometry;
    ASSERT_TRUE(Function_Find("move_bounce", &bounce));
    ASSERT_TRUE(Function_Find("move_bounce_solid", &bounceSolid));
    EXPECT_EQ(bounceSolid, bounce + 1);
    // Both names share one function, so a call has to be told apart by something other than the
    // function pointer.
    EXPECT_EQ(Function_Get(bounce)->function, Function_Get(bounceSolid)->function);
    ASSERT_TRUE(Function_Find("instance_deactivate_region_special", &special));
    EXPECT_EQ(Function_Get(special)->argumentCount, 8);
    ASSERT_TRUE(Function_Find("mp_linear_path", &linearPath));
    ASSERT_TRUE(Function_Find("mp_linear_step", &linearStep));
    EXPECT_EQ(Function_Get(linearPath)->flag, 1);
    EXPECT_EQ(Function_Get(linearStep)->flag, 0);
    int place, create, createDepth, meeting, idGet, deactivateAll, roomGoto, roomNext, restart, gameEnd;
    ASSERT_TRUE(Function_Find("instance_place", &place));
    ASSERT_TRUE(Function_Find("instance_create", &create));
    ASSERT_TRUE(Function_Find("instance_create_depth", &createDepth));
    ASSERT_TRUE(Function_Find("position_meeting", &meeting));
    ASSERT_TRUE(Function_Find("instance_id_get", &idGet));
    ASSERT_TRUE(Function_Find("instance_deactivate_all", &deactivateAll));
    EXPECT_EQ(create, place + 1);
    EXPECT_EQ(createDepth, create + 1);
    EXPECT_EQ(idGet, meeting + 3);
    EXPECT_EQ(deactivateAll, idGet + 1);
    int destroy;
    ASSERT_TRUE(Function_Find("instance_destroy", &destroy));
    // A count of -1 stands for a variable number of arguments.
    EXPECT_EQ(Function_Get(destroy)->argumentCount, -1);
    ASSERT_TRUE(Function_Find("room_goto", &roomGoto));
    ASSERT_TRUE(Function_Find("room_next", &roomNext));
    ASSERT_TRUE(Function_Find("room_restart", &restart));
    ASSERT_TRUE(Function_Find("game_end", &gameEnd));
    EXPECT_EQ(roomNext, roomGoto + 4);
    EXPECT_EQ(restart, roomNext + 1);
    EXPECT_EQ(gameEnd, restart + 1);
    int gameRestart, load, loadBuffer;
    ASSERT_TRUE(Function_Find("game_restart", &gameRestart));
    ASSERT_TRUE(Function_Find("game_load", &load));
    ASSERT_TRUE(Function_Find("game_load_buffer", &loadBuffer));
    EXPECT_EQ(load, gameRestart + 1);
    EXPECT_EQ(loadBuffer, load + 3);
    ASSERT_TRUE(Function_Find("point_in_triangle", &geometry));
    EXPECT_EQ(Function_Get(geometry)->argumentCount, 8);
    EXPECT_EQ(Function_Get(geometry)->flag, 1);
}

TEST_P(GameFunctions, EveryShapeQueryMeetsUpToTheLastPixel) {
    struct Row {
        const char* name;
        std::initializer_list<double> arguments;
        double expected;
    };
    // Queries answer an instance id or the noone value, while the place and position tests answer
    // 1 or 0; doubles hold both, so one table serves them.
    const double all = kTargetAll, wallId = wall->id, noone = kTargetNoone;
    // The rows sit on either side of an edge. The point 47.5 still meets the wall and 48 does not.
    // A circle at x 56 with radius 7.9 reaches 48.1 to 63.9, inside the gap between wall and
    // child; radius 8.4 reaches 47.6 and meets the wall. Moving self to x 16 makes its box 16 to
    // 31 and leaves it free, and x 17 touches column 32. A last argument of 1 in the collision
    // queries leaves self out, so the point 5, 5 answers noone with it and self without it.
    for (const Row& row : std::initializer_list<Row>{
             {"collision_point", {47, 15, all, 0, 0}, wallId},
             {"collision_point", {47.5, 15.5, all, 0, 0}, wallId},
             {"collision_point", {48, 15, all, 0, 0}, noone},
             {"collision_point", {47, 16, all, 0, 0}, noone},
             {"collision_rectangle", {47, 15, 60, 60, all, 0, 0}, wallId},
             {"collision_rectangle", {48, 0, 63, 15, all, 0, 0}, noone},
             {"collision_rectangle", {60, 30, 20, 16, all, 0, 0}, noone},
             {"collision_circle", {56, 8, 7.9, 0, 0, 0}, noone},
             {"collision_circle", {56, 8, 8.4, 0, 0, 0}, wallId},
             {"collision_ellipse", {16, 0, 31.4, 15, all, 0, 1}, noone},
             {"collision_ellipse", {16, 0, 32, 15, all, 0, 1}, wallId},
             {"collision_line", {20, 8, 31.9, 8, all, 0, 1}, noone},
             {"collision_line", {20, 8, 32, 8, all, 0, 1}, wallId},
             {"collision_line", {48, -5, 48, 40, all, 0, 0}, noone},
             {"collision_point", {5, 5, all, 0, 1}, noone},
             {"collision_point", {5, 5, all, 0, 0}, double(self->id)},
             {"instance_position", {70, 5, 0}, double(child->id)},
             {"instance_place", {17, 0, all}, wallId},
             {"instance_place", {16, 0, all}, noone},
             {"instance_nearest", {0, 0, 0}, wallId},
             {"instance_furthest", {0, 0, all}, double(child->id)},
             {"place_free", {16, 0}, 1},
             {"place_free", {17, 0}, 0},
             {"place_empty", {50, 0}, 0},
             {"place_meeting", {50, 0, 1}, 1},
             {"place_meeting", {50, 0, noone}, 0},
             {"place_meeting", {0, 0, kTargetSelf}, 0},
             {"position_empty", {100, 100}, 1},
             {"position_empty", {33, 1}, 0},
         }) {
        EXPECT_EQ(Real(row.name, row.arguments), row.expected) << row.name << " " << row.arguments.begin()[0];
    }
    // Here wall is passed as the other instance. Self moved to x 40 covers 40 to 55 and overlaps
    // the wall's 32 to 47.
    EXPECT_EQ(Real("place_meeting", {40, 0, kTargetOther}, wall), 1) << "-2 names other";
}

TEST_P(GameFunctions, PositionMeetingAnswersABoolForEveryTarget) {
    for (const auto& [x, target, expected] : {std::tuple{33.0, kTargetAll, true},
                                              {20.0, kTargetAll, false},
                                              {70.0, 0, true},
                                              {3.0, kTargetSelf, true},
                                              {70.0, 99, false}}) {
        // Goes through Call and not Real, because this builtin answers a bool, which Real would
        // reject. Target 0 at x 70 finds child through its parent object, and target 99 names no
        // object and gives false.
        const ScriptValue met = Call("position_meeting", {MakeReal(x), MakeReal(3), MakeReal(target)});
        EXPECT_EQ(met.Kind(), VALUE_BOOL);
        EXPECT_EQ(met.real, expected ? 1 : 0) << x << " " << target;
    }
}

TEST_P(GameFunctions, FindExistsAndNumberSkipWhatIsNotLive) {
    // A second instance of object 1 makes three that count as object 0, found in the order wall,
    // child, third.
    CInstance* third = world.Place(1, 200, 0);
    EXPECT_EQ(Real("instance_find", {0, 0}), wall->id);
    EXPECT_EQ(Real("instance_find", {0, 2}), third->id);
    EXPECT_EQ(Real("instance_find", {0, 5}), kTargetNoone);
    // A marked instance is passed over at once: index 0 moves on to child, the number drops from 3
    // to 2, and even asking by its id says it does not exist.
    wall->marked = true;
    EXPECT_EQ(Real("instance_find", {0, 0}), child->id);
    EXPECT_EQ(Real("instance_number", {0}), 2);
    EXPECT_EQ(Real("instance_exists", {double(wall->id)}), 0);
    EXPECT_EQ(Real("instance_exists", {1}), 1);
    EXPECT_EQ(Real("instance_number", {kTargetSelf}), 1);
    self->deactivated = true;
    EXPECT_EQ(Real("instance_number", {kTargetSelf}), 0);
    EXPECT_FALSE(Instance_Exists(self, nullptr, kTargetSelf));
    // Self is deactivated by now, but the target is other, which is child and still live, so the
    // count is 1.
    EXPECT_EQ(Instance_Number(self, child, kTargetOther), 1);

    // With this flag on, instance_find answers an object value that refers to the instance and not
    // its id. The flag is cleared right after the call, since the header is shared and the other
    // tests expect ids.
    Runner_Game().header.scriptObjects = true;
    const ScriptValue found = Call("instance_find", {MakeReal(1), MakeReal(0)});
    Runner_Game().header.scriptObjects = false;
    EXPECT_EQ(found.Kind(), VALUE_OBJECT);
    EXPECT_EQ(found.obj, child);
}

TEST_P(GameFunctions, DistancesBetweenBoxes) {
    EXPECT_EQ(Real("distance_to_point", {5, 5}), 0);
    // The nearest pixel of self is 15, 15, so the offsets are 3 and 4 and the distance is 5.
    EXPECT_EQ(Real("distance_to_point", {18, 19}), 5);
    // The wall starts at 32 and self ends at 15, which gives 17; child would be 49 away.
    EXPECT_EQ(Real("distance_to_object", {0}), 17) << "nearest of the wall and its child";
    // Self now covers 16 to 31. Distances run from pixel to pixel, so boxes side by side are 1
    // apart and not 0. With no other instance to measure against, the answer is 1000000.
    self->SetPosition(16, 0);
    EXPECT_EQ(Real("distance_to_object", {double(wall->id)}), 1) << "side by side";
    EXPECT_EQ(Real("distance_to_object", {2}), 1000000) << "only itself";
    EXPECT_EQ(Real("distance_to_object", {99}), 1000000);
}

TEST_P(GameFunctions, MotionAndPaths) {
    Do("motion_set", {90, 2});
    // Directions run anticlockwise while y grows downwards, so 90 degrees is up and gives a
    // negative vspeed. In the same way, a target straight below self gives direction 270.
    EXPECT_EQ(self->vspeed, -2);
    Do("motion_add", {0, 3});
    EXPECT_EQ(self->hspeed, 3);
    Do("move_towards_point", {0, 10, 5});
    EXPECT_EQ(self->direction, 270);
    EXPECT_EQ(self->speed, 5);
    const int path = world.AddPath({{0, 0}, {100, 0}});
    Do("path_start", {static_cast<double>(path), 4, 0, 1});
    EXPECT_EQ(self->pathIndex, path);
    Do("path_end", {});
    EXPECT_EQ(self->pathIndex, -1);
}

TEST_P(GameFunctions, SnapWrapAndContact) {
    // An offset of 0.0005 from the grid still counts as snapped and 0.002 does not, so the
    // tolerance lies between the two.
    self->SetPosition(32.0005f, 48);
    EXPECT_EQ(Real("place_snapped", {16, 16}), 1);
    self->SetPosition(32.002f, 48);
    EXPECT_EQ(Real("place_snapped", {16, 16}), 0);
    Do("move_snap", {16, 16});
    EXPECT_EQ(self->x, 32);

    // With a width of 300 and no margin, an instance past one side comes back by the room's width:
    // -1 becomes 299 and 301 becomes 1.
    world.Room().width = 300;
    self->SetPosition(-1, 100);
    Do("move_wrap", {1, 0, 0});
    EXPECT_EQ(self->x, 299);
    self->SetPosition(301, 100);
    Do("move_wrap", {1, 0, 0});
    EXPECT_EQ(self->x, 1);

    self->SetPosition(0, 0);
    // The distance of 0 does not hold the move back: self travels 16 pixels until its box, 16 to
    // 31, stands beside the wall. Starting at 20 it overlaps the wall, and moving out at 180
    // degrees ends at the same 16.
    Do("move_contact_solid", {0, 0});
    EXPECT_EQ(self->x, 16) << "up against the wall";
    self->SetPosition(20, 0);
    Do("move_outside_solid", {180, 0});
    EXPECT_EQ(self->x, 16);
    self->SetPosition(0, 0);
    Do("move_contact_all", {0, 10});
    EXPECT_EQ(self->x, 10) << "at most the distance given";
}

TEST_P(GameFunctions, BouncesReverseTheBlockedSpeeds) {
    self->SetPosition(10, 0);
    self->xPrevious = 10;
    self->SetHSpeed(8);
    self->SetVSpeed(4);
    // The next step sideways would put self at 18 to 33, into the wall, so hspeed turns round. The
    // step down to y 4 stays clear, so vspeed is kept.
    Do("move_bounce_solid", {0});
    EXPECT_EQ(self->hspeed, -8);
    EXPECT_EQ(self->vspeed, 4);
    self->SetPosition(40, 20); // the wall's bottom row is 15
    self->SetHSpeed(0.5f);
    self->SetVSpeed(-10);
    // Moving up by 10 would cover rows 10 to 25 and hit the wall, whereas moving 0.5 sideways at y
    // 20 stays below it. So just the vertical speed is reversed.
    Do("move_bounce_all", {0});
    EXPECT_EQ(self->hspeed, 0.5f);
    EXPECT_EQ(self->vspeed, 10);
}

TEST_P(GameFunctions, MoveRandomFindsAFreePlaceAndKeepsAnEmptyRange) {
    world.Room().width = 200;
    world.Room().height = 100;
    // The place is random, so the checks test what must hold for any result: the box lies within
    // the room's width, x is a multiple of 8 and the place is free.
    Do("move_random", {8, 8});
    EXPECT_GE(self->x, 0);
    EXPECT_LE(self->x + 16, 200);
    EXPECT_EQ(static_cast<int>(self->x) % 8, 0);
    EXPECT_TRUE(Command_PlaceFree(self, self->x, self->y));

    world.Room().width = 15; // narrower than the sprite: no place keeps the box inside
    self->SetPosition(3, 3);
    // The same seed gives the same sequence. The first number after the call can match the first
    // number after a fresh seed when move_random has taken none in between.
    Random_Seed(5);
    Do("move_random", {0, 0});
    EXPECT_EQ(self->x, 3);
    EXPECT_EQ(self->y, 3);
    const uint32_t next = Random_Next();
    Random_Seed(5);
    EXPECT_EQ(Random_Next(), next) << "no number was drawn";
}

TEST_P(GameFunctions, GeometryTests) {
    struct Row {
        const char* name;
        std::initializer_list<double> arguments;
        double expected;
    };
    // Points on a rectangle's edge or at distance exactly 5 from a circle of radius 5 are inside.
    // Corners given in reverse are not swapped, so that row gives 0. The triangle's corner 0, 0
    // counts, its long side at 5, 5 does not, and a triangle with no area holds nothing. The
    // rectangle tests answer 0 for apart, 1 for wholly inside and 2 for a partial overlap, even
    // when two bars cross with no corner in each other. A circle of radius 8 holds the corners
    // 7.07 away; radius 5 does not.
    for (const Row& row : std::initializer_list<Row>{
             {"point_in_rectangle", {5, 5, 0, 0, 10, 10}, 1},
             {"point_in_rectangle", {10, 10, 0, 0, 10, 10}, 1},
             {"point_in_rectangle", {5, 5, 10, 0, 0, 10}, 0},
             {"point_in_triangle", {1, 1, 0, 0, 10, 0, 0, 10}, 1},
             {"point_in_triangle", {0, 0, 0, 0, 10, 0, 0, 10}, 1},
             {"point_in_triangle", {5, 5, 0, 0, 10, 0, 0, 10}, 0},
             {"point_in_triangle", {1, 1, 0, 0, 10, 10, 20, 20}, 0},
             {"point_in_circle", {3, 4, 0, 0, 5}, 1},
             {"point_in_circle", {3, 4.1, 0, 0, 5}, 0},
             {"rectangle_in_rectangle", {0, 0, 10, 10, 0, 0, 10, 10}, 1},
             {"rectangle_in_rectangle", {-10, 4, 20, 6, 4, -10, 6, 20}, 2},
             {"rectangle_in_rectangle", {10, 0, 20, 10, 0, 0, 10, 10}, 2},
             {"rectangle_in_rectangle", {11, 0, 20, 10, 0, 0, 10, 10}, 0},
             {"rectangle_in_triangle", {1, 1, 2, 2, 0, 0, 10, 0, 0, 10}, 1},
             {"rectangle_in_triangle", {1, 1, 8, 8, 0, 0, 10, 0, 0, 10}, 2},
             {"rectangle_in_triangle", {-5, -5, -1, -1, 0, 0, 10, 0, 0, 10}, 0},
             {"rectangle_in_circle", {0, 0, 10, 10, 5, 5, 8}, 1},
             {"rectangle_in_circle", {0, 0, 10, 10, 5, 5, 5}, 2},
             {"rectangle_in_circle", {0, 0, 10, 10, 20, 5, 9}, 0},
             {"transition_exists", {3}, -1},
             {"transition_define", {3, 4}, -1},
             {"room_previous", {0}, -1},
             {"room_next", {-5}, -1},
         }) {
        EXPECT_EQ(Real(row.name, row.arguments), row.expected) << row.name << " " << row.arguments.begin()[0];
    }
}

TEST_P(GameFunctions, ActivationByRegionKeepsSelfWithNotMe) {
    // The region spans x 0 to 40, so it cuts the wall at 32 to 47 and misses child at 64. The last
    // argument asks to keep self, which lies inside.
    Do("instance_deactivate_region", {0, 0, 40, 100, 1, 1});
    EXPECT_FALSE(self->deactivated);
    EXPECT_TRUE(wall->deactivated) << "touching the region counts as inside";
    EXPECT_FALSE(child->deactivated);
    // The list records changes and not distinct instances: one entry for wall and two for self.
    EXPECT_EQ(Run_ActivationChangedList().Count(), 3) << "self was deactivated, then activated again";
    // This region, x 60 to 70, reaches child but not the wall, so the wall stays deactivated until
    // it is activated by object.
    Do("instance_activate_region", {60, 0, 10, 10, 1});
    EXPECT_TRUE(wall->deactivated);
    Do("instance_activate_object", {0});
    EXPECT_FALSE(wall->deactivated);
    Do("instance_deactivate_object", {0});
    EXPECT_TRUE(wall->deactivated);
    EXPECT_TRUE(child->deactivated) << "descendants too";
    Do("instance_activate_all", {});
    EXPECT_FALSE(child->deactivated);
    Do("instance_deactivate_all", {1});
    EXPECT_TRUE(wall->deactivated);
    EXPECT_FALSE(self->deactivated);
}

TEST_P(GameFunctions, ActivationSpecialListsKeepAndAlways) {
    ScriptValue keep = MakeUndefined();
    Array_SetValue(keep, MakeReal(1), 0); // child's object
    ScriptValue always = MakeUndefined();
    Array_SetValue(always, MakeReal(self->id), 0);
    const ScriptValue none = MakeReal(0);
    // The fifth argument, 0, picks what lies outside the region, and a tiny region far away puts
    // all three instances there. The keep list names object 1 and so spares child.
    Call("instance_deactivate_region_special",
         {MakeReal(1000), MakeReal(1000), MakeReal(1), MakeReal(1), MakeReal(0), MakeReal(0), keep, always});
    EXPECT_TRUE(self->deactivated) << "always";
    EXPECT_FALSE(child->deactivated) << "kept";
    EXPECT_TRUE(wall->deactivated) << "outside the region";
    ClearValue(keep);
    ClearValue(always);
    Do("instance_activate_all", {});
    // Now the region covers x 0 to 40: the wall touches it and stays, child at 64 is outside. The
    // plain 0 in the keep place is not read as object 0, or child, a descendant of it, would have
    // been kept.
    Call("instance_deactivate_region_special",
         {MakeReal(0), MakeReal(0), MakeReal(40), MakeReal(40), MakeReal(0), MakeReal(0), none, none});
    EXPECT_TRUE(child->deactivated) << "a non-array keeps nothing";
    EXPECT_FALSE(wall->deactivated);
}

TEST_P(GameFunctions, PlanningBuiltins) {
    ErrorCapture errors;
    const int path = world.AddPath({});
    EXPECT_EQ(Real("mp_linear_step", {4, 0, 4, 0}), 1);
    EXPECT_EQ(self->x, 4);
    // Runs after the step above, because the path starts from where self stands, at x 4. Steps of
    // 2 towards 10 give the points 4, 6, 8 and 10.
    EXPECT_EQ(Real("mp_linear_path", {static_cast<double>(path), 10, 0, 2, 0}), 1);
    EXPECT_EQ(world.Path(path)->GetNumber(), 4) << "4, 6, 8 and the goal";
    const ScriptValue missing = Call(
        "mp_potential_path", {MakeReal(99), MakeReal(1), MakeReal(1), MakeReal(1), MakeReal(2), MakeReal(0)});
    EXPECT_EQ(missing.Kind(), VALUE_UNDEFINED);
    EXPECT_NE(errors.LastReport().find("Trying to assign to a non-existing path."), std::string::npos);

    // Four by four cells of 16 pixels cover 0 to 63. The wall fills column 2 of row 0, which reads
    // -1, and child at 64 lies beyond the grid.
    const double grid = Real("mp_grid_create", {0, 0, 4, 4, 16, 16});
    EXPECT_EQ(grid, 0);
    Do("mp_grid_add_instances", {grid, 0, 0});
    EXPECT_EQ(Real("mp_grid_get_cell", {grid, 2, 0}), -1);
    EXPECT_EQ(Real("mp_grid_get_cell", {grid, 2, 1}), 0);
    // Row 0 is blocked at column 2, so the path from column 0 to column 3 has to go round through
    // the rows below. Filling the whole of row 1 closes that way and the answer becomes 0.
    EXPECT_EQ(Real("mp_grid_path", {grid, static_cast<double>(path), 8, 8, 56, 8, 1}), 1);
    Do("mp_grid_add_rectangle", {grid, 0, 16, 63, 31});
    EXPECT_EQ(Real("mp_grid_path", {grid, static_cast<double>(path), 8, 8, 56, 8, 1}), 0);
    Do("mp_grid_destroy", {grid});
    // Asking a destroyed grid answers -1, the same number as a blocked cell.
    EXPECT_EQ(Real("mp_grid_get_cell", {grid, 0, 0}), -1);
    EXPECT_EQ(Real("mp_grid_create", {0, 0, 4, 4, 0, 16}), -1);
    // This would be 2 to the power 32 cells, more than a 32-bit count can hold; like a cell width
    // of 0, it is refused with -1.
    EXPECT_EQ(Real("mp_grid_create", {0, 0, 65536, 65536, 1, 1}), -1);
    Do("mp_potential_settings", {0, -5, 0.5, 0});
}

TEST_P(GameFunctions, TheGameEndsOrRestartsAtTheEndOfTheFrame) {
    Run_State().pendingRoom = kPendingNone;
    // The builtins just note a request in the run state, and a later request replaces an earlier
    // one. The field is reset at the end so that no request is left for another test.
    Do("game_restart", {});
    EXPECT_EQ(Run_State().pendingRoom, kPendingRestart);
    Do("game_end", {});
    EXPECT_EQ(Run_State().pendingRoom, kPendingEndGame);
    Run_State().pendingRoom = kPendingNone;
}

// Bool supplies false and true, named Lists and Index in the test names.
INSTANTIATE_TEST_SUITE_P(IndexOnOff, GameFunctions, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Index" : "Lists";
                         });
} // namespace
