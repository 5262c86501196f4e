// A physics room played by the whole runner in-process: balls fall onto a floor and rest there,
// every touching pair raises one collision event a step, the contact variables answer inside the
// events only, and the simulation is bit for bit what the library alone computes for the same
// scene. Rooms that end, are kept, restart or lose their instances leave nothing behind.
#include <SDL2/SDL.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Physics/PhysicsObject_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Main.h"
#include "Win32/WinMain.h"
#include "support/BuiltinCall.h"
#include "support/CompiledCodeTable.h"
#include "support/InProcessRunner.h"

namespace {
// 300 frames at 60 steps a second are 5 seconds, long enough for the balls to bounce and come to
// rest.
constexpr int kFrames = 300;
// Metres per pixel: the radius of 8 pixels is 0.8 in the library's units.
constexpr float kScale = 0.1f;
constexpr float kRadius = 8;
constexpr int kBalls = 4;
// Neighbouring balls start at least 40 pixels apart, more than the 16 of a diameter, and all lie
// above the floor, which spans x 20 to 620.
const float kBallX[kBalls] = {100, 140, 300, 420};
const float kBallY[kBalls] = {100, 70, 120, 90};
// The floor's centre, not its surface. The box reaches 10 pixels up, so its top is at 150 and a
// resting ball's centre is at 142.
constexpr float kFloorY = 160;

// x, y and imageAngle come from the instance in pixels and degrees; the position and both angles
// from the body come in metres and radians.
struct BallState {
    float x, y, angle, imageAngle;
    b2Vec2 position;
    float bodyAngle;
};

struct Seen {
    int step = 0;
    // The pair is ordered, so one contact counts once for the ball's event and once, under the
    // swapped key, for the floor's.
    std::map<int, std::map<std::pair<int, int>, int>> eventsByStep; // (self, other) -> count
    int eventsWithPoints = 0;
    int eventsWithoutPoints = 0;
    // Starts at -1 so that a value that was not recorded cannot pass for the expected 0.
    double pointsOutside = -1;
    std::vector<BallState> last;
} g_seen;

double Variable(CInstance* self, const char* name, int index = kNoIndex) {
    ScriptValue out = MakeUndefined();
    // A failed read gives NaN, which fails both the "> 0" and the isfinite tests in Hit, so it
    // counts as an event without points.
    if (!Variable_GetValue(self, Variable_BuiltIn_Find(name), index, &out)) return std::nan("");
    return out.real;
}

void CloseWindow() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// The start of every step: after kFrames steps the balls are recorded and the window closes.
void WatchFrame() {
    CRoom* room = Run_CurrentRoom();
    if (!room) return;
    // The test comes before the increment, so it is met when kFrames whole frames have been
    // played, the same number the library scene is stepped through.
    if (g_seen.step == kFrames) {
        // The results are compared with the library's balls by index, so this relies on the balls
        // being visited in the order the room lists them.
        room->active.ForEach([](CInstance* instance) {
            if (instance->objectIndex != 1) return;
            const b2Body* body = instance->physicsBody->body;
            g_seen.last.push_back({instance->x, instance->y, body->GetAngle(), instance->imageAngle,
                                   body->GetPosition(), body->GetAngle()});
            // Read here, outside any collision event, where the test expects 0.
            g_seen.pointsOutside = Variable(instance, "phy_collision_points");
        });
        CloseWindow();
    }
    ++g_seen.step;
}

// The collision event of either object: counted by pair, its points read.
void Hit(CInstance* self, CInstance* other, ScriptValue&, int, ScriptValue**) {
    // WatchFrame has already advanced the step for this frame, so the first frame's events are
    // filed under 1.
    ++g_seen.eventsByStep[g_seen.step][{self->id, other->id}];
    const double points = Variable(self, "phy_collision_points");
    // The count is tested first, so the variables at index 0 are read only when there is a point.
    const bool read = points > 0 && std::isfinite(Variable(self, "phy_collision_x", 0)) &&
                      std::isfinite(Variable(self, "phy_collision_y", 0)) &&
                      std::isfinite(Variable(self, "phy_col_normal_x", 0)) &&
                      std::isfinite(Variable(self, "phy_col_normal_y", 0));
    ++(read ? g_seen.eventsWithPoints : g_seen.eventsWithoutPoints);
}

// The corners are offsets from the instance's position, making a box of 600 x 20 pixels centred on
// it. The friction of 0.2 matches the default that the library scene leaves in place.
ObjectDef Floor(int hit) {
    return ObjectDef{.name = "oFloor", .sprite = 0, .physics = 1, .shape = 1, .density = 0, .restitution = 0,
                     .linearDamping = 0, .angularDamping = 0,
                     .shapePoints = {{-300, -10, 0}, {300, -10, 0}, {300, 10, 0}, {-300, 10, 0}},
                     .friction = 0.2f, .events = {{4, 1, hit}}};
}

// The second shape point carries the radius in its x. The values here must agree with those in
// LibraryScene, or the exact comparison fails.
ObjectDef Ball(int hit) {
    return ObjectDef{.name = "oBall", .sprite = 0, .physics = 1, .shape = 0, .density = 1, .restitution = 0.5f,
                     .linearDamping = 0, .angularDamping = 0, .shapePoints = {{0, 0, 0}, {kRadius, 0, 0}},
                     .friction = 0.2f, .events = {{4, 0, hit}, {4, 1, hit}}};
}

// The same scene on the library alone: the floor, then the balls, in the order the room makes them.
std::vector<b2Body*> LibraryScene(b2World& world) {
    // A body definition is static by default, so the floor needs no type.
    b2BodyDef floorDefinition;
    floorDefinition.position.Set(320 * kScale, kFloorY * kScale);
    b2PolygonShape box;
    const b2Vec2 corners[] = {{-300 * kScale, -10 * kScale}, {300 * kScale, -10 * kScale},
                              {300 * kScale, 10 * kScale}, {-300 * kScale, 10 * kScale}};
    box.Set(corners, 4);
    // This overload takes the library's defaults for the rest: friction 0.2 and restitution 0, as
    // in Floor.
    world.CreateBody(&floorDefinition)->CreateFixture(&box, 0);
    std::vector<b2Body*> balls;
    for (int i = 0; i < kBalls; ++i) {
        // Damping is left at the library's default of 0, which Ball spells out.
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position.Set(kBallX[i] * kScale, kBallY[i] * kScale);
        b2Body* body = world.CreateBody(&definition);
        b2CircleShape circle;
        circle.m_radius = kRadius * kScale;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1;
        fixture.restitution = 0.5f;
        body->CreateFixture(&fixture);
        balls.push_back(body);
    }
    // The world owns the bodies, so these pointers are valid only as long as it lives.
    return balls;
}

class PhysicsRoomRun : public ::testing::Test {
protected:
    PhysicsRoomRun() {
        g_seen = Seen{};
        // The hook must be in place before WinMain starts the loop. A test may replace it in its
        // body, as the lifecycle test does.
        Step_Services().updateInput = WatchFrame;
    }

