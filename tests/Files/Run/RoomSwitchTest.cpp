// Builder-made games walked through their rooms by the real room start, end and switch: the order of
// every event and code, persistent instances and rooms, the id counter, and the collision pass of
// the real step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Collision/Collision_Pass.h"
#include "Files/Collision/Collision_Settings.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Motion.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Object/Object_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_Shutdown.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Step.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"

namespace {
using tarn::test::CompiledCode;
using tarn::test::ErrorCapture;
using tarn::test::EventGame;

// A game whose rooms run for real: the room hooks installed, the game group registered, and
// everything the rooms made freed at the end.
class RoomGame {
public:
    RoomGame() { Run_InstallRoomServices(Run_Services()); }
    ~RoomGame() {
        Run_FreeKeptRooms();
        Run_FreeCarriedInstances();
        Run_Services() = RunServices{};
        Function_Free();
    }

    // A handler that logs "<name> <self id>".
    int Note(const std::string& name, CompiledCode then = nullptr) {
        return game.Code(name, [this, name, then](CInstance* self, CInstance* other, ScriptValue& result,
                                                  int argc, ScriptValue** args) {
            game.Log().push_back(name + " " + std::to_string(self ? self->id : -1));
            if (then) then(self, other, result, argc, args);
        });
    }
    bool Load(std::vector<uint8_t> data) {
        if (!game.Load(std::move(data))) return false;
        Function_Free();
        InitGameFunctions();
        return true;
    }
    // A builtin called by name as compiled code calls it.
    static void Call(const char* name, CInstance* self, std::vector<double> arguments = {}) {
        int id = -1;
        ASSERT_TRUE(Function_Find(name, &id)) << name;
        std::vector<ScriptValue> values;
        for (const double a : arguments)
            values.push_back(MakeReal(a));
        std::vector<ScriptValue*> pointers;
        for (ScriptValue& value : values)
            pointers.push_back(&value);
        ScriptValue result = MakeUndefined();
        CallBuiltin(self, self, result, static_cast<int>(values.size()), id, pointers.data());
    }
    // What the frame does with the pending room code at its end.
    static void EndFrame() {
        const int32_t code = Run_State().pendingRoom;
        if (code >= 0) {
            Run_SwitchRoom(code);
        } else if (code == kPendingRestart) {
            Run_EndGame();
            Run_StartGame();
        } else if (code == kPendingEndGame) {
            Run_EndGame();
            Run_State().pendingRoom = kPendingNone;
        }
    }
    std::vector<std::string> TakeLog() { return std::exchange(game.Log(), {}); }

    EventGame game;
};

// Objects 0 oLog and 1 oKeeper (persistent) log their events; 2 oBrief destroys itself in its
// pre-create event. The keeper's step event runs the command the test gives it.
class RoomWalk : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<EventDef> events;
        for (const auto& [type, subtype, name] : std::initializer_list<std::tuple<int, int, const char*>>{
                 {kEventPreCreate, 0, "precreate"},
                 {kEventCreate, 0, "create"},
                 {kEventDestroy, 0, "destroy"},
                 {kEventCleanUp, 0, "cleanup"},
                 {kEventOther, kOtherGameStart, "gamestart"},
                 {kEventOther, kOtherGameEnd, "gameend"},
                 {kEventOther, kOtherRoomStart, "roomstart"},
                 {kEventOther, kOtherRoomEnd, "roomend"}})
            events.push_back({type, subtype, rooms.Note(name)});
        std::vector<EventDef> keeperEvents = events;
        keeperEvents.push_back({kEventStep, 0,
                                rooms.game.Code("command", [this](CInstance* self, CInstance*, ScriptValue&,
                                                                  int, ScriptValue**) {
                                    if (command) std::exchange(command, nullptr)(self);
                                })});
        const int destroySelf =
            rooms.Note("precreate", [](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
                RoomGame::Call("instance_destroy", self);
            });
        std::vector<EventDef> briefEvents = events;
        briefEvents[0].code = destroySelf;
        const int preCode = rooms.Note("pcode");
        const int creationCode = rooms.Note("icode");
        const int roomCodeA =
            rooms.Note("rcodeA", [this](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
                if (roomCode) roomCode();
            });
        const int roomCodeC =
            rooms.Note("rcodeC", [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
                EXPECT_EQ(Instance_Create(0, 0, 0), 100011) << "the counter of the data file, plus one";
            });
        ASSERT_TRUE(rooms.Load(
            GameDataBuilder()
                .Header({.lastInstanceId = 100010, .roomOrder = {0, 1, 2}})
                .Objects({ObjectDef{.name = "oLog", .events = events},
                          ObjectDef{.name = "oKeeper", .persistent = 1, .events = keeperEvents},
                          ObjectDef{.name = "oBrief", .events = briefEvents}})
                .Rooms({RoomDef{.name = "rA",
                                .creationCode = roomCodeA,
                                .instances = {{.object = 1, .id = 100001},
                                              {.object = 0,
                                               .id = 100002,
                                               .creationCode = creationCode,
                                               .preCreateCode = preCode},
                                              {.object = 2, .id = 100003},
                                              {.object = -1, .id = 100009}}},
                        RoomDef{.name = "rB",
                                .persistent = 1,
                                .instances = {{.object = 0, .id = 100001}, {.object = 0, .id = 100004}}},
                        RoomDef{.name = "rC",
                                .creationCode = roomCodeC,
                                .instances = {{.object = 0, .id = 100005}}}})
                .Build()));
    }
    // One step whose keeper runs the builtin, then the end of the frame.
    std::vector<std::string> Frame(const char* builtin, std::vector<double> arguments = {}) {
        command = [builtin, arguments](CInstance* self) { RoomGame::Call(builtin, self, arguments); };
        DoStep();
        RoomGame::EndFrame();
        return rooms.TakeLog();
    }

    RoomGame rooms;
    std::function<void(CInstance*)> command;
    std::function<void()> roomCode; // run by the first room's creation code
};

