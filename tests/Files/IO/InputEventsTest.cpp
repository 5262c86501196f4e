// The input events of the step: which keyboard, mouse and joystick events each step raises, in
// which order and on which instances, from the state that the step's input update fixed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/IO/IO_Events.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Step.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/EventGame.h"
#include "support/GeometryWorld.h"

namespace {
using tarn::test::EventGame;

// "(type, number)" of every logged event, and the instance that got it when asked.
std::vector<std::string> Events(const std::vector<std::string>& log, bool withInstance = false) {
    std::vector<std::string> events;
    for (const std::string& line : log) {
        const size_t id = line.find(' ') + 1, object = line.find(' ', id) + 1,
                     type = line.find(' ', object) + 1, number = line.find(' ', type) + 1;
        std::string event = "(" + line.substr(type, number - type - 1) + ", " + line.substr(number) + ")";
        if (withInstance) event += " " + line.substr(id, object - id - 1);
        events.push_back(event);
    }
    return events;
}

class InputEvents : public ::testing::Test {
protected:
    // Loads a game whose objects log the events given; object 0 has the sprite 0 of 32 x 32.
    void Load(std::vector<std::vector<std::pair<int, int>>> objects) {
        const int log = game.Logger("event");
        std::vector<std::optional<ObjectDef>> defs;
        for (const auto& events : objects) {
            ObjectDef def{.name = "o" + std::to_string(defs.size()), .sprite = defs.empty() ? 0 : -1};
            for (const auto& [type, subtype] : events)
                def.events.push_back({type, subtype, log});
            defs.push_back(def);
        }
        ASSERT_TRUE(game.Load(GameDataBuilder().Header({}).Sprites({"sBox"}).Objects(defs).Build()));
        tarn::test::SetSpriteShape(*Sprite_Get(0), {.right = 31, .bottom = 31});
        Step(); // the first update drops what came before it
    }
    CInstance* Place(int object, float x, float y) {
        CInstance* instance = game.World().Spawn(object);
        instance->SetPosition(x, y);
        return instance;
    }
    // One step; the events it raised.
    std::vector<std::string> Step(bool withInstance = false) {
        game.Log().clear();
        DoStep();
        return Events(game.Log(), withInstance);
    }
    static void Down(int key) { IO_OnKeyDown(key, 0, false); }
    static void Up(int key) { IO_OnKeyUp(key, 0); }

