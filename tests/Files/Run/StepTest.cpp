/*
 * Runs whole steps of a small game built in memory and checks which events and services ran, in
 * what order, and what state the instances were left in. EventGame's handlers and the stubbed
 * services write into one log, so a single list comparison covers both. The usual path is to make
 * the handlers, load a game that names them, spawn instances, prepare their fields, call DoStep
 * and read the log. The last test leaves DoStep out and calls UpdateActiveLists directly to look
 * at the room's and the objects' lists.
 */
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_GameClock.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Run/Run_Values.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/EventGame.h"
#include "support/FakeClock.h"

namespace {
using tarn::test::EventGame;

// The service lambdas capture nothing, so they reach the running test's log through this pointer.
// Note dereferences it unchecked: the fixture must exist before any logging service runs.
std::vector<std::string>* g_log = nullptr;

void Note(const char* what) {
    g_log->push_back(what);
}

// Every service of the step notes its call in the log.
void InstallLoggingServices() {
    StepServices& s = Step_Services();
    s.collectGarbage = [] { Note("gc"); };
    s.invalidateRenderStates = [] { Note("render-states"); };
    s.applyQueuedLoad = [] { Note("queued-load"); };
    s.updateInput = [] { Note("input"); };
    s.tickDeviceServices = [] { Note("device-services"); };
    s.pollNetwork = [] { Note("network"); };
    s.tickSteam = [] { Note("steam"); };
    s.keyboardEvents = [] { Note("keyboard"); };
    s.gamepadEvents = [] { Note("gamepad"); };
    s.mouseEvents = [] { Note("mouse"); };
    s.stepPath = [](CInstance*) {
        Note("path");
        // The note is written per call, so the log holds one "path" for each instance that the
        // step asks about.
        return false;
    };
    s.processScriptCallbacks = [] { Note("callbacks"); };
    s.reapHttpThreads = [] { Note("http-reap"); };
    s.handleCollision = [] { Note("collision"); };
    s.updateParticles = [] { Note("particles"); };
    s.drawRoom = [] { Note("draw"); };
}

// Only the event names of the log ("name id object type number" lines keep their name).
std::vector<std::string> Names(const std::vector<std::string>& log) {
    std::vector<std::string> names;
    // A service's note has no space in it: find gives npos and substr keeps the whole line. A
    // handler's line is cut at its first space, so "alarm0 100 0 2 0" becomes "alarm0".
    for (const std::string& line : log)
        names.push_back(line.substr(0, line.find(' ')));
    return names;
}

class StepTest : public ::testing::Test {
protected:
    // The member game is built before this body runs and destroyed after the destructor's body, so
    // g_log never points at a log that is gone.
    StepTest() { g_log = &game.Log(); }
    ~StepTest() override { g_log = nullptr; }

