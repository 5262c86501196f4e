// The step's delivery of an event to the instances of the objects that handle it: the handler is
// found once per object, so what an event does to the instances and the handlers on the way must
// still decide what the instances after it receive, and a handler must see what a dispatch of its
// own shows it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Record.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Step.h"
#include "support/EventGame.h"

namespace {
using tarn::test::EventGame;

constexpr int kParent = 0, kChild = 1, kOther = 2;

std::string Line(const char* name, const CInstance* self, int object) {
    return std::string(name) + " " + std::to_string(self->id) + " " + std::to_string(object) + " 3 0";
}

struct UpkeepCase {
    const char* name;
    // Done by the first child's step to the second child.
    std::function<void(EventGame& game, CInstance* second)> act;
    // The log of the step after the first child's line, given the second child.
    std::function<std::vector<std::string>(CInstance* second)> rest;
};

class StepDeliveryTest : public ::testing::TestWithParam<UpkeepCase> {};

// oParent and oOther have a step of their own, oChild (a child of oParent) too.
TEST_P(StepDeliveryTest, WhatAStepEventDoesDecidesWhatTheInstancesAfterItReceive) {
    EventGame game;
    CInstance* second = nullptr;
    bool acted = false;
    const int parentStep = game.Logger("parent-step");
    const int childStep =
        game.Logger("child-step", [&](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
            if (acted) return;
            acted = true;
            GetParam().act(game, second);
        });
    const int otherStep = game.Logger("other-step");
    ASSERT_TRUE(
        game.Load(GameDataBuilder()
                      .Header({})
                      .Objects({ObjectDef{.name = "oParent", .events = {{3, 0, parentStep}}},
                                ObjectDef{.name = "oChild", .parent = kParent, .events = {{3, 0, childStep}}},
                                ObjectDef{.name = "oOther", .events = {{3, 0, otherStep}}}})
                      .Build()));
    CInstance* first = game.World().Spawn(kChild);
    second = game.World().Spawn(kChild);
    HandleStep(kStepNormal);
    std::vector<std::string> expected{Line("child-step", first, kChild)};
    for (const std::string& line : GetParam().rest(second))
        expected.push_back(line);
    EXPECT_EQ(game.Log(), expected);
    UpdateActiveLists();
}

const UpkeepCase kUpkeepCases[] = {
    {"Untouched", [](EventGame&, CInstance*) {},
     [](CInstance* second) { return std::vector<std::string>{Line("child-step", second, kChild)}; }},
    {"Destroyed", [](EventGame&, CInstance* second) { second->marked = true; },
     [](CInstance*) { return std::vector<std::string>{}; }},
    {"Deactivated",
     [](EventGame&, CInstance* second) {
         second->deactivated = true;
         Run_ActivationChangedList().Push(second);
     },
     [](CInstance*) { return std::vector<std::string>{}; }},
    {"ChangedObject", [](EventGame&, CInstance* second) { second->ChangeObject(kOther); },
     [](CInstance* second) { return std::vector<std::string>{Line("other-step", second, kOther)}; }},
    {"JoinedByANewInstance", [](EventGame& game, CInstance*) { game.World().Spawn(kChild); },
     [](CInstance* second) { return std::vector<std::string>{Line("child-step", second, kChild)}; }},
    {"HandlerCleared",
     [](EventGame&, CInstance*) {
         Object_Get(kChild)->GetEvent(kEventStep, kStepNormal)->ClearCode();
         Object_BuildEventLists();
     },
     [](CInstance* second) { return std::vector<std::string>{Line("parent-step", second, kParent)}; }},
};

INSTANTIATE_TEST_SUITE_P(Cases, StepDeliveryTest, ::testing::ValuesIn(kUpkeepCases),
                         [](const ::testing::TestParamInfo<UpkeepCase>& info) { return info.param.name; });

// What a step handler reads of the dispatch state while it runs.
struct Seen {
    EventGlobals globals;
    int depth;
    bool relative;
    int argumentCount;
};

TEST(StepDelivery, EachHandlerSeesItsOwnDispatchStateAndTheOuterStateIsBackAfterwards) {
    EventGame game;
    std::vector<Seen> seen;
    const int probe =
        game.Code("probe", [&seen](CInstance*, CInstance*, ScriptValue& result, int, ScriptValue**) {
            seen.push_back({Event_Globals(), Event_DispatchDepth(), Event_ArgumentRelative(), VMArgCount()});
            Event_ArgumentRelative() = true; // left set: the next run still starts cleared
            result = MakeReal(1);
        });
    ASSERT_TRUE(game.Load(GameDataBuilder()
                              .Header({})
                              .Objects({ObjectDef{.name = "oProbe", .events = {{3, 0, probe}}}})
                              .Build()));
    CInstance* alone = game.World().Spawn(0);
    game.World().Spawn(0);
    game.World().Spawn(0);
    PerformEventOwnObject(alone, alone, kEventStep, kStepNormal);
    const Seen byItself = seen.front();
    seen.clear();
    Event_ArgumentRelative() = false;
    {
        const EventGlobalsScope outer(7, kEventAlarm, 3);
        HandleStep(kStepNormal);
        const EventGlobals after = Event_Globals();
        EXPECT_EQ(after.object, 7);
        EXPECT_EQ(after.type, kEventAlarm);
        EXPECT_EQ(after.number, 3);
    }
    EXPECT_EQ(Event_DispatchDepth(), 0);
    EXPECT_FALSE(Event_ArgumentRelative());
    ASSERT_EQ(seen.size(), 3u);
    for (const Seen& run : seen) {
        EXPECT_EQ(run.globals.object, byItself.globals.object);
        EXPECT_EQ(run.globals.type, byItself.globals.type);
        EXPECT_EQ(run.globals.number, byItself.globals.number);
        EXPECT_EQ(run.depth, byItself.depth);
        EXPECT_EQ(run.relative, byItself.relative);
        EXPECT_EQ(run.argumentCount, byItself.argumentCount);
    }
    EXPECT_EQ(byItself.depth, 1);
    EXPECT_FALSE(byItself.relative);
}

// A series leaves its state set from run to run: a dispatch of its own between two runs (an
// instance that changed object on the way) must still see the outer state, and the enclosing
// call's arguments are back after the step.
TEST(StepDelivery, ADispatchBetweenTwoRunsOfASeriesSeesTheOuterState) {
    EventGame game;
    std::vector<int> depths;
    std::vector<int32_t> owners;
    CInstance* second = nullptr;
    const auto probe = [&depths, &owners] {
        depths.push_back(Event_DispatchDepth());
        owners.push_back(Event_Globals().object);
    };
    const int changer = game.Code("changer", [&](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        probe();
        if (second->objectIndex == 0) second->ChangeObject(1);
    });
    const int other = game.Code("other", [&](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) { probe(); });
    ASSERT_TRUE(game.Load(GameDataBuilder()
                              .Header({})
                              .Objects({ObjectDef{.name = "oChanger", .events = {{3, 0, changer}}},
                                        ObjectDef{.name = "oOther", .events = {{3, 0, other}}}})
                              .Build()));
    game.World().Spawn(0);
    second = game.World().Spawn(0);
    game.World().Spawn(0);
    ScriptValue* outerPointers[1] = {};
    Script_CurrentArguments() = {outerPointers, nullptr, 1};
    HandleStep(kStepNormal);
    const ScriptArguments after = Script_CurrentArguments();
    Script_CurrentArguments() = {};
    EXPECT_EQ(after.pointers, outerPointers);
    EXPECT_EQ(after.count, 1);
    EXPECT_EQ(depths, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(owners, (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(Event_DispatchDepth(), 0);
    UpdateActiveLists();
}

} // namespace
