// Input recording and playback in a running game: a run driven by scripted input is recorded, a
// second run plays the file back while other input arrives, and both runs see the same input step
// by step and end in the same saved game.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Graphics/Graphics_ViewMapping.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_Record.h"
#include "Files/IO/IO_State.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Run/Run_SaveGame.h"
#include "Win32/CommandLine.h"
#include "Win32/WinMain.h"
#include "support/CompiledCodeTable.h"
#include "support/InProcessRunner.h"
#include "support/ScriptedInput.h"

namespace {
using tarn::test::CompiledCodeTable;
using tarn::test::ScriptedInput;

// Steps are numbered from 0, so the last is 99. The Quit scripted for step 100 is pushed at the
// end of step 99.
constexpr int kSteps = 100;

// The handlers below capture nothing and reach the script of the current run through this pointer.
// It is set just for the length of Run, because the scripts are locals of the test.
ScriptedInput* g_input = nullptr;
int g_step = 0;
std::vector<std::string> g_seen; // what the Step event saw, one line per step

// A file that cannot be opened gives an empty vector; for the recording, the size checks in the
// test then fail.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class InputRecording : public ::testing::Test {
protected:
    std::string WriteGame() {
        const int look = code.Add("look", [](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
            // Moving by the A key carries the input into the game's state, so the saved games
            // compared at the end depend on it.
            self->SetPosition(self->x + (IO_KeyDown('A') ? 1.0f : 0.0f), self->y);
            g_seen.push_back(std::to_string(IO_KeyDown('A')) + std::to_string(IO_KeyPressed('B')) + " '" +
                             IO_GetKeyboardString() + "' " + std::to_string(IO_ButtonPressed(1, 0)) +
                             std::to_string(IO_WheelUp(0)) + " " + std::to_string(GR_Window_DeviceMouseX(0)));
        });
        const int next = code.Add("next", [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
            // The save must come before the Push below, which on this last step delivers the Quit.
            if (g_step == kSteps - 1) Game_SaveToFile(CommandLine().playback ? "played.sav" : "recorded.sav");
            // Events pushed at the end of step n are what step n + 1 sees, so step 0 runs without
            // scripted input.
            g_input->Push(++g_step);
        });
        const std::vector<uint8_t> data =
            GameDataBuilder()
                .Header({.name = "Recording", .windowWidth = 160, .windowHeight = 120})
                .Objects({ObjectDef{.name = "oLook", .events = {{3, 0, look}, {3, 2, next}}}})
                .Rooms({RoomDef{
                    .name = "r", .width = 160, .height = 120, .speed = 30, .instances = {{.object = 0}}}})
                .Build();
        return runner.folder.Write("recording.win", std::string(data.begin(), data.end()));
    }
    // One run of the game with the input given and the options; what it saw.
    std::vector<std::string> Run(ScriptedInput& input, const std::string& game, const std::string& option) {
        g_seen.clear();
        g_step = 0;
        g_input = &input;
        // WinMain returns once the game has ended, so every handler runs inside this call. The
        // check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(WinMain({"tarn-runner", "-game", game, "-inawindow", option, file}), 0);
        g_input = nullptr;
        return g_seen;
    }

    tarn::test::InProcessRunner runner;
    CompiledCodeTable code;
    // This reads runner, so it must be declared after it: members are initialised in declaration
    // order. Both runs get the same path.
    std::string file = (runner.folder.Path() / "input.rec").string();
};

TEST_F(InputRecording, APlayedBackRunSeesWhatTheRecordedRunSaw) {
    const std::string game = WriteGame();
    ScriptedInput recorded;
    // A is down in steps 3 to 8, so the instance moves 6 pixels in all.
    recorded.Key(3, SDL_SCANCODE_A, true).Key(9, SDL_SCANCODE_A, false).Tap(12, SDL_SCANCODE_B);
    recorded.Text(20, "h\xC3\xA9").Motion(25, 40, 30).Click(30, 1, 40, 30).Wheel(40, 1).Quit(kSteps);
    const std::vector<std::string> first = Run(recorded, game, "-record");
    ASSERT_EQ(first.size(), static_cast<size_t>(kSteps));
    const std::vector<uint8_t> bytes = ReadFile(file);
    // This must hold before the pointers into frames 5 and 30 are formed below. Records have a
    // fixed size, so frame n starts at n * kRecordFrameSize.
    ASSERT_EQ(bytes.size(), kSteps * kRecordFrameSize);
    const uint8_t* frame5 = bytes.data() + 5 * kRecordFrameSize;
    EXPECT_EQ(frame5[2060 + 'A'], 1) << "A held in frame 5";
    EXPECT_EQ(frame5[2052], 'A') << "the last key";
    const uint8_t* frame30 = bytes.data() + 30 * kRecordFrameSize;
    EXPECT_EQ(frame30[2], 'h') << "the keyboard string";
    EXPECT_EQ(frame30[2968], 1) << "device 0's left button pressed";
    EXPECT_EQ(frame30[3026], 40) << "device 0's x";

    ScriptedInput live; // other input, which playback does not read
    // If this input got through, the click would change the logged button and mouse x, and the
    // text the logged string.
    live.Key(2, SDL_SCANCODE_Z, true).Click(4, 1, 100, 100).Text(6, "x").Quit(kSteps);
    const std::vector<std::string> second = Run(live, game, "-playback");
    EXPECT_EQ(second, first);
    // By step 30, A and B are up (00), the text of step 20 remains, the click gives 1, the wheel
    // of step 40 is still 0, and x is 40.
    EXPECT_EQ(first[30], "00 'h\xC3\xA9' 10 40");
    EXPECT_EQ(ReadFile(MapSavePath("played.sav")), ReadFile(MapSavePath("recorded.sav")));
    EXPECT_EQ(ReadFile(file).size(), kSteps * kRecordFrameSize) << "playback writes nothing";
}

} // namespace
