// A builder-made game made of actions: its handlers call the action builtins by name through the
// registry, as compiled action code does, and the game step runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Object/Object_Event.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Start.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_Values.h"
#include "support/BuiltinCall.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"

namespace {
using tarn::test::CallBuiltinNamed;
using tarn::test::CompiledCode;
using tarn::test::ErrorCapture;
using tarn::test::EventGame;

// Values follow the order of the Objects list in the fixture, so each is the object index that
// Spawn, the .parent field and the create action take: kWall is 0 for oWall, kWatcher 6 for
// oWatcher. A new object goes into both lists at the same place.
enum Object { kWall, kBall, kSpawner, kShot, kParent, kChild, kWatcher };

// One action: the builtin called by name with real arguments on self, its result a real (NaN when
// it has none).
double Act(CInstance* self, const char* name, std::initializer_list<double> arguments = {}) {
    std::vector<ScriptValue> values;
    for (const double a : arguments)
        values.push_back(MakeReal(a));
    // The instance stands in both roles, self and other.
    const ScriptValue result = CallBuiltinNamed(name, values, self, self);
    // NaN equals nothing, so EXPECT_EQ on an action that gives no real fails instead of matching
    // by chance. A bool result counts as none here too.
    return result.Kind() == VALUE_REAL ? result.real : std::nan("");
}

class ActionGame : public ::testing::Test {
protected:
    ActionGame() {
        // The registry is shared by the whole process, so entries left by an earlier test go
        // before this one fills it.
        Function_Free();
        game.Game().Services().initTslFunctions = InitTSLFunctions;
        // Gives the index under which the game knows the code. The event lists below name handlers
        // by that index, so every handler is made before the object list.
        const auto handler = [this](std::string name, CompiledCode code) { return game.Code(std::move(name), code); };
        const int ballCreate = handler("ballCreate", [](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
            // Adds to a motion of zero, so the relative set_motion gives speed 4 in direction 0,
            // an hspeed of 4.
            Act(self, "action_set_relative", {1});
            Act(self, "action_set_motion", {0, 4});
        });
        const int ballStep = handler("ballStep", [](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
            Act(self, "action_bounce", {0, 0});
        });
        const int spawn = handler("spawn", [](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
            Act(self, "action_create_object_motion", {kShot, 200, 200, 5, 90});
        });
        const int shotCreate = handler("shotCreate", [this](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
            // Logged while the create event runs, so the line shows the motion the instance had by
            // then and not what it got later.
            log.push_back("shot " + std::to_string(self->speed) + " " + std::to_string(self->direction));
        });
        const int parentCreate = game.Logger("parentCreate");
        const int childCreate = handler("childCreate", [](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
            // Writes no log line itself: a parentCreate line can only come from the inherited
            // event.
            Act(self, "action_inherited");
        });
        const int noLives = game.Logger("noLives");
        const int inner = handler("inner", [this](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
            // Tells how the flag stands inside a nested handler, which the caller cannot see from
            // outside.
            log.push_back(Event_ArgumentRelative() ? "inner relative" : "inner absolute");
        });
        // The right and bottom edges are inclusive: an instance at x covers x to x + 15.
        const SpriteDef box{.name = "sBox", .width = 16, .height = 16, .right = 15, .bottom = 15,
                                        .precise = 0, .frames = {0}};
        // A fatal ASSERT cannot be used in a constructor, so a failed load is recorded and
        // construction goes on.
        EXPECT_TRUE(game.Load(
            GameDataBuilder()
                .Header({})
                .SpriteRecords({box})
                .Objects({ObjectDef{.name = "oWall", .sprite = 0, .solid = 1},
                          ObjectDef{.name = "oBall", .sprite = 0, .events = {{0, 0, ballCreate}, {3, 0, ballStep}}},
                          ObjectDef{.name = "oSpawner", .events = {{0, 0, spawn}}},
                          ObjectDef{.name = "oShot", .events = {{0, 0, shotCreate}}},
                          ObjectDef{.name = "oParent", .events = {{0, 0, parentCreate}}},
                          ObjectDef{.name = "oChild", .parent = kParent, .events = {{0, 0, childCreate}}},
                          ObjectDef{.name = "oWatcher", .events = {{kEventOther, kOtherNoMoreLives, noLives},
                                                                   {kEventOther, kOtherUser0, inner}}}})
                .TexturePageEntries({TexturePageEntryDef{}})
                .Build()));
    }
    ~ActionGame() override {
        Function_Free();
        // Some tests set the flag outside any handler, where nothing puts it back; without this
        // reset the next test would begin in relative mode.
        Event_ArgumentRelative() = false;
    }
    // An instance made as the room makes one: its create event runs.
    CInstance* Make(int object, float x, float y) {
        CInstance* instance = game.World().Spawn(object);
        // The position comes before the create event, so the handler already finds the instance in
        // its place.
        instance->SetPosition(x, y);
        PerformEventOwnObject(instance, instance, kEventCreate, 0);
        return instance;
    }