const std::vector<std::string> kRoomAStart = {
    "precreate 100001", "create 100001",                                       // the keeper
    "precreate 100002", "pcode 100002",     "create 100002",  "icode 100002",  // codes of the record
    "precreate 100003", "destroy 100003",   "cleanup 100003", "create 100003", // destroyed, still created
    "gamestart 100001", "gamestart 100002",                                    // 100003 is swept
    "rcodeA 0",                                                                // a temporary instance
    "roomstart 100001", "roomstart 100002",
};

TEST_F(RoomWalk, EveryRoomChangeRunsItsEventsInOrder) {
    Run_StartGame();
    EXPECT_EQ(rooms.TakeLog(), kRoomAStart);
    EXPECT_EQ(Run_CurrentRoomIndex(), 0);
    EXPECT_EQ(Run_CurrentRoom()->active.Count(), 2);

    // Into the persistent room: the keeper takes the place of the record instance of its id, which
    // gets no create steps.
    EXPECT_EQ(Frame("room_goto_next"),
              (std::vector<std::string>{"roomend 100001", "roomend 100002", "precreate 100004",
                                        "create 100004", "roomstart 100001", "roomstart 100004"}));
    ASSERT_EQ(Run_CurrentRoomIndex(), 1);
    EXPECT_EQ(Instance_Find(100001)->objectIndex, 1) << "the record's instance became the keeper";
    EXPECT_EQ(Run_KeptRoom(0), nullptr) << "an ordinary room is freed when it ends";

    // A restart of a persistent room enters its kept copy again: room start only.
    EXPECT_EQ(Frame("room_restart"), (std::vector<std::string>{"roomend 100001", "roomend 100004",
                                                               "roomstart 100004", "roomstart 100001"}));
    const CRoom* kept = Run_KeptRoom(1);
    EXPECT_EQ(kept, Run_CurrentRoom());

    EXPECT_EQ(Frame("room_goto", {2}),
              (std::vector<std::string>{"roomend 100004", "roomend 100001", "precreate 100005",
                                        "create 100005", "rcodeC 0", "precreate 100011", "create 100011",
                                        "roomstart 100005", "roomstart 100001", "roomstart 100011"}));
    EXPECT_EQ(Run_KeptRoom(1), kept) << "the persistent room stays kept";
    EXPECT_EQ(Instance_Find(100004), nullptr) << "its instances are out of the id map meanwhile";

    std::vector<std::string> restart = {"roomend 100005", "roomend 100001", "roomend 100011",
                                        "cleanup 100001", "gameend 100005", "gameend 100001",
                                        "gameend 100011"};
    restart.insert(restart.end(), kRoomAStart.begin(), kRoomAStart.end());
    EXPECT_EQ(Frame("game_restart"), restart);
    EXPECT_EQ(Run_KeptRoom(1), nullptr) << "a restart starts the persistent rooms afresh";
    EXPECT_EQ(Run_CarriedCount(), 0);

    EXPECT_EQ(Frame("game_end"),
              (std::vector<std::string>{"roomend 100001", "roomend 100002", "cleanup 100001",
                                        "gameend 100001", "gameend 100002"}));
    EXPECT_EQ(Run_CurrentRoom(), nullptr);
}