    EventGame game;
};

using Log = std::vector<std::string>;

TEST_F(InputEvents, KeysRaiseTheirEventsThenTheAnyAndNoKeyForms) {
    Load({{{5, 65}, {9, 65}, {10, 65}, {5, 0}, {5, 1}, {9, 0}, {9, 1}, {10, 0}, {10, 1}}});
    Place(0, 0, 0);
    EXPECT_EQ(Step(), (Log{"(5, 0)", "(9, 0)", "(10, 0)"})) << "a step without input";
    Down('A');
    EXPECT_EQ(Step(), (Log{"(5, 65)", "(9, 65)", "(5, 1)", "(9, 1)", "(10, 0)"}));
    EXPECT_EQ(Step(), (Log{"(5, 65)", "(5, 1)", "(9, 0)", "(10, 0)"}));
    Up('A');
    EXPECT_EQ(Step(), (Log{"(10, 65)", "(5, 0)", "(9, 0)", "(10, 1)"}));
    Down('A');
    Up('A');
    EXPECT_EQ(Step(), (Log{"(5, 65)", "(9, 65)", "(10, 65)", "(5, 1)", "(9, 1)", "(10, 1)"}));
}

TEST_F(InputEvents, EveryKeyCodeFromEightUpHasItsEventsAndLowerCodesNone) {
    Load({{{5, 7}, {5, 8}, {5, 186}, {9, 255}, {10, 162}}});
    Place(0, 0, 0);
    for (int key : {7, 8, 186, 255, 162})
        Down(key);
    Up(162);
    EXPECT_EQ(Step(), (Log{"(5, 8)", "(10, 162)", "(5, 186)", "(9, 255)"})) << "key by key, ascending";
}

// An instance made by a keyboard event misses that pass and gets the next one of the same step.
TEST_F(InputEvents, AnInstanceMadeDuringAPassIsSkippedByIt) {
    const int spawn = game.Code("spawn", [this](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        if (game.Room().active.Count() < 2) Place(1, 0, 0);
    });
    const int log = game.Logger("event");
    ASSERT_TRUE(game.Load(GameDataBuilder()
                              .Header({})
                              .Objects({ObjectDef{.name = "oSpawner", .events = {{5, 65, spawn}}},
                                        ObjectDef{.name = "oNew", .events = {{5, 65, log}, {9, 65, log}}}})
                              .Build()));
    Place(0, 0, 0);
    Step();
    Down('A');
    EXPECT_EQ(Step(true), (Log{"(9, 65) 100002"}));
    EXPECT_EQ(Step(true), (Log{"(5, 65) 100002"}));
}

struct ClickCase {
    const char* name;
    bool layerMode;
    int x, y;
    Log press;   // the step of the press
    Log release; // the step of the release
};

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

class MouseButtonEvents : public InputEvents, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MouseButtonEvents, AClickRaisesItsEventsInTheModesOrder) {
    const ClickCase& c = GetParam();
    Load({{{6, 0}, {6, 50}, {6, 4}, {6, 12}, {6, 53}, {6, 7}, {6, 13}, {6, 56}, {6, 1}}});
    Runner_Game().header.layerMode = c.layerMode;
    Place(0, 0, 0);
    IO_OnMouseMove(c.x, c.y);
    IO_OnMouseButtonDown(1, c.x, c.y);
    EXPECT_EQ(Step(), c.press);
    IO_OnMouseButtonUp(1, c.x, c.y);
    EXPECT_EQ(Step(), c.release);
    EXPECT_EQ(Step(), Log{});
    Runner_Game().header.layerMode = false;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MouseButtonEvents,
    ::testing::Values(
        ClickCase{"Legacy",
                  false,
                  10,
                  10,
                  {"(6, 0)", "(6, 50)", "(6, 4)", "(6, 12)", "(6, 53)"},
                  {"(6, 7)", "(6, 13)", "(6, 56)"}},
        ClickCase{"LayerMode",
                  true,
                  10,
                  10,
                  {"(6, 4)", "(6, 12)", "(6, 53)", "(6, 0)", "(6, 50)"},
                  {"(6, 7)", "(6, 13)", "(6, 56)"}},
        // Empty space: only the forms that go to all.
        ClickCase{"EmptySpace", false, 100, 10, {"(6, 50)", "(6, 12)", "(6, 53)"}, {"(6, 13)", "(6, 56)"}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(InputEvents, AClickWithinOneStepIsAPressAndARelease) {
    Load({{{6, 4}, {6, 7}, {6, 53}}});
    Place(0, 0, 0);
    IO_OnMouseMove(5, 5);
    IO_OnMouseButtonDown(1, 5, 5);
    IO_OnMouseButtonUp(1, 5, 5);
    EXPECT_EQ(Step(), (Log{"(6, 4)", "(6, 53)", "(6, 7)"}));
}

TEST_F(InputEvents, EnterAndLeaveAreRaisedOnceEachAsTheMouseCrossesTheInstance) {
    Load({{{6, 10}, {6, 11}, {6, 3}}});
    Place(0, 0, 0);
    IO_OnMouseMove(100, 100);
    EXPECT_EQ(Step(), Log{});
    IO_OnMouseMove(10, 10);
    EXPECT_EQ(Step(), (Log{"(6, 3)", "(6, 10)"}));
    EXPECT_EQ(Step(), (Log{"(6, 3)"}));
    IO_OnMouseMove(40, 10);
    EXPECT_EQ(Step(), (Log{"(6, 11)"}));
    EXPECT_EQ(Step(), Log{});
}

TEST_F(InputEvents, AnInstanceMadeUnderAStillMouseEntersAtTheNextMousePass) {
    Load({{{6, 10}}});
    IO_OnMouseMove(10, 10);
    Step();
    Place(0, 0, 0);
    Place(0, 200, 200);
    EXPECT_EQ(Step(true), (Log{"(6, 10) 100001"}));
    EXPECT_EQ(Step(), Log{});
}

TEST_F(InputEvents, TheWheelRaisesItsEventsToAll) {
    Load({{}, {{6, 60}, {6, 61}}});
    Place(1, 500, 500);
    bool handled = false;
    IO_OnWheelUp(0, 0, 0, handled);
    EXPECT_EQ(Step(), (Log{"(6, 60)"}));
    IO_OnWheelDown(0, 0, 0, handled);
    IO_OnWheelUp(0, 0, 0, handled);
    EXPECT_EQ(Step(), (Log{"(6, 60)", "(6, 61)"}));
    EXPECT_EQ(Step(), Log{});
}

// A joystick source that tests set: where each joystick stands, and how often it was asked.
struct FakeJoysticks {
    bool present[2] = {};
    JoystickPosition position[2];
    int presenceQueries = 0;
    int reads = 0;
} g_joysticks;

// Also forgets what the first pass found, as a fresh run would.
void InstallFakeJoysticks() {
    g_joysticks = FakeJoysticks{};
    IO_ResetJoysticks();
    IO_Services().joystickPresent = [](int n) {
        ++g_joysticks.presenceQueries;
        return g_joysticks.present[n];
    };
    IO_Services().readJoystick = [](int n, JoystickPosition& p) {
        ++g_joysticks.reads;
        p = g_joysticks.position[n];
        return g_joysticks.present[n];
    };
}

TEST_F(InputEvents, AJoystickHeldLeftRaisesItsEventEveryStep) {
    Load({{}, {{6, 16}, {6, 17}, {6, 19}, {6, 21}, {6, 28}, {6, 33}, {6, 43}}});
    Place(1, 0, 0);
    InstallFakeJoysticks();
    g_joysticks.present[0] = g_joysticks.present[1] = true;
    g_joysticks.position[0] = {10000, 50000, 0x81};
    g_joysticks.position[1] = {32768, 15000, 0x80};
    const Log expected = {"(6, 16)", "(6, 19)", "(6, 21)", "(6, 28)", "(6, 33)", "(6, 43)"};
    EXPECT_EQ(Step(), expected);
    EXPECT_EQ(Step(), expected);
    EXPECT_EQ(g_joysticks.presenceQueries, 2) << "presence is tested once, not every step";
    g_joysticks.present[1] = false;
    IO_OnDevicesChanged(true);
    EXPECT_EQ(Step(), (Log{"(6, 16)", "(6, 19)", "(6, 21)", "(6, 28)"}));
    GR_Settings().noDirectInput = true; // "-nodirectinput": no joystick events at all
    EXPECT_EQ(Step(), Log{});
    GR_Settings().noDirectInput = false;
}

TEST_F(InputEvents, JoysticksAreNeverAskedWhenNoObjectHandlesTheirEvents) {
    Load({{{6, 12}}});
    Place(0, 0, 0);
    InstallFakeJoysticks();
    g_joysticks.present[0] = true;
    Step();
    Step();
    EXPECT_EQ(g_joysticks.presenceQueries + g_joysticks.reads, 0);
}

} // namespace