    // Declared before the game, so it is built first and destroyed last, and is there for the
    // whole life of the game.
    ErrorCapture errors;
    EventGame game;
    std::vector<std::string> log;
};

TEST_F(ActionGame, ABallSetMovingRelativelyBouncesOffAWall) {
    Make(kWall, 40, 0);
    CInstance* ball = Make(kBall, 0, 0);
    EXPECT_FALSE(Event_ArgumentRelative()) << "the create handler's flag ends with it";
    EXPECT_FLOAT_EQ(ball->hspeed, 4);
    float furthest = 0;
    // At 4 a step the ball's right edge goes from 15 to 39 in six steps; a seventh would bring it
    // to 43, past the wall's left side at 40. Twelve steps leave room for the way back.
    for (int step = 0; step < 12; ++step) {
        DoStep();
        furthest = std::max(furthest, ball->x);
    }
    EXPECT_LE(furthest + 15, 40.0f) << "the ball never enters the wall";
    EXPECT_FLOAT_EQ(ball->hspeed, -4) << "it came back";
    EXPECT_LT(ball->x, furthest);
}

TEST_F(ActionGame, CreatedInstancesHaveTheirMotionBeforeTheirCreateEvent) {
    Make(kSpawner, 0, 0);
    // ASSERT, because the next line reads log[0], which an empty log does not have.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "shot 5.000000 90.000000");
}

TEST_F(ActionGame, InheritedRunsTheParentsCreateOnTheSameInstance) {
    CInstance* child = Make(kChild, 0, 0);
    // The id in the expected line is the child's, which shows that the parent's code ran on the
    // child and that no second instance was made.
    EXPECT_EQ(game.LogOf("parentCreate"),
              std::vector<std::string>{"parentCreate " + std::to_string(child->id) + " 4 0 0"});
}

TEST_F(ActionGame, ScoreSteersABranch) {
    CInstance* self = Make(kWatcher, 0, 0);
    Run_Values().score = 10;
    Act(self, "action_set_relative", {1});
    Act(self, "action_set_score", {5});
    EXPECT_EQ(Run_Values().score, 15);
    // The score is 15 and the second argument picks the comparison: 15 equals 15, 15 is less than
    // 20, 15 is not greater than 20. The relative flag is still set and does not shift the
    // compared value.
    EXPECT_EQ(Act(self, "action_if_score", {15, 0}), 1);
    EXPECT_EQ(Act(self, "action_if_score", {20, 1}), 1);
    EXPECT_EQ(Act(self, "action_if_score", {20, 2}), 0);
    Act(self, "action_set_relative", {0});
    Act(self, "action_set_score", {3});
    // With the flag off the value replaces the score: 3, not 15 + 3.
    EXPECT_EQ(Run_Values().score, 3);
}

TEST_F(ActionGame, LosingTheLastLifeRaisesItsEventOnlyOnTheCrossing) {
    CInstance* self = Make(kWatcher, 0, 0);
    Run_Values().lives = 1;
    Act(self, "action_set_life", {0});
    EXPECT_EQ(game.LogOf("noLives").size(), 1u);
    Act(self, "action_set_life", {-1});
    EXPECT_EQ(game.LogOf("noLives").size(), 1u) << "from 0 to -1 is no crossing";
    // Still absolute, so lives go from -1 to 3; the relative -3 then brings them to 0, a second
    // crossing. The final count of 2 also shows that going up raised nothing.
    Act(self, "action_set_life", {3});
    Act(self, "action_set_relative", {1});
    Act(self, "action_set_life", {-3});
    EXPECT_EQ(game.LogOf("noLives").size(), 2u);
}

TEST_F(ActionGame, TheRelativeFlagHoldsForItsHandlerOnly) {
    CInstance* self = Make(kWatcher, 5, 7);
    Act(self, "action_set_relative", {1});
    // Relative to (5, 7), the move by (10, 0) ends at (15, 7).
    Act(self, "action_move_to", {10, 0});
    EXPECT_FLOAT_EQ(self->x, 15);
    EXPECT_FLOAT_EQ(self->y, 7);
    // Raised while the flag is set: the nested handler must start with it cleared, and the outer
    // value must return when it ends.
    PerformEventOwnObject(self, self, kEventOther, kOtherUser0);
    EXPECT_EQ(log, std::vector<std::string>{"inner absolute"});
    EXPECT_TRUE(Event_ArgumentRelative()) << "back after the nested handler";
}

} // namespace
