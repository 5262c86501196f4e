// The room draw's walk over the instances finds each object's Draw handler once for the walk: what
// a Draw event does to the instances and the handlers on the way must still decide what the
// instances after it draw, exactly as when each instance is drawn on its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Record.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Object/Object_Event.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_EventSeries.h"
#include "Files/Run/Run_Step.h"
#include "support/EventGame.h"

namespace {
using tarn::test::EventGame;

constexpr int kDrawer = 0, kHeir = 1, kPlain = 2;

struct WalkCase {
    const char* name;
    // Done by the first instance's Draw event to the second instance.
    std::function<void(CInstance* second)> act;
};

// oDrawer draws with the code given, oHeir (a child of oDrawer) inherits its Draw event, oPlain has
// none.
bool LoadDrawers(EventGame& game, int draw) {
    const ObjectDef drawer{.name = "oDrawer", .events = {{kEventDraw, kDrawNormal, draw}}};
    const ObjectDef heir{.name = "oHeir", .parent = kDrawer};
    const ObjectDef plain{.name = "oPlain"};
    return game.Load(GameDataBuilder().Header({}).Objects({drawer, heir, plain}).Build());
}

// The room holds an oDrawer that acts, the second instance (an oDrawer), an oHeir and an oPlain;
// the log of one draw of them, by the walk or each on its own.
std::vector<std::string> DrawLog(const WalkCase& c, bool walk) {
    EventGame game;
    CInstance* second = nullptr;
    bool acted = false;
    const int draw = game.Logger("draw", [&](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        if (acted) return;
        acted = true;
        c.act(second);
    });
    EXPECT_TRUE(LoadDrawers(game, draw));
    std::vector<CInstance*> instances;
    for (const int object : {kDrawer, kDrawer, kHeir, kPlain, kHeir})
        instances.push_back(game.World().Spawn(object));
    second = instances[1];
    EventWalk draws(kEventDraw, kDrawNormal);
    for (CInstance* instance : instances)
        if (walk)
            Room_DrawInstance(instance, draws);
        else
            Room_DrawInstance(instance);
    UpdateActiveLists();
    return game.Log();
}

class RoomDrawWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(RoomDrawWalk, DrawsWhatEachInstanceDrawnOnItsOwnDraws) {
    const std::vector<std::string> alone = DrawLog(GetParam(), false);
    EXPECT_FALSE(alone.empty());
    EXPECT_EQ(DrawLog(GetParam(), true), alone);
}

const WalkCase kWalkCases[] = {
    {"Untouched", [](CInstance*) {}},
    {"Destroyed", [](CInstance* second) { second->marked = true; }},
    {"ChangedToAnObjectWithoutDraw", [](CInstance* second) { second->ChangeObject(kPlain); }},
    {"ChangedToAnObjectThatInherits", [](CInstance* second) { second->ChangeObject(kHeir); }},
    {"HandlerCleared",
     [](CInstance*) {
         Object_Get(kDrawer)->GetEvent(kEventDraw, kDrawNormal)->ClearCode();
         Object_BuildEventLists();
     }},
    {"ParentRemoved",
     [](CInstance*) {
         Object_Get(kHeir)->parentIndex = -1;
         Object_BuildEventLists();
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, RoomDrawWalk, ::testing::ValuesIn(kWalkCases),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

// What a Draw event reads of the dispatch state while it runs.
struct DrawSeen {
    uint32_t resultKind;
    int depth;
    int32_t owner;
    bool relative;
    int argumentCount;
};

// The walk sets the run state once and keeps it from run to run: each run must still be handed a
// fresh undefined result, the relative flag cleared and its own owner, whatever the run before it
// left, and the outer state must be back after the walk.
TEST(RoomDrawWalkState, EachRunStartsAsAloneAndTheOuterStateIsBackAfterTheWalk) {
    EventGame game;
    std::vector<DrawSeen> seen;
    const auto record = [&seen](CInstance*, CInstance*, ScriptValue& result, int, ScriptValue**) {
        seen.push_back({result.kind, Event_DispatchDepth(), Event_Globals().object, Event_ArgumentRelative(),
                        VMArgCount()});
        Event_ArgumentRelative() = true;
        result = MakeReal(1);
    };
    ASSERT_TRUE(LoadDrawers(game, game.Code("probe", record)));
    std::vector<CInstance*> instances;
    for (const int object : {kDrawer, kPlain, kHeir, kDrawer})
        instances.push_back(game.World().Spawn(object));
    ScriptValue* outerPointers[1] = {};
    Script_CurrentArguments() = {outerPointers, nullptr, 1};
    Event_ArgumentRelative() = true;
    {
        const EventGlobalsScope outer(7, kEventAlarm, 3);
        {
            EventWalk draws(kEventDraw, kDrawNormal);
            for (CInstance* instance : instances)
                Room_DrawInstance(instance, draws);
        }
        const EventGlobals after = Event_Globals();
        EXPECT_EQ(after.object, 7);
        EXPECT_EQ(after.type, kEventAlarm);
        EXPECT_EQ(after.number, 3);
    }
    const ScriptArguments arguments = Script_CurrentArguments();
    Script_CurrentArguments() = {};
    EXPECT_EQ(arguments.pointers, outerPointers);
    EXPECT_EQ(arguments.count, 1);
    EXPECT_TRUE(Event_ArgumentRelative());
    Event_ArgumentRelative() = false;
    EXPECT_EQ(Event_DispatchDepth(), 0);
    ASSERT_EQ(seen.size(), 3u);
    for (const DrawSeen& run : seen) {
        EXPECT_EQ(run.resultKind, static_cast<uint32_t>(VALUE_UNDEFINED));
        EXPECT_EQ(run.depth, 1);
        EXPECT_EQ(run.owner, kDrawer);
        EXPECT_FALSE(run.relative);
        EXPECT_EQ(run.argumentCount, 0);
    }
}

} // namespace
