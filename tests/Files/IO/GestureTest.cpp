// Touch gestures on the fake clock, with the held state of the mouse devices set step by step: which
// gesture events each step raises, with which data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/IO/Gesture_Class.h"
#include "Files/IO/IO_State.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Values.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/BuiltinCall.h"
#include "support/DsMapRead.h"
#include "support/EventGame.h"
#include "support/FakeClock.h"
#include "support/GeometryWorld.h"

namespace {
using tarn::test::EventGame;

class Gestures : public ::testing::Test {
protected:
    Gestures() {
        DS_FreeAll();
        Gesture_Settings() = GestureSettings{};
        const int log = game.Code("log", [this](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
            const EventGlobals e = Event_Globals();
            seen.push_back(std::to_string(e.number));
            maps.push_back(Run_Values().eventDataMap);
        });
        std::vector<EventDef> events;
        for (int kind = 0; kind <= 12; ++kind)
            events.push_back({13, kind, log});
        EXPECT_TRUE(game.Load(GameDataBuilder()
                                  .Header({})
                                  .Sprites({"sBox"})
                                  .Objects({ObjectDef{.name = "oTouch", .sprite = 0, .events = events}})
                                  .Build()));
        tarn::test::SetSpriteShape(*Sprite_Get(0), {.right = 199, .bottom = 199});
        game.World().Spawn(0);
        Runner_Game().header.layerMode = true;
    }
    ~Gestures() override {
        Gesture_Shutdown();
        Gesture_Settings() = GestureSettings{};
        Runner_Game().header.layerMode = false;
        DS_FreeAll();
    }
    // One gesture update after `milliseconds`, with device `device` held at (x, y) or not.
    std::vector<std::string> Step(int milliseconds, bool held, int x = 50, int y = 50, int device = 0) {
        clock.Advance(int64_t{milliseconds} * 1000);
        IOMouseDevice& d = IO_InputState().mouse[device];
        d.held[0] = held;
        d.x = x;
        d.y = y;
        seen.clear();
        maps.clear();
        Gesture_Update();
        return seen;
    }
    // The value under the key in the map of the n-th event of the last step.
    double Value(size_t event, const char* key) const { return tarn::test::MapReal(maps.at(event), key); }