    EventGame game;
};

// Gives each phase something to do in one step, so that the log shows the complete order. Two
// instances are enough: one handles nearly all the events, the other only leaves the room.
TEST_F(StepTest, OneStepRunsEveryPhaseInItsOrder) {
    InstallLoggingServices();
    const int animationEnd = game.Logger("animation-end");
    const int beginStep = game.Logger("begin-step");
    const int moment = game.Logger("moment");
    const int alarm = game.Logger("alarm0");
    const int step = game.Logger("step");
    const int outside = game.Logger("outside-room");
    const int async = game.Logger("async");
    const int endStep = game.Logger("end-step");
    ASSERT_TRUE(game.Load(GameDataBuilder()
                              .Header({})
                              .Sprites({"sTwoFrames"})
                              .TimeLines({TimeLineDef{.name = "tOne", .moments = {{0, moment}}}})
                              .Objects({ObjectDef{.name = "oEverything",
                                                  .sprite = 0,
                                                  .events = {{7, 7, animationEnd},
                                                             {3, 1, beginStep},
                                                             {2, 0, alarm},
                                                             {3, 0, step},
                                                             {7, 62, async},
                                                             {3, 2, endStep}}},
                                        ObjectDef{.name = "oOutside", .events = {{7, 0, outside}}}})
                              .Build()));
    Sprite_Get(0)->frameCount = 2;
    CInstance* everything = game.World().Spawn(0);
    // With two frames, 1.5 plus the default speed of 1 makes 2.5, which is past the end and brings
    // on the animation-end event in this very step.
    everything->imageIndex = 1.5f;
    // Counts down from 1 to 0 in this step and so fires at once.
    everything->alarms[0] = 1;
    everything->timelineIndex = 0;
    everything->timelineRunning = true;
    game.World().Spawn(1)->x = -50;
    // The callback's return value, 62, picks the event number and matches the {7, 62} handler
    // above. Setting the state to finished by hand spares a real request; the step then runs the
    // event and deletes the object, so the test must not free it.
    MemNew<HTTP_REQ_CONTEXT>(
        "done", 0, [](HTTP_REQ_CONTEXT*, void*, int*) { return 62; }, nullptr, nullptr, false)
        ->state = kAsyncStateFinished;
    DoStep();
    // "path" comes twice because both instances pass through the motion phase, and "outside-room"
    // follows it, so that test sees positions after the move. The async event comes after the
    // reaping of the http threads and before the collisions.
    EXPECT_EQ(Names(game.Log()), (std::vector<std::string>{"gc",
                                                           "render-states",
                                                           "queued-load",
                                                           "input",
                                                           "device-services",
                                                           "animation-end",
                                                           "begin-step",
                                                           "network",
                                                           "steam",
                                                           "moment",
                                                           "alarm0",
                                                           "keyboard",
                                                           "gamepad",
                                                           "mouse",
                                                           "step",
                                                           "path",
                                                           "path",
                                                           "outside-room",
                                                           "callbacks",
                                                           "http-reap",
                                                           "async",
                                                           "collision",
                                                           "end-step",
                                                           "particles",
                                                           "draw"}));
    EXPECT_EQ(Run_Values().stepCounter, 1);
    EXPECT_EQ(AsyncRequestList(), nullptr) << "the finished request is deleted";
}

// Each step takes one off a running alarm and fires it on reaching 0. The order is by alarm number
// first and by instance second.
TEST_F(StepTest, AlarmsCountDownFromOneToFireAndAllAlarmZeroEventsRunBeforeAnyAlarmOne) {
    const int alarm0 = game.Logger("alarm0");
    const int alarm1 = game.Logger("alarm1");
    ASSERT_TRUE(game.Load(GameDataBuilder()
                              .Header({})
                              .Objects({ObjectDef{.events = {{2, 0, alarm0}, {2, 1, alarm1}}}})
                              .Build()));
    CInstance* first = game.World().Spawn(0);
    CInstance* second = game.World().Spawn(0);
    CInstance* never = game.World().Spawn(0);
    // The first instance has its alarm 1 due in the same step as the second's alarm 0. Going
    // instance by instance would log alarm1 first; the expected log has alarm0 of the second
    // instance before it.
    first->alarms[1] = 1;
    second->alarms[0] = 1;
    // Goes 2, 1 in the first step and 1, 0 in the second, so it fires one step after the second
    // instance's alarm.
    first->alarms[0] = 2;
    never->alarms[0] = 0;
    DoStep();
    EXPECT_EQ(game.Log(), (std::vector<std::string>{"alarm0 " + std::to_string(second->id) + " 0 2 0",
                                                    "alarm1 " + std::to_string(first->id) + " 0 2 1"}));
    game.Log().clear();
    DoStep();
    EXPECT_EQ(game.Log(), (std::vector<std::string>{"alarm0 " + std::to_string(first->id) + " 0 2 0"}));
    EXPECT_EQ(never->alarms[0], -1) << "set to 0 it counts down to -1 without firing";
    game.Log().clear();
    DoStep();
    EXPECT_TRUE(game.Log().empty());
}

TEST_F(StepTest, AnInstanceCreatedInStepGetsNoStepThatStepButMovesInTheMotionPhase) {
    CInstance* made = nullptr;
    const int step =
        game.Logger("step", [this, &made](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
            // The handler runs again for both instances in the second step; without this guard
            // each further step would spawn more. The log line is still written, which is what the
            // counts below rely on.
            if (made) return;
            made = game.World().Spawn(0);
            made->hspeed = 3;
        });
    ASSERT_TRUE(
        game.Load(GameDataBuilder().Header({}).Objects({ObjectDef{.events = {{3, 0, step}}}}).Build()));
    game.World().Spawn(0);
    DoStep();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(game.Log().size(), 1u);
    // The new instance starts at 0 and moves by its hspeed of 3 in the step that made it, although
    // its step handler did not run.
    EXPECT_EQ(made->x, 3.0f);
    game.Log().clear();
    DoStep();
    EXPECT_EQ(game.Log().size(), 2u) << "both take part from the next step on";
}

// The alarm and the speed set below would both show if the step went on past the begin step: the
// alarm in the log, the speed in x. The step counter stays at 0 as well, so a step broken off here
// is not counted.
TEST_F(StepTest, ARoomChangeInBeginStepStopsTheStepAtOnceAndNothingIsDrawn) {
    InstallLoggingServices();
    const int begin = game.Logger("begin-step", [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        Run_State().pendingRoom = 1;
    });
    const int alarm = game.Logger("alarm0");
    const int step = game.Logger("step");
    ASSERT_TRUE(game.Load(GameDataBuilder()
                              .Header({})
                              .Objects({ObjectDef{.events = {{3, 1, begin}, {2, 0, alarm}, {3, 0, step}}}})
                              .Build()));
    CInstance* self = game.World().Spawn(0);
    self->alarms[0] = 1;
    self->hspeed = 5;
    DoStep();
    EXPECT_EQ(Names(game.Log()), (std::vector<std::string>{"gc", "render-states", "queued-load", "input",
                                                           "device-services", "begin-step"}));
    EXPECT_EQ(self->x, 0.0f);
    EXPECT_EQ(Run_Values().stepCounter, 0);
}

TEST_F(StepTest, AnInstanceDestroyedInBeginStepGetsNoStepAndIsFreedBeforeTheDraw) {
    const int begin = game.Logger("begin-step", [](CInstance* self, CInstance*, ScriptValue&, int,
                                                   ScriptValue**) { self->marked = true; });
    const int step = game.Logger("step");
    ASSERT_TRUE(game.Load(
        GameDataBuilder().Header({}).Objects({ObjectDef{.events = {{3, 1, begin}, {3, 0, step}}}}).Build()));
    game.World().Spawn(0);
    // Static so that the lambda can use it without a capture. The -1 tells a draw that never
    // happened from a draw with 0 active instances.
    static int drawnWith;
    drawnWith = -1;
    // Counts inside the draw itself, which shows that the marked instance has left the active list
    // by then and not just by the end of the step.
    Step_Services().drawRoom = [] { drawnWith = Run_CurrentRoom()->active.Count(); };
    DoStep();
    EXPECT_EQ(Names(game.Log()), (std::vector<std::string>{"begin-step"}));
    EXPECT_EQ(drawnWith, 0);
    EXPECT_EQ(game.Room().active.Count(), 0);
}

// Three frames make the wrapped values easy to follow: 2 + 2 = 4 wraps to 1, and 0 - 0.5 wraps up
// to 2.5. The instance without a sprite goes from 0 to 1 with nothing to wrap at; its object has
// the handler too, so a wrong event would raise the count above two.
TEST_F(StepTest, AnimationWrapsOncePerStepAndASpriteLessInstanceHasNoAnimationEnd) {
    const int animationEnd = game.Logger("animation-end");
    ASSERT_TRUE(game.Load(GameDataBuilder()
                              .Header({})
                              .Sprites({"sThree"})
                              .Objects({ObjectDef{.sprite = 0, .events = {{7, 7, animationEnd}}},
                                        ObjectDef{.events = {{7, 7, animationEnd}}}})
                              .Build()));
    Sprite_Get(0)->frameCount = 3;
    CInstance* fast = game.World().Spawn(0);
    fast->imageIndex = 2;
    fast->imageSpeed = 2;
    CInstance* backward = game.World().Spawn(0);
    backward->imageSpeed = -0.5f;
    CInstance* plain = game.World().Spawn(1);
    DoStep();
    EXPECT_EQ(fast->imageIndex, 1.0f);
    EXPECT_EQ(backward->imageIndex, 2.5f);
    EXPECT_EQ(plain->imageIndex, 1.0f);
    EXPECT_EQ(game.Log().size(), 2u);
}

// The per-frame sprite advances 15 * 0.5 = 7.5 in a step. The per-second one advances 15 / 30 =
// 0.5 at the default image speed of 1. A hundred frames keep both from wrapping.
TEST_F(StepTest, InLayerModeTheSpritesPlaybackSpeedDrivesTheAnimation) {
    ASSERT_TRUE(game.Load(GameDataBuilder().Header({}).Sprites({"sPerFrame", "sPerSecond"}).Build()));
    game.Game().Game().header.layerMode = true;
    Run_GameClock().SetFps(30);
    for (int i = 0; i < 2; ++i) {
        Sprite_Get(i)->frameCount = 100;
        Sprite_Get(i)->playbackSpeed = 15;
    }
    Sprite_Get(0)->playbackSpeedType = CSprite::kPlaybackPerFrame;
    CInstance* perFrame = game.World().Spawn(0);
    perFrame->SetSpriteIndex(0);
    perFrame->imageSpeed = 0.5f;
    CInstance* perSecond = game.World().Spawn(0);
    perSecond->SetSpriteIndex(1);
    DoStep();
    EXPECT_EQ(perFrame->imageIndex, 7.5f);
    EXPECT_EQ(perSecond->imageIndex, 0.5f);
    game.Game().Game().header.layerMode = false;
    Run_GameClock().SetFps(0);
}

TEST_F(StepTest, OutsideRoomRunsOnceEachTimeTheInstanceLeavesAndBoundaryWhileItCrosses) {
    const int outside = game.Logger("outside");
    const int boundary = game.Logger("boundary");
    ASSERT_TRUE(game.Load(GameDataBuilder()
                              .Header({})
                              .Objects({ObjectDef{.events = {{7, 0, outside}, {7, 1, boundary}}}})
                              .Build()));
    CInstance* walker = game.World().Spawn(0);
    // Leaves at -5, is still out at -6, comes back at 10 and leaves again at 700. Outside
    // therefore runs twice, at -5 and 700, while boundary runs in all three steps spent out there.
    for (const float x : {100.0f, -5.0f, -6.0f, 10.0f, 700.0f}) {
        walker->x = x;
        DoStep();
    }
    EXPECT_EQ(game.LogOf("outside").size(), 2u);
    EXPECT_EQ(game.LogOf("boundary").size(), 3u);
}

// Freezing takes both the option flag and a window without focus. The step ends after the same
// five services as one stopped by a room change, but here before the begin step.
TEST_F(StepTest, FreezingWhileInactiveKeepsTheInputButRunsNoEventAndDrawsNothing) {
    InstallLoggingServices();
    Option_Game().flags = kOptionFreezeWhenInactive;
    GR_Window_State().focus = false;
    const int begin = game.Logger("begin-step");
    ASSERT_TRUE(
        game.Load(GameDataBuilder().Header({}).Objects({ObjectDef{.events = {{3, 1, begin}}}}).Build()));
    game.World().Spawn(0);
    DoStep();
    EXPECT_EQ(Names(game.Log()),
              (std::vector<std::string>{"gc", "render-states", "queued-load", "input", "device-services"}));
}

TEST_F(StepTest, DeltaTimeIsTheTimeBetweenTheStartsOfTwoSteps) {
    tarn::test::FakeClock clock(1000);
    ASSERT_TRUE(game.Load(GameDataBuilder().Header({}).Build()));
    // The first step only records a start time; the second measures from it, 17667 - 1000 = 16667.
    DoStep();
    clock.Advance(16667);
    DoStep();
    EXPECT_EQ(Step_State().deltaTime, 16667);
    EXPECT_EQ(Run_Values().stepCounter, 2);
}

// Three kinds of change wait in lists of their own until UpdateActiveLists works them off and
// empties them. The active list runs from the lowest depth to the highest.
TEST_F(StepTest, TheSweepAppliesActivationObjectAndDepthChangesAfterAPhase) {
    ASSERT_TRUE(game.Load(GameDataBuilder()
                              .Header({})
                              .Objects({ObjectDef{.name = "oA"}, ObjectDef{.name = "oB", .depth = -10}})
                              .Build()));
    CInstance* a = game.World().Spawn(0, 5);
    CInstance* b = game.World().Spawn(0, 0);
    CInstance* c = game.World().Spawn(0, 10);
    b->ChangeObject(1); // depth -10: moves to the head
    c->deactivated = true;
    Run_ActivationChangedList().Push(c);
    // -20 is below the -10 that b takes over from its new object, so a ends up ahead of b.
    a->depth = -20;
    Run_DepthChangedList().AddUnique(a);
    UpdateActiveLists();
    EXPECT_EQ(game.Room().active.Head(), a);
    EXPECT_EQ(a->roomNext, b);
    EXPECT_EQ(b->roomNext, nullptr);
    EXPECT_EQ(game.Room().deactivated.Head(), c);
    EXPECT_EQ(Object_Get(1)->instances.Count(), 1);
    // Only a is left here: b now belongs to object 1, and a deactivated instance is not in its
    // object's list.
    EXPECT_EQ(Object_Get(0)->instances.Count(), 1);
    EXPECT_EQ(Run_ChangedObjectList().Count() + Run_DepthChangedList().Count() +
                  Run_ActivationChangedList().Count(),
              0);
    // The sweep emptied the list, so c has to be pushed again. It returns by its depth of 10,
    // behind a and b, and rejoins its object's instances.
    c->deactivated = false;
    Run_ActivationChangedList().Push(c);
    UpdateActiveLists();
    EXPECT_EQ(game.Room().active.Tail(), c);
    EXPECT_EQ(Object_Get(0)->instances.Count(), 2);
}

} // namespace