// The first room's start leaves the change pending (its room start events do not run); the game
// start makes it at once.
TEST_F(RoomWalk, ARoomChangeAskedWhileTheGameStartsIsMadeAtOnce) {
    roomCode = [] { Command_RoomGoto(2); };
    Run_StartGame();
    std::vector<std::string> expected(kRoomAStart.begin(), kRoomAStart.end() - 2);
    expected.insert(expected.end(), {"roomend 100001", "roomend 100002", "precreate 100005", "create 100005",
                                     "rcodeC 0", "precreate 100011", "create 100011", "roomstart 100005",
                                     "roomstart 100001", "roomstart 100011"});
    EXPECT_EQ(rooms.TakeLog(), expected);
    EXPECT_EQ(Run_CurrentRoomIndex(), 2);
    EXPECT_EQ(Run_State().pendingRoom, kPendingNone);
}

// A persistent room's instances wait outside the object lists while the room is left; an object
// deleted meanwhile leaves them without its record when the room is entered again.
TEST_F(RoomWalk, AKeptRoomEnteredAfterItsObjectWasDeletedHoldsNoFreedRecord) {
    Run_StartGame();
    Frame("room_goto", {1});
    Frame("room_goto", {2});
    ASSERT_NE(Run_KeptRoom(1), nullptr);
    EXPECT_TRUE(Object_Delete(0));
    rooms.TakeLog();
    Frame("room_goto", {1});
    const CInstance* waiting = Instance_Find(100004);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->object, nullptr);
    EXPECT_EQ(waiting->objectIndex, 0);
}

TEST_F(RoomWalk, MovingPastEitherEndOfTheOrderEndsTheGame) {
    ErrorCapture errors;
    Run_StartGame();
    rooms.TakeLog();
    Frame("room_goto_previous");
    EXPECT_EQ(Run_State().pendingRoom, kPendingAbort);
    EXPECT_EQ(errors.LastMessage(), "Moving to previous room before the first room.");
    Run_State().pendingRoom = kPendingNone;
    Error_State().suppressed = false; // a fatal error holds back the reports after it
    Frame("room_goto", {7});
    EXPECT_EQ(errors.LastMessage(), "Unexisting room number: 7");
    EXPECT_EQ(Run_State().pendingRoom, kPendingAbort);
    Run_State().pendingRoom = 2;
    RoomGame::EndFrame();
    rooms.TakeLog();
    Error_State().suppressed = false;
    Frame("room_goto_next");
    EXPECT_EQ(errors.LastMessage(), "Moving to next room after the last room.");
    EXPECT_EQ(Run_State().pendingRoom, kPendingAbort);
    Run_State().pendingRoom = kPendingNone;
}

// Object 0 is a solid wall, object 1 a mover that starts towards it; each has a collision event with
// the other that logs where both stand.
class SolidCollision : public ::testing::TestWithParam<bool> {
protected:
    SolidCollision() : savedSettings(Collision_Settings()) {}
    ~SolidCollision() override {
        SpatialIndex_Free();
        Collision_FreePassState();
        Collision_Settings() = savedSettings;
    }

    int Hit(const std::string& name) {
        return rooms.game.Code(
            name, [this, name](CInstance* self, CInstance* other, ScriptValue&, int, ScriptValue**) {
                rooms.game.Log().push_back(name + " " + std::to_string(self->id) + " at " +
                                           std::to_string(static_cast<int>(self->x)) + " other at " +
                                           std::to_string(static_cast<int>(other->x)));
            });
    }

    CollisionSettings savedSettings;
    RoomGame rooms;
};