    tarn::test::InProcessRunner runner_;
    tarn::test::CompiledCodeTable code_;
};

TEST_F(PhysicsRoomRun, BallsFallOntoTheFloorAsTheLibraryAloneMovesThem) {
    const int hit = code_.Add("hit", Hit);
    const int create = code_.Add("create", [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        // 120 updates a second in a room of 60 steps a second gives the two steps of 1/120 s
        // repeated below.
        tarn::test::CallBuiltinReals("physics_world_update_speed", {120}); // two library steps a frame
    });
    // The floor goes first and the balls follow in array order, as in LibraryScene. The order of
    // creation can affect the solver's rounding, so the two must agree.
    std::vector<RoomInstanceDef> instances = {{.x = 320, .y = static_cast<int32_t>(kFloorY), .object = 0, .id = 100001}};
    for (int i = 0; i < kBalls; ++i)
        instances.push_back({.x = static_cast<int32_t>(kBallX[i]), .y = static_cast<int32_t>(kBallY[i]),
                             .object = 1, .id = 100002 + i});
    const std::vector<uint8_t> data = GameDataBuilder()
                                          .Header({.name = "PhysicsGame", .windowWidth = 64, .windowHeight = 48})
                                          .Sprites({"s"})
                                          .Objects({Floor(hit), Ball(hit)})
                                          .Rooms({RoomDef{.name = "rRoom", .speed = 60, .creationCode = create,
                                                          .instances = instances, .physics = 1,
                                                          .gravityX = 0, .gravityY = 10, .pixelToMetre = kScale}})
                                          .Build();
    const std::string game = runner_.folder.Write("game.win", std::string(data.begin(), data.end()));
    ASSERT_EQ(WinMain({"tarn-runner", "-game", game, "-inawindow"}), 0);

    ASSERT_EQ(g_seen.last.size(), static_cast<size_t>(kBalls));
    for (const BallState& ball : g_seen.last) {
        // 160 - 10 - 8 = 142, with a pixel of tolerance for the small overlap or gap the solver
        // leaves.
        EXPECT_NEAR(ball.y, kFloorY - 10 - kRadius, 1) << "resting on the floor";
        // Exact equality on purpose: the sign is reversed, radians become degrees, and the float
        // operations must be done in this order to give the same bits.
        EXPECT_EQ(ball.imageAngle, -ball.angle * 180.0f / 3.14159265f);
    }
    for (const auto& [step, pairs] : g_seen.eventsByStep)
        for (const auto& [pair, count] : pairs)
            EXPECT_EQ(count, 1) << "step " << step << ": " << pair.first << " with " << pair.second;
    EXPECT_GT(g_seen.eventsWithPoints, 0);
    EXPECT_EQ(g_seen.eventsWithoutPoints, 0);
    EXPECT_EQ(g_seen.pointsOutside, 0);

    b2World world(b2Vec2(0, 10));
    const std::vector<b2Body*> balls = LibraryScene(world);
    for (int frame = 0; frame < kFrames; ++frame) {
        // The step length is worked out in double and then rounded to float, and both iteration
        // counts are 10. A change to either could alter the last bits of the result.
        world.Step(static_cast<float>(1.0 / 120), 10, 10);
        world.Step(static_cast<float>(1.0 / 120), 10, 10);
    }
    for (int i = 0; i < kBalls; ++i) {
        SCOPED_TRACE(i);
        // Compared in metres straight from the bodies, without tolerance, so no conversion to
        // pixels can hide a difference.
        EXPECT_EQ(g_seen.last[i].position.x, balls[i]->GetPosition().x);
        EXPECT_EQ(g_seen.last[i].position.y, balls[i]->GetPosition().y);
        EXPECT_EQ(g_seen.last[i].bodyAngle, balls[i]->GetAngle());
    }
}
} // namespace

