/*
 * Checks the timeline table, the sorted moment lists in it, and how a step carries an instance
 * along a timeline. The table tests call the TimeLine_ functions directly and compare indexes,
 * names and moment times. The step tests load a built game, set the timeline fields of a spawned
 * instance, call DoStep and read from the game's log which moments ran. The table is shared state
 * addressed by index, so loading a game or deleting an entry changes what an index means.
 */
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Step.h"
#include "Files/Script/Script_Main.h"
#include "Files/Timeline/Timeline_Main.h"
#include "support/EventGame.h"

namespace {
using tarn::test::EventGame;

// Keeps the line's own order, so comparing the result checks the sorting as well as the contents.
std::vector<int32_t> Times(const CTimeLine& line) {
    std::vector<int32_t> times;
    for (int i = 0; i < line.GetMomentCount(); ++i)
        times.push_back(line.GetMomentTime(i));
    return times;
}

TEST(TimeLines, TheTableAddsFindsAndRenumbersOnDelete) {
    EventGame game;
    EXPECT_EQ(TimeLine_Add(), 0);
    EXPECT_STREQ(TimeLine_GetName(0), "__newtimeline0");
    // Loading replaces the table: the timeline added above is gone and index 0 is now the first
    // "tSame".
    ASSERT_TRUE(game.Load(GameDataBuilder()
                              .Header({})
                              .TimeLines({TimeLineDef{.name = "tSame"}, TimeLineDef{.name = "tSame"},
                                          TimeLineDef{.name = "tLast"}})
                              .Build()));
    EXPECT_EQ(TimeLine_Find("tSame"), 0) << "the first of two equal names";
    // Deleting closes the gap. "tLast" moves from 2 to 1, which is why index 2 is refused
    // afterwards.
    EXPECT_TRUE(TimeLine_Delete(1));
    EXPECT_EQ(TimeLine_Count(), 2);
    EXPECT_STREQ(TimeLine_GetName(1), "tLast");
    EXPECT_FALSE(TimeLine_Delete(2));
    EXPECT_STREQ(TimeLine_GetName(5), "<undefined>");
}

TEST(TimeLines, MomentsStaySortedAndAScriptAtATakenTimeReplacesItsContent) {
    // Stands outside the table, to show that edits made through a table index leave it alone. Its
    // times go in as 20, 0 and are read back as 0, 20 at the end.
    CTimeLine line;
    line.InsertMomentScript(20, 1);
    line.InsertMomentScript(0, 2);
    const int index = TimeLine_Add();
    CTimeLine& added = *TimeLine_Get(index);
    // The outer times come first, so the later insert at 10 has to land between them.
    for (const int32_t time : {0, 20})
        EXPECT_TRUE(TimeLine_MomentAddScript(index, time, 9));
    EXPECT_TRUE(TimeLine_MomentAddScript(index, 10, 3));
    // Time 10 already has a moment, so script 4 takes the place of script 3 and the count stays at
    // three.
    EXPECT_TRUE(TimeLine_MomentAddScript(index, 10, 4));
    EXPECT_EQ(Times(added), (std::vector<int32_t>{0, 10, 20}));
    EXPECT_EQ(CTimeLine::ScriptOf(added.GetMomentEvent(1)), 4);
    EXPECT_TRUE(CTimeLine::IsScript(added.GetMomentEvent(1)));
    added.ClearMoment(15);
    EXPECT_EQ(Times(added), (std::vector<int32_t>{0, 10, 20})) << "no moment at 15";
    added.ClearMoment(10);
    EXPECT_EQ(Times(added), (std::vector<int32_t>{0, 20}));
    EXPECT_EQ(added.FindMomentAtOrAfter(25), 2) << "past the last moment: the count";
    EXPECT_EQ(added.FindMomentAtOrBefore(-1), -1);
    EXPECT_EQ(added.GetMomentEvent(7), 0u);
    EXPECT_EQ(Times(line), (std::vector<int32_t>{0, 20}));
    TimeLine_Reset();
}

class TimeLineStepTest : public ::testing::Test {
protected:
    // tLine has moments at 0, 10 and 20; oRunner runs it.
    void Load(std::vector<MomentDef> moments) {
        // Any code given by the caller is overwritten; the time in the logger's name tells the
        // moments apart.
        for (MomentDef& moment : moments)
            moment.code = game.Logger("moment" + std::to_string(moment.time));
        ASSERT_TRUE(game.Load(GameDataBuilder()
                                  .Header({})
                                  .TimeLines({TimeLineDef{.name = "tLine", .moments = moments}})
                                  .Objects({ObjectDef{.name = "oRunner"}})
                                  .Build()));
        runner = game.World().Spawn(0);
        runner->timelineIndex = 0;
        runner->timelineRunning = true;
    }
    // A log line starts with the logger's name, followed by a space and the event's values.
    // Clearing the log means a second call reports just the steps made since.
    std::vector<std::string> Moments() {
        std::vector<std::string> names;
        for (const std::string& line : game.Log())
            names.push_back(line.substr(0, line.find(' ')));
        game.Log().clear();
        return names;
    }

