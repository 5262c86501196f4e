/*
 * Checks which handler an event reaches, with which event object, and when a dispatch is held back
 * or refused. Each test builds a small game in memory: Logger or Code registers a handler and
 * returns its index, the object definitions bind that index as {type, subtype, code}, and Load
 * makes the objects known. Handlers must therefore be registered before Load, and instances
 * spawned after it. Dispatches then leave lines in the game's log, which the tests compare with
 * the expected ones, while other tests look directly at the lists, pairs and flags that loading
 * prepared. The pending room and the raised error are read from state outside the game object, so
 * setting them changes the next dispatch.
 */
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_State.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"

namespace {
using tarn::test::ErrorCapture;
using tarn::test::EventGame;

// These are positions in the object list passed to the builder below, so they must change together
// with its order.
constexpr int kObjectBase = 0, kObjectChild = 1, kObjectShadow = 2;

class EventDispatchTest : public ::testing::Test {
protected:
    // oBase has Step, Create and an other event 129; oChild inherits them; oShadow, also a child,
    // has its own Step.
    EventDispatchTest() {
        const int baseStep = game.Logger("base-step");
        const int shadowStep = game.Logger("shadow-step");
        const int create = game.Logger("create");
        const int other = game.Logger("other-129");
        game.Load(
            GameDataBuilder()
                .Header({})
                .Objects(
                    {ObjectDef{.name = "oBase",
                               .events = {{3, 0, baseStep}, {0, 0, create}, {7, 129, other}}},
                     ObjectDef{.name = "oChild", .parent = kObjectBase},
                     ObjectDef{.name = "oShadow", .parent = kObjectBase, .events = {{3, 0, shadowStep}}}})
                .Build());
    }