    tarn::test::FakeClock clock;
    EventGame game;
    std::vector<std::string> seen;
    std::vector<int> maps;
};

using Log = std::vector<std::string>;

TEST_F(Gestures, AQuickClickIsATapInTheStepOfTheRelease) {
    EXPECT_EQ(Step(0, true), Log{});
    EXPECT_EQ(Step(50, false), Log{"0"});
    EXPECT_EQ(Value(0, "tapcount"), 1);
    EXPECT_EQ(tarn::test::MapSize(maps.at(0)), 21);
    for (const char* key :
         {"gesture",       "touch",         "posX",         "posY",         "rawposX",      "rawposY",
          "guiposX",       "guiposY",       "diffX",        "diffY",        "rawdiffX",     "rawdiffY",
          "guidiffX",      "guidiffY",      "rawstartposX", "rawstartposY", "guistartposX", "guistartposY",
          "viewstartposX", "viewstartposY", "tapcount"})
        EXPECT_FALSE(std::isnan(Value(0, key))) << key;
    EXPECT_EQ(Value(0, "rawposX"), 50);
    EXPECT_EQ(Run_Values().eventDataMap, -1) << "only while the event runs";
}

TEST_F(Gestures, ASecondClickCountsAndBecomesADoubleTap) {
    Step(0, true);
    EXPECT_EQ(Step(50, false), Log{"0"});
    EXPECT_EQ(Step(30, true), Log{});
    EXPECT_EQ(Step(30, false), (Log{"0", "1"})) << "a tap with count 2, then the double tap";
    EXPECT_EQ(Value(0, "tapcount"), 2);
}

TEST_F(Gestures, WithoutTapCountingOnlyTheDoubleTapIsRaised) {
    Gesture_Settings().tapCounting = false;
    Step(0, true);
    EXPECT_EQ(Step(50, false), Log{});
    EXPECT_EQ(Step(30, true), Log{});
    EXPECT_EQ(Step(30, false), (Log{"1"}));
}

TEST_F(Gestures, HoldingStillStartsADragAtThePressAndAFastReleaseIsAFlick) {
    Step(0, true, 20, 30);
    EXPECT_EQ(Step(200, true, 20, 30), Log{"2"}) << "long enough: a drag, no tap";
    EXPECT_EQ(Value(0, "rawposX"), 20);
    EXPECT_EQ(Step(16, true, 60, 30), Log{"3"});
    EXPECT_EQ(Step(16, false, 60, 30), (Log{"4", "5"}));
    EXPECT_EQ(Value(0, "isflick"), 1);
}

TEST_F(Gestures, TwoFingersMovingApartAndTogetherPinch) {
    std::vector<std::string> all;
    const auto fingers = [&](int spread) { // finger 0 left of the centre, finger 1 right of it
        for (const int device : {0, 1}) {
            const Log step =
                Step(device == 0 ? 16 : 0, true, device == 0 ? 50 - spread : 50 + spread, 50, device);
            all.insert(all.end(), step.begin(), step.end());
        }
    };
    for (const int spread : {10, 30, 40, 50, 30, 15})
        fingers(spread);
    const auto first = [&all](const char* kind) {
        return std::find(all.begin(), all.end(), kind) - all.begin();
    };
    ASSERT_LT(first("6"), static_cast<long>(all.size())) << "pinch start";
    EXPECT_LT(first("6"), first("8")) << "then pinch out while they part";
    EXPECT_LT(first("8"), first("7")) << "and pinch in while they close";
    const Log release = Step(16, false, 0, 0, 1);
    ASSERT_FALSE(release.empty());
    EXPECT_EQ(release[0], "9") << "one finger up ends it";
}

TEST_F(Gestures, ARotationAcrossTwoPiKeepsItsRelativeAnglesSmall) {
    std::vector<double> relative;
    bool started = false;
    for (int i = 0; i <= 14; ++i) {
        const double angle = 5.6 + 0.1 * i; // crosses 2 pi
        const int dx = static_cast<int>(std::lround(40 * std::sin(angle))),
                  dy = static_cast<int>(std::lround(40 * std::cos(angle)));
        for (const int device : {0, 1}) {
            const int sign = device == 0 ? -1 : 1;
            Step(device == 0 ? 16 : 0, true, 100 + sign * dx, 100 + sign * dy, device);
            for (size_t e = 0; e < seen.size(); ++e) {
                started = started || seen[e] == "10";
                if (seen[e] == "11") relative.push_back(Value(e, "relativeangle"));
            }
        }
    }
    EXPECT_TRUE(started);
    ASSERT_FALSE(relative.empty());
    for (const double r : relative)
        EXPECT_LT(std::fabs(r), 10) << "no jump of a whole turn";
}

TEST_F(Gestures, TheSettingsBuiltinsTakeSeconds) {
    Function_Free();
    Gesture_InitFunctions();
    tarn::test::CallBuiltinReals("gesture_double_tap_time", {0.3});
    EXPECT_DOUBLE_EQ(tarn::test::CallBuiltinReals("gesture_get_double_tap_time").real, 0.3);
    EXPECT_EQ(Gesture_Settings().doubleTapTime, 300000);
    EXPECT_EQ(Function_Count(), 22);
    Function_Free();
}

TEST_F(Gestures, NothingHappensOutsideLayerMode) {
    Runner_Game().header.layerMode = false;
    Step(0, true);
    EXPECT_EQ(Step(50, false), Log{});
    EXPECT_TRUE(tarn::test::MapsWithKey("gesture").empty());
}

TEST(GestureDirections, AngleWrapsAtTwoPi) {
    EXPECT_FLOAT_EQ(Gesture_Direction(0, 1), 0);
    EXPECT_NEAR(Gesture_Direction(1, 0), 1.5707964f, 1e-6);
    EXPECT_NEAR(Gesture_Direction(-0.001f, 1), 6.2831855f - 0.001f, 1e-4) << "just left of up: near 2 pi";
}

} // namespace