    EventGame game;
    // Null until Load has spawned the instance.
    CInstance* runner = nullptr;
};

TEST_F(TimeLineStepTest, ForwardRunsEachMomentInTheStepThatPassesItAndLoopsBackToZero) {
    Load({{0}, {1}});
    runner->timelineLoop = true;
    // The line moves by 1 a step here. Going from 0 to 1 runs moment 0 but not moment 1, as the
    // end of the stretch is left for the next step.
    DoStep();
    EXPECT_EQ(Moments(), (std::vector<std::string>{"moment0"}));
    DoStep();
    EXPECT_EQ(Moments(), (std::vector<std::string>{"moment1"}));
    EXPECT_EQ(runner->timelinePosition, 0.0f) << "past the last moment a looping line starts again";
    DoStep();
    EXPECT_EQ(Moments(), (std::vector<std::string>{"moment0"}));
}

TEST_F(TimeLineStepTest, MovingBackwardStopsAtTheFirstMomentAtOrAfterTheNewPosition) {
    Load({{0}, {10}, {20}});
    // From 15 to 5 the line passes 10, yet nothing runs: 10 is the first moment at or after 5, and
    // the moment where the search stops is itself left out.
    runner->timelinePosition = 15;
    runner->timelineSpeed = -10;
    DoStep();
    EXPECT_EQ(Moments(), (std::vector<std::string>{}));
    EXPECT_EQ(runner->timelinePosition, 5.0f);
    runner->timelinePosition = 25;
    runner->timelineSpeed = -20;
    DoStep();
    EXPECT_EQ(Moments(), (std::vector<std::string>{"moment20"})) << "10 is the first at or after 5";
}

TEST_F(TimeLineStepTest, AtSpeedZeroAPositionSetDirectlyRunsTheMomentsItSkipped) {
    Load({{0}, {10}, {20}});
    // With no speed, the stretch to run lies between the previous position and the current one: 0
    // to 15 covers moments 0 and 10. The second step has nothing left to cover.
    runner->timelineSpeed = 0;
    runner->timelinePrevPosition = 0;
    runner->timelinePosition = 15;
    DoStep();
    EXPECT_EQ(Moments(), (std::vector<std::string>{"moment0", "moment10"}));
    DoStep();
    EXPECT_EQ(Moments(), (std::vector<std::string>{}));
}

TEST_F(TimeLineStepTest, AMomentThatSetsThePositionStopsTheAdvanceForThatStep) {
    const int jump = game.Code("jump", [](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
        self->timelinePosition = 30;
    });
    // The fixture's Load would put a logger in place of the jump code, so the game is built here.
    ASSERT_TRUE(game.Load(GameDataBuilder()
                              .Header({})
                              .TimeLines({TimeLineDef{.name = "tJump", .moments = {{0, jump}}}})
                              .Objects({ObjectDef{.name = "oRunner"}})
                              .Build()));
    runner = game.World().Spawn(0);
    runner->timelineIndex = 0;
    runner->timelineRunning = true;
    DoStep();
    // Exactly 30: the step's own movement is not added to a position the moment has set.
    EXPECT_EQ(runner->timelinePosition, 30.0f);
}

TEST_F(TimeLineStepTest, AMomentRunsWithTheTimeLinesEventGlobalsButNotWhileARoomChangeIsPending) {
    Load({{10}});
    TimeLine_PerformMoment(runner, runner, 0, 0);
    // After the instance's id come the event values; the last one is the moment's time.
    EXPECT_EQ(game.Log(),
              (std::vector<std::string>{"moment10 " + std::to_string(runner->id) + " 0 100000 10"}));
    // 0 is a room number, so it already counts as a pending change, and the log keeps its single
    // line.
    Run_State().pendingRoom = 0;
    TimeLine_PerformMoment(runner, runner, 0, 0);
    TimeLine_PerformMoment(runner, runner, 3, 0);
    EXPECT_EQ(game.Log().size(), 1u);
}

TEST_F(TimeLineStepTest, AScriptMomentRunsTheScript) {
    const int body = game.Logger("script");
    ASSERT_TRUE(game.Load(GameDataBuilder()
                              .Header({})
                              .Scripts({ScriptDef{.name = "scrMoment", .code = body}})
                              .TimeLines({TimeLineDef{.name = "tEmpty"}})
                              .Build()));
    ASSERT_TRUE(Script_Prepare());
    // Timeline 0, time 3, script 0: the empty timeline gains one moment, which is then performed
    // by its index 0.
    ASSERT_TRUE(TimeLine_MomentAddScript(0, 3, 0));
    CInstance* self = game.World().Spawn(0);
    TimeLine_PerformMoment(self, self, 0, 0);
    EXPECT_EQ(game.Log(), (std::vector<std::string>{"script " + std::to_string(self->id) + " 0 100000 3"}));
}

} // namespace