    EventGame game;
};

TEST_F(EventDispatchTest, AChildRunsItsParentsHandlerWithTheParentAsEventObjectUnlessItHasItsOwn) {
    CInstance* child = game.World().Spawn(kObjectChild);
    CInstance* shadow = game.World().Spawn(kObjectShadow);
    PerformEventOwnObject(child, child, kEventStep, kStepNormal);
    PerformEventOwnObject(shadow, shadow, kEventStep, kStepNormal);
    // A line holds the handler's name, the instance id, the event object, the type and the
    // subtype. The child's line has object 0, where the handler was found, and not its own index
    // 1; the shadow's has 2.
    EXPECT_EQ(game.Log(), (std::vector<std::string>{"base-step " + std::to_string(child->id) + " 0 3 0",
                                                    "shadow-step " + std::to_string(shadow->id) + " 2 3 0"}));
}

TEST_F(EventDispatchTest, TheEventGlobalsAreRestoredAfterANestedEvent) {
    CInstance* child = game.World().Spawn(kObjectChild);
    EventGlobals inside{};
    {
        const EventGlobalsScope outer(7, kEventAlarm, 3);
        PerformEventOwnObject(child, child, kEventStep, kStepNormal);
        // Copied while the outer scope is still open, because its end would hide whether the
        // nested dispatch had put the values 7, alarm and 3 back.
        inside = Event_Globals();
    }
    EXPECT_EQ(inside.object, 7);
    EXPECT_EQ(inside.type, kEventAlarm);
    EXPECT_EQ(inside.number, 3);
    EXPECT_EQ(Event_DispatchDepth(), 0);
}

TEST_F(EventDispatchTest, TheObjectListsHoldTheObjectsThatHandleAnEventOwnOrInherited) {
    const auto list = [](int type, int subtype) {
        const std::span<const int32_t> objects = Object_EventList(type, subtype);
        // A span has no comparison operator, so its elements are copied into a vector.
        return std::vector<int32_t>(objects.begin(), objects.end());
    };
    EXPECT_EQ(list(kEventStep, 0), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(list(kEventCreate, 0), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(list(kEventStep, 1), (std::vector<int32_t>{}));
    EXPECT_EQ(list(kEventOther, 128), (std::vector<int32_t>{}));
    EXPECT_EQ(list(kEventOther, 129), (std::vector<int32_t>{})) << "(7, 129) has no list";
    EXPECT_EQ(list(kEventCollision, 0), (std::vector<int32_t>{})) << "collisions have pairs, not lists";
    CInstance* child = game.World().Spawn(kObjectChild);
    PerformEventOwnObject(child, child, kEventOther, 129);
    EXPECT_EQ(game.LogOf("other-129").size(), 1u) << "direct dispatch still finds it";
}

TEST_F(EventDispatchTest, WhileARoomChangeIsPendingOnlyPersistentInstancesGetTheirRoomLevelEvents) {
    CInstance* plain = game.World().Spawn(kObjectChild);
    CInstance* kept = game.World().Spawn(kObjectChild);
    kept->persistent = true;
    // A plain room number is enough to count as a pending change; no such room has to exist for
    // these dispatches.
    Run_State().pendingRoom = 3;
    for (CInstance* instance : {plain, kept}) {
        PerformEventOwnObject(instance, instance, kEventStep, kStepNormal);
        PerformEventOwnObject(instance, instance, kEventCreate, 0);
    }
    // Four dispatches leave one line: the plain instance gets neither event, and the persistent
    // one gets Create but not Step, which is held back for both.
    EXPECT_EQ(game.Log(), (std::vector<std::string>{"create " + std::to_string(kept->id) + " 0 0 0"}));
    // Emptied so that the next comparison sees just the dispatches made after the room became
    // persistent.
    game.Log().clear();
    game.Room().persistent = true;
    PerformEventOwnObject(plain, plain, kEventCreate, 0);
    PerformEventOwnObject(plain, plain, kEventStep, kStepNormal);
    PerformEventAll(kEventCreate, 0);
    EXPECT_EQ(game.Log(), (std::vector<std::string>{"create " + std::to_string(plain->id) + " 0 0 0"}))
        << "in a persistent room every instance counts; the all-instances pass waits for the change";
}

TEST_F(EventDispatchTest, AnInvalidEventIsReportedAndFindsNothing) {
    ErrorCapture errors;
    int owner = -1;
    // The three calls try a type above the range, a negative subtype and a negative type. Each
    // must give null instead of reading outside the event tables.
    EXPECT_EQ(Object_FindEventByIndex(kObjectBase, 15, 0, &owner), nullptr);
    EXPECT_EQ(Object_FindEventByIndex(kObjectBase, kEventStep, -1, &owner), nullptr);
    EXPECT_EQ(Object_FindEventByIndex(kObjectBase, -1, 0, &owner), nullptr);
    EXPECT_EQ(errors.LastMessage(), "Invalid event argument");
}

TEST(EventDispatch, NestingDeeperThanThirtyTwoStopsAtTheThirtyThirdWhileTheOuterEventsComplete) {
    EventGame game;
    ErrorCapture errors;
    // Static because the hook is a lambda without captures, which can reach a static variable but
    // not a local one. It is set to false separately so that a repeated run of the test starts
    // afresh.
    static bool ended;
    ended = false;
    // Replaces what a fatal report does to end the run, so that the test carries on and can check
    // the counts.
    errors.SetHooks(RuntimeErrorHooks{.endRun = [] { ended = true; }});
    int entered = 0, completed = 0;
    const int user = game.Code("user0", [&](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
        ++entered;
        PerformEventOwnObject(self, self, kEventOther, kOtherUser0);
        // Reached only once the nested dispatch has returned. Equal counts therefore show that the
        // refused dispatch came back normally and that each outer handler ran to its end.
        ++completed;
    });
    game.Load(GameDataBuilder().Header({}).Objects({ObjectDef{.events = {{7, kOtherUser0, user}}}}).Build());
    CInstance* self = game.World().Spawn(0);
    PerformEventOwnObject(self, self, kEventOther, kOtherUser0);
    EXPECT_EQ(entered, kEventRecursionLimit);
    EXPECT_EQ(completed, kEventRecursionLimit);
    EXPECT_EQ(errors.LastMessage(), kEventRecursionMessage);
    EXPECT_TRUE(ended) << "the fatal report ends the run";
    EXPECT_EQ(Event_DispatchDepth(), 0);
}

TEST(EventDispatch, ACollisionHandlerForAParentCatchesItsChildrenUnlessAChildHandlerExists) {
    EventGame game;
    const int withQ = game.Logger("with-q");
    const int withQ2 = game.Logger("with-q2");
    // 0 oP (collides with Q and with Q2), 1 oQ, 2 oQ1 (child of Q), 3 oQ2 (child of Q).
    game.Load(GameDataBuilder()
                  .Header({})
                  .Objects({ObjectDef{.name = "oP", .events = {{4, 1, withQ}, {4, 3, withQ2}}},
                            ObjectDef{.name = "oQ"}, ObjectDef{.name = "oQ1", .parent = 1},
                            ObjectDef{.name = "oQ2", .parent = 1}})
                  .Build());
    int owner = -1;
    // oP names no handler for object 2, so the search goes on to that object's parent, 1, and
    // finds the first handler. The owner is the object holding the handler, here 0, not the one
    // collided with.
    CEvent* event = Object_FindEventByIndex(0, kEventCollision, 2, &owner);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->Code()->index, withQ);
    EXPECT_EQ(owner, 0);
    EXPECT_EQ(Object_FindEventByIndex(0, kEventCollision, 3, &owner)->Code()->index, withQ2);
    const std::vector<CollisionPair>& pairs = Object_CollisionPairs();
    // Two handlers give three pairs: 1 directly, 2 through its parent, and 3 once, although both
    // its own handler and its parent's would match.
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].b, 1);
    EXPECT_EQ(pairs[1].b, 2);
    EXPECT_EQ(pairs[2].b, 3);
    // oQ1 declares no events at all; being the other side of a pair is enough to get the flag.
    EXPECT_TRUE(Object_Get(2)->flags & CObject::kFlagCollision);
}