TEST_P(SolidCollision, BothEventsRunAndTheSolidRuleMovesTheInstancesBack) {
    const bool index = GetParam();
    const int wallHit = Hit("wall-hit");
    const int moverHit = Hit("mover-hit");
    const int start = rooms.game.Code(
        "start", [](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) { self->SetHSpeed(8); });
    ASSERT_TRUE(rooms.Load(
        GameDataBuilder()
            .Header({})
            .Sprites({"sBlock"})
            .Objects({ObjectDef{.name = "oWall", .sprite = 0, .solid = 1, .events = {{4, 1, wallHit}}},
                      ObjectDef{.name = "oMover", .sprite = 0, .events = {{0, 0, start}, {4, 0, moverHit}}}})
            .Rooms({RoomDef{
                .name = "rField",
                .instances = {{.x = 32, .object = 0, .id = 100001}, {.x = 10, .object = 1, .id = 100002}}}})
            .Build()));
    CSprite* block = Sprite_Get(0);
    block->bboxRight = block->bboxBottom = 15;
    block->width = block->height = 16;
    block->frameCount = 1;
    Collision_Settings().spatialIndex = index;
    if (index) Option_Game().flags |= kOptionCollisionCompatibility;
    Run_StartGame();

    DoStep();
    const CInstance* mover = Instance_Find(100002);
    ASSERT_NE(mover, nullptr);
    // The mover stepped to 18 and met the wall: both are put back before the events, moved on again
    // after them, and put back once more since they still meet.
    const std::vector<std::string> pairList = {"wall-hit 100001 at 32 other at 10",
                                               "mover-hit 100002 at 10 other at 32"};
    const std::vector<std::string> spatial = {"mover-hit 100002 at 10 other at 32",
                                              "wall-hit 100001 at 32 other at 10"};
    EXPECT_EQ(rooms.TakeLog(), index ? spatial : pairList);
    EXPECT_EQ(mover->x, 10);
    EXPECT_EQ(Instance_Find(100001)->x, 32);
    Option_Game().flags = 0;
}

// 32 x 32 rings (outer radius 16, inner 10) whose boxes overlap by 6 pixels at a corner: precise
// ones meet only once their pixels do; the same rings not precise meet by their boxes.
TEST_P(SolidCollision, PreciseRingsCollideWhenTheirPixelsMeetNotTheirBoxes) {
    std::vector<uint8_t> ring(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double d = std::hypot(x + 0.5 - 16, y + 0.5 - 16);
            ring[y * 32 + x] = d < 16 && d >= 10;
        }
    const SpriteDef precise{.name = "sRing", .width = 32, .height = 32, .right = 31, .bottom = 31,
                            .frames = {0}, .masks = {PackMask(32, 32, ring)}};
    SpriteDef boxed = precise;
    boxed.name = "sRingBox";
    boxed.precise = 0;
    const int hit = Hit("hit");
    Collision_Settings().spatialIndex = GetParam();
    ASSERT_TRUE(rooms.Load(
        GameDataBuilder()
            .Header({})
            .SpriteRecords({precise, boxed})
            .Objects({ObjectDef{.name = "oStill", .sprite = 0},
                      ObjectDef{.name = "oRing", .sprite = 0, .events = {{4, 0, hit}}},
                      ObjectDef{.name = "oBoxedStill", .sprite = 1},
                      ObjectDef{.name = "oBoxed", .sprite = 1, .events = {{4, 2, hit}}}})
            .Rooms({RoomDef{.name = "rRings",
                            .width = 640,
                            .instances = {{.x = 100, .y = 100, .object = 0, .id = 100001},
                                          {.x = 126, .y = 126, .object = 1, .id = 100002},
                                          {.x = 400, .y = 100, .object = 2, .id = 100003},
                                          {.x = 426, .y = 126, .object = 3, .id = 100004}}}})
            .TexturePageEntries({TexturePageEntryDef{}})
            .Build()));
    Run_StartGame();
    DoStep();
    EXPECT_EQ(rooms.TakeLog(), std::vector<std::string>{"hit 100004 at 426 other at 400"})
        << "the boxes meet: only the rings that are not precise collide";
    Instance_Find(100002)->SetPosition(120, 120);
    DoStep();
    std::vector<std::string> log = rooms.TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "hit 100002 at 120 other at 100"), 1)
        << "20 pixels nearer the rings meet";
}

INSTANTIATE_TEST_SUITE_P(IndexOnOff, SolidCollision, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Index" : "Lists";
                         });

} // namespace
