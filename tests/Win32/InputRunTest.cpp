// Keyboard and mouse reach a running game: a builder-made game played by the real frame loop
// in-process, its handlers logging the input events, while scripted SDL events arrive between
// frames as a player's would.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Instance.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Run/Run_Event.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Main.h"
#include "Shim/Win32/Win32Types.h"
#include "Win32/WinMain.h"
#include "support/BuiltinCall.h"
#include "support/CompiledCodeTable.h"
#include "support/DsMapRead.h"
#include "support/GeometryWorld.h"
#include "support/InProcessRunner.h"
#include "support/ScriptedInput.h"

namespace {
using tarn::test::CompiledCodeTable;
using tarn::test::ScriptedInput;

// What the game saw, step by step.
struct Seen {
    // The number of the step being played, from 0. It advances at the end of a step, so everything
    // logged within one step lands under the same key.
    int step = 0;
    std::map<int, std::vector<std::string>> keyEvents;   // types 5, 9 and 10
    // Reading a step that logged nothing through operator[] creates an empty list, which is why
    // the test can compare such steps with Log{}.
    std::map<int, std::vector<std::string>> mouseEvents; // type 6
    std::map<int, bool> leftHeld;                        // keyboard_check(vk_left) in the Step event
    std::map<int, std::string> keyboardString;
    std::map<int, bool> leftShiftHeld;
    // Overwritten in each step, so after the run it holds the final position.
    float playerX = 0;
} g_seen;

std::string KeyboardString(CInstance* self) {
    ScriptValue out = MakeUndefined();
    Variable_GetValue(self, Variable_BuiltIn_Find("keyboard_string"), kNoIndex, &out);
    const char* text = Value_GetStringText(out);
    // The text is copied before the value is freed, so the result does not depend on the value's
    // storage. A null text becomes an empty string.
    std::string copy = text ? text : "";
    FreeValue(out);
    return copy;
}

bool Check(int key) {
    return tarn::test::CallBuiltinReals("keyboard_check", {static_cast<double>(key)}).real == 1;
}

class InputRun : public ::testing::Test {
protected:
    // g_seen is a global shared by the tests of this fixture, so each test starts by clearing it.
    InputRun() { g_seen = Seen{}; }

    // oProbe (a 32 x 32 box at 20, 20) logs its keyboard and mouse events; oPlayer moves 4 pixels a
    // step by the arrows; oDriver looks at the input in its Step event and, at the end of each
    // step, pushes the events of the next one.
    std::string WriteGame() {
        // One handler serves all the probe's logged events. It asks which event is running instead
        // of being told, so the log shows the type and number that were really dispatched.
        const int log = code.Add("log", [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
            const EventGlobals e = Event_Globals();
            auto& list = e.type == 6 ? g_seen.mouseEvents : g_seen.keyEvents;
            list[g_seen.step].push_back("(" + std::to_string(e.type) + ", " + std::to_string(e.number) + ")");
        });
        const int shape = code.Add("shape", [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
            // The edges are inclusive: 0 to 31 is 32 pixels. With the probe at 20, 20 the box
            // covers 20 to 51, so the test's point 30, 30 is inside and 100, 100 is outside.
            tarn::test::SetSpriteShape(*Sprite_Get(0), {.right = 31, .bottom = 31});
        });
        const int steer =
            code.Add("steer", [](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
                // The two bools subtract to -1, 0 or 1, so holding both arrows cancels out.
                self->SetPosition(self->x + 4.0f * (Check(VK_RIGHT) - Check(VK_LEFT)), self->y);
                g_seen.playerX = self->x;
            });
        const int look = code.Add("look", [](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
            // This runs before the driver's end-of-step handler pushes more input, so it sees what
            // was scripted for this very step.
            g_seen.leftHeld[g_seen.step] = Check(VK_LEFT);
            g_seen.leftShiftHeld[g_seen.step] = Check(VK_LSHIFT);
            g_seen.keyboardString[g_seen.step] = KeyboardString(self);
        });
        const int next = code.Add("next", [this](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
            // The increment comes first: at the end of step 0 the events of step 1 are pushed.
            // Swapping the order would log every event one step late.
            input.Push(++g_seen.step);
        });
        std::vector<EventDef> probe = {{0, 0, shape}};
        // Nine keyboard events. 65 is the A key; the logs expected below show subtype 0 running
        // when no key is in the state asked about, and subtype 1 when some key is.
        for (const int type : {5, 9, 10})
            for (const int subtype : {65, 0, 1})
                probe.push_back({type, subtype, log});
        // In the expected logs, 50, 12 and 53 also run for a click away from the probe, while 0
        // and 4 need the pointer over it.
        for (const int subtype : {0, 50, 4, 12, 53, 10, 11, 60})
            probe.push_back({6, subtype, log});
        // An instance's object number is the position in the Objects list: 0 is the probe, 1 the
        // player, 2 the driver.
        const std::vector<uint8_t> data =
            GameDataBuilder()
                .Header({.name = "Input", .windowWidth = 160, .windowHeight = 120})
                .Sprites({"sBox"})
                .Objects({ObjectDef{.name = "oProbe", .sprite = 0, .events = probe},
                          ObjectDef{.name = "oPlayer", .events = {{3, 0, steer}}},
                          ObjectDef{.name = "oDriver", .events = {{3, 0, look}, {3, 2, next}}}})
                .Rooms({RoomDef{.name = "rInput",
                                .width = 160,
                                .height = 120,
                                .speed = 30,
                                .instances = {{.x = 20, .y = 20, .object = 0, .id = 100001},
                                              {.x = 80, .y = 60, .object = 1, .id = 100002},
                                              {.x = 0, .y = 100, .object = 2, .id = 100003}}}})
                .Build();
        return runner.folder.Write("input.win", std::string(data.begin(), data.end()));
    }