TEST(EventDispatch, InSpatialModeObjectsCarryTheCollisionFlagInsteadOfPairs) {
    EventGame game;
    // Set before Load, because the choice between pairs and flags is made while the objects are
    // loaded.
    Option_Game().flags = kOptionCollisionCompatibility;
    const int hit = game.Logger("hit");
    game.Load(GameDataBuilder()
                  .Header({})
                  .Objects({ObjectDef{.name = "oA", .events = {{4, 1, hit}}}, ObjectDef{.name = "oB"},
                            ObjectDef{.name = "oC"}})
                  .Build());
    EXPECT_TRUE(Object_CollisionPairs().empty());
    EXPECT_TRUE(Object_Get(0)->flags & CObject::kFlagCollision);
    // oB has no events but is the target of oA's handler, so both sides carry the flag; oC takes
    // part in nothing and stays without it.
    EXPECT_TRUE(Object_Get(1)->flags & CObject::kFlagCollision);
    EXPECT_FALSE(Object_Get(2)->flags & CObject::kFlagCollision);
}

TEST(EventDispatch, ACleanUpEventWaitsWhileARaisedErrorIsPendingButNotForARoomChange) {
    EventGame game;
    const int cleanUp = game.Logger("clean-up");
    game.Load(GameDataBuilder().Header({}).Objects({ObjectDef{.events = {{12, 0, cleanUp}}}}).Build());
    CInstance* self = game.World().Spawn(0);
    Run_State().pendingRoom = 2;
    PerformEventOwnObject(self, self, kEventCleanUp, 0);
    EXPECT_EQ(game.LogOf("clean-up").size(), 1u);
    Error_State().raised = true;
    PerformEventOwnObject(self, self, kEventCleanUp, 0);
    Error_State().raised = false;
    // Still one: the second dispatch, made while the error was raised, added no line. The pending
    // room was set during both, so the raised error alone makes the difference.
    EXPECT_EQ(game.LogOf("clean-up").size(), 1u);
}

} // namespace