namespace {
// Where each check of the lifecycle run found the keeper's body.
struct Lifecycle {
    int step = 0;
    // Problems are collected while the game runs and compared with an empty list at the end, so a
    // failure shows each bad step.
    std::vector<std::string> problems;
    int restarts = 0;
    bool keeperInRoomOne = false;
    bool keeperBackInRoomZero = false;
} g_life;

CInstance* FirstOf(int object) {
    CInstance* found = nullptr;
    if (CRoom* room = Run_CurrentRoom())
        room->active.ForEach([&found, object](CInstance* instance) {
            // ForEach goes on after a match, so the test on found keeps the first one. Marked
            // instances are passed over; with no room or no match the result is null.
            if (!found && instance->objectIndex == object && !instance->marked) found = instance;
        });
    return found;
}

// Every body of the current room's world belongs to a live instance of the room that points back
// at it, and every instance's body is in that world.
void CheckRoom() {
    CRoom* room = Run_CurrentRoom();
    if (!room || !room->physicsWorld) return;
    // Counting closes the check in the other direction: if a destroyed ball left its body in the
    // world, BodyCount would exceed this number by one.
    int withBodies = 0;
    room->active.ForEach([room, &withBodies](CInstance* instance) {
        if (!instance->physicsBody) return;
        ++withBodies;
        if (instance->physicsBody->world != room->physicsWorld.get())
            g_life.problems.push_back("step " + std::to_string(g_life.step) + ": a body of another world");
    });
    if (withBodies != room->physicsWorld->BodyCount())
        g_life.problems.push_back("step " + std::to_string(g_life.step) + ": bodies without instances");
}

void DriveLifecycle() {
    // The check runs before this step's action, so what an action at step n leaves behind is
    // examined from the next step on.
    CheckRoom();
    const int step = ++g_life.step;
    CInstance* ball = FirstOf(1);
    // The first ball becomes a floor object, so its body has to be replaced or removed correctly.
    // At step 8 FirstOf(1) therefore finds the other ball.
    if (step == 5 && ball) tarn::test::CallBuiltinReals("instance_change", {0, 0}, ball);
    if (step == 8 && ball) tarn::test::CallBuiltinReals("instance_destroy", {}, ball);
    // The second visit, at 40, follows the restart at 30, so leaving the first room is also tried
    // in a restarted game.
    if (step == 10 || step == 40) tarn::test::CallBuiltinReals("room_goto_next");
    // Read five steps after the room change, by which time the change has taken effect. The keeper
    // must have arrived with a body.
    if (step == 15) g_life.keeperInRoomOne = FirstOf(2) && FirstOf(2)->physicsBody;
    if (step == 20) tarn::test::CallBuiltinReals("room_goto_previous");
    if (step == 25) g_life.keeperBackInRoomZero = FirstOf(2) && FirstOf(2)->physicsBody;
    if (step == 30) tarn::test::CallBuiltinReals("game_restart");
    if (step == 50) CloseWindow();
}

TEST_F(PhysicsRoomRun, RoomsThatEndAreKeptOrRestartLeaveNoBodyBehind) {
    g_life = Lifecycle{};
    // Replaces the WatchFrame hook that the fixture's constructor installed, so it must come
    // before WinMain.
    Step_Services().updateInput = DriveLifecycle;
    // The handler does nothing, but the collision events still run while rooms change.
    const int hit = code_.Add("hit", [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {});
    // A ball in all but name and persistence. Its place in the Objects list makes it object 2, the
    // number DriveLifecycle looks for.
    ObjectDef keeper = Ball(hit);
    keeper.name = "oKeeper";
    keeper.persistent = 1;
    const std::vector<RoomInstanceDef> first = {{.x = 320, .y = 160, .object = 0, .id = 100001},
                                                {.x = 100, .y = 130, .object = 1, .id = 100002},
                                                {.x = 200, .y = 130, .object = 1, .id = 100003},
                                                {.x = 300, .y = 130, .object = 2, .id = 100004}};
    // No keeper is listed here, so one found in this room can only have been carried over from the
    // first.
    const std::vector<RoomInstanceDef> second = {{.x = 320, .y = 160, .object = 0, .id = 100005},
                                                 {.x = 150, .y = 100, .object = 1, .id = 100006}};
    const std::vector<uint8_t> data =
        GameDataBuilder()
            .Header({.name = "PhysicsRooms", .windowWidth = 64, .windowHeight = 48, .roomOrder = {0, 1}})
            .Sprites({"s"})
            .Objects({Floor(hit), Ball(hit), keeper})
            .Rooms({RoomDef{.name = "rKept", .speed = 60, .persistent = 1, .instances = first, .physics = 1},
                    RoomDef{.name = "rOther", .speed = 60, .instances = second, .physics = 1}})
            .Build();
    const std::string game = runner_.folder.Write("game.win", std::string(data.begin(), data.end()));
    ASSERT_EQ(WinMain({"tarn-runner", "-game", game, "-inawindow"}), 0);
    // Reaching exactly 50 shows that the restart and the room changes neither ended the game early
    // nor kept it running after the quit.
    EXPECT_EQ(g_life.step, 50);
    EXPECT_TRUE(g_life.keeperInRoomOne);
    EXPECT_TRUE(g_life.keeperBackInRoomZero);
    EXPECT_EQ(g_life.problems, std::vector<std::string>{});
}
} // namespace