    tarn::test::InProcessRunner runner;
    CompiledCodeTable code;
    ScriptedInput input;
};

using Log = std::vector<std::string>;

TEST_F(InputRun, KeysClicksTheWheelAndTypingReachTheRunningGame) {
    const std::string game = WriteGame();
    // A is down in steps 1 and 2 and up in step 3, which separates the pressed, held and released
    // events.
    input.Key(1, SDL_SCANCODE_A, true);
    input.Key(3, SDL_SCANCODE_A, false);
    // Press and release both arrive before step 4, so that one step must report pressed, held and
    // released together.
    input.Tap(4, SDL_SCANCODE_A);
    input.Motion(5, 30, 30);
    input.Button(6, 1, true, 30, 30);
    input.Button(7, 1, false, 30, 30);
    input.Motion(8, 100, 100);
    input.Click(9, 1, 100, 100);
    input.Wheel(10, 1);
    input.Key(11, SDL_SCANCODE_LEFT, true).Key(15, SDL_SCANCODE_LEFT, false);
    input.Key(16, SDL_SCANCODE_RIGHT, true).Key(18, SDL_SCANCODE_RIGHT, false);
    // The order within the step matters: the backspace follows the text and removes the "!",
    // leaving the two characters expected below.
    input.Text(19, "h\xC3\xA9!").Tap(19, SDL_SCANCODE_BACKSPACE);
    input.Key(20, SDL_SCANCODE_LSHIFT, true).Key(21, SDL_SCANCODE_LSHIFT, false);
    // Pushed at the end of step 21, so steps 0 to 21 run and the counter stops at 22.
    input.Quit(22);
    ASSERT_EQ(WinMain({"tarn-runner", "-game", game, "-inawindow"}), 0);
    ASSERT_EQ(g_seen.step, 22) << "every scripted step ran";

    EXPECT_EQ(g_seen.keyEvents[0], (Log{"(5, 0)", "(9, 0)", "(10, 0)"}));
    EXPECT_EQ(g_seen.keyEvents[1], (Log{"(5, 65)", "(9, 65)", "(5, 1)", "(9, 1)", "(10, 0)"}));
    // A is still held, so type 5 runs for 65 and 1, but nothing was newly pressed or released, so
    // types 9 and 10 run with 0.
    EXPECT_EQ(g_seen.keyEvents[2], (Log{"(5, 65)", "(5, 1)", "(9, 0)", "(10, 0)"}));
    // On the release, type 10 runs for the key while type 5 already reports no key held.
    EXPECT_EQ(g_seen.keyEvents[3], (Log{"(10, 65)", "(5, 0)", "(9, 0)", "(10, 1)"}));
    EXPECT_EQ(g_seen.keyEvents[4], (Log{"(5, 65)", "(9, 65)", "(10, 65)", "(5, 1)", "(9, 1)", "(10, 1)"}));

    EXPECT_EQ(g_seen.mouseEvents[0], Log{}) << "the mouse starts outside the probe";
    EXPECT_EQ(g_seen.mouseEvents[4], Log{});
    EXPECT_EQ(g_seen.mouseEvents[5], (Log{"(6, 10)"}));
    EXPECT_EQ(g_seen.mouseEvents[6], (Log{"(6, 0)", "(6, 50)", "(6, 4)", "(6, 12)", "(6, 53)"}));
    // None of the eight subtypes the probe handles answers to the release, and the held event 0
    // has stopped too.
    EXPECT_EQ(g_seen.mouseEvents[7], Log{});
    EXPECT_EQ(g_seen.mouseEvents[8], (Log{"(6, 11)"}));
    EXPECT_EQ(g_seen.mouseEvents[9], (Log{"(6, 50)", "(6, 12)", "(6, 53)"})) << "a click on empty space";
    EXPECT_EQ(g_seen.mouseEvents[10], (Log{"(6, 60)"}));

    // Steps 10 and 16 lie just outside the held range, so both edges are checked: down from step
    // 11, up again at step 15.
    for (int step = 10; step <= 16; ++step)
        EXPECT_EQ(g_seen.leftHeld[step], step >= 11 && step <= 14) << "step " << step;
    // 80 - 16 + 8 = 72. Left is held in steps 11 to 14, right in 16 and 17.
    EXPECT_EQ(g_seen.playerX, 80 - 4 * 4 + 4 * 2) << "four steps left, two right";
    EXPECT_EQ(g_seen.keyboardString[18], "");
    EXPECT_EQ(g_seen.keyboardString[19], "h\xC3\xA9");
    EXPECT_FALSE(g_seen.leftShiftHeld[19]);
    EXPECT_TRUE(g_seen.leftShiftHeld[20]) << "the sided Shift follows the system's key state";
    EXPECT_FALSE(g_seen.leftShiftHeld[21]);
}

} // namespace

