// The room draw's walk over the instances finds each object's Draw handler once for the walk: what
// a Draw event does to the instances and the handlers on the way must still decide what the
// instances after it draw, exactly as when each instance is drawn on its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Object/Object_Main.h"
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

// oDrawer draws, oHeir (a child of oDrawer) inherits its Draw event, oPlain has none. The room
// holds an oDrawer that acts, the second instance (an oDrawer), an oHeir and an oPlain; the log
// of one draw of them, by the walk or each on its own.
std::vector<std::string> DrawLog(const WalkCase& c, bool walk) {
    EventGame game;
    CInstance* second = nullptr;
    bool acted = false;
    const int draw = game.Logger("draw", [&](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        if (acted) return;
        acted = true;
        c.act(second);
    });
    EXPECT_TRUE(
        game.Load(GameDataBuilder()
                      .Header({})
                      .Objects({ObjectDef{.name = "oDrawer", .events = {{kEventDraw, kDrawNormal, draw}}},
                                ObjectDef{.name = "oHeir", .parent = kDrawer}, ObjectDef{.name = "oPlain"}})
                      .Build()));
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

} // namespace