namespace {
struct PadRun {
    std::map<int, std::string> systemEvents; // step: the map of the system event that ran
    std::map<int, bool> facePressed;
} g_pad;

TEST_F(InputRun, AControllerPluggedInDuringTheGameIsDiscoveredAndRead) {
    g_pad = PadRun{};
    // Opened by the handler below, which captures it by reference. It must outlive WinMain, since
    // the test closes it afterwards.
    SDL_Joystick* pad = nullptr;
    const int system = code.Add("system", [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        // The map is turned into text inside the event, so the checks after the run need no map.
        const int map = Async_LoadMap();
        g_pad.systemEvents[g_seen.step] =
            tarn::test::MapText(map, "event_type") + " " +
            std::to_string(static_cast<int>(tarn::test::MapReal(map, "pad_index")));
    });
    const int read = code.Add("read", [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        g_pad.facePressed[g_seen.step] =
            tarn::test::CallBuiltinReals("gamepad_button_check_pressed", {0, 32769}).real == 1;
    });
    // Timeline: the pad is attached at the end of step 1, its button goes down at the end of step
    // 4, and the quit follows at the end of step 7.
    const int next = code.Add("next", [&pad](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        const int step = ++g_seen.step;
        if (step == 2) {
            SDL_VirtualJoystickDesc desc{};
            desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
            desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
            desc.naxes = 6;
            desc.nbuttons = 15;
            // Attaching gives a device index, and opening that index gives the handle needed to
            // set the button later.
            pad = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
        }
        // The button is not let go again, so steps 6 and 7 see it held. A check that answered for
        // held buttons would report those steps as well.
        if (step == 5) SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
        if (step == 8) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
    const std::vector<uint8_t> data =
        GameDataBuilder()
            .Header({.name = "Pads", .windowWidth = 64, .windowHeight = 48, .optionBits = 4})
            .Objects({ObjectDef{.name = "oPad", .events = {{7, 75, system}, {3, 0, read}, {3, 2, next}}}})
            .Rooms({RoomDef{.name = "r", .speed = 30, .instances = {{.object = 0}}}})
            .Build();
    const std::string game = runner.folder.Write("pads.win", std::string(data.begin(), data.end()));
    EXPECT_EQ(WinMain({"tarn-runner", "-game", game, "-inawindow"}), 0);
    // The test opened this handle itself, so it closes it, and does so before detaching the
    // device.
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(0);
    // Entries are keyed by step, so this counts the steps in which a system event ran. It must
    // hold before begin() is read.
    ASSERT_EQ(g_pad.systemEvents.size(), 1u);
    EXPECT_EQ(g_pad.systemEvents.begin()->second, "gamepad discovered 0");
    std::vector<int> pressed;
    // The map iterates in ascending order of step, so the list needs no sorting.
    for (const auto& [step, down] : g_pad.facePressed)
        if (down) pressed.push_back(step);
    EXPECT_EQ(pressed, std::vector<int>{5}) << "gp_face1 pressed for one step, the first after it went down";
}
} // namespace
