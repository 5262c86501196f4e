// The two sides of the keyboard and mouse state: messages write the pending side, each step's
// update copies it over, and the readers answer from the step side only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_State.h"
#include "Shim/Win32/Win32Types.h"
#include "support/ScriptedInput.h"

namespace {

// A fresh input state whose one-shot reseed has been used up, as after the first step of a run.
class InputState : public ::testing::Test {
protected:
    InputState() {
        IO_InputState() = IOState{};
        IO_Services() = IOServices{};
        IO_Update();
    }
    ~InputState() override {
        IO_InputState() = IOState{};
        IO_Services() = IOServices{};
    }
    static void Down(int key, bool repeat = false) { IO_OnKeyDown(key, 0, repeat); }
    static void Up(int key) { IO_OnKeyUp(key, 0); }
    static void Type(int character) { IO_OnChar(character); }
    static void Type(const std::vector<int>& characters) {
        for (int c : characters)
            Type(c);
    }
    static std::string Text() { return IO_GetKeyboardString(); }
    // held, pressed, released of the key this step.
    static std::string Flags(int key) {
        return std::string(IO_KeyDown(key) ? "H" : "-") + (IO_KeyPressed(key) ? "P" : "-") +
               (IO_KeyReleased(key) ? "R" : "-");
    }
    static std::string ButtonFlags(int button) {
        return std::string(IO_ButtonDown(button, 0) ? "H" : "-") + (IO_ButtonPressed(button, 0) ? "P" : "-") +
               (IO_ButtonReleased(button, 0) ? "R" : "-");
    }
};

TEST_F(InputState, AKeyIsSeenStepByStepWhateverHappensBetweenTheSteps) {
    Down('A');
    EXPECT_EQ(Flags('A'), "---") << "nothing changes before the step";
    IO_Update();
    EXPECT_EQ(Flags('A'), "HP-");
    Down('A', true); // auto-repeat
    IO_Update();
    EXPECT_EQ(Flags('A'), "H--");
    Up('A');
    IO_Update();
    EXPECT_EQ(Flags('A'), "--R");
    Down('B');
    Up('B'); // down and up between two steps
    IO_Update();
    EXPECT_EQ(Flags('B'), "-PR");
    IO_Update();
    EXPECT_EQ(Flags('B'), "---");
}

TEST_F(InputState, AClickShorterThanAStepIsPressedAndReleased) {
    IO_OnMouseButtonDown(1, 5, 6);
    IO_OnMouseButtonUp(1, 5, 6);
    IO_Update();
    EXPECT_EQ(ButtonFlags(1), "-PR");
    EXPECT_EQ(IO_GetLastButton(0), 1);
    EXPECT_EQ(IO_GetCurrentButton(0), 0);
    IO_OnMouseButtonDown(2, 5, 6);
    IO_Update();
    EXPECT_EQ(ButtonFlags(2), "HP-");
    EXPECT_EQ(IO_GetCurrentButton(0), 2);
    IO_Update();
    EXPECT_EQ(ButtonFlags(2), "H--");
}

// keyboard_key after each event, read at the next step.
TEST_F(InputState, TheCurrentKeyFallsBackToTheKeyHeldBeforeIt) {
    struct Event {
        char key;
        bool down;
        bool repeat;
        int current;
    };
    const std::vector<std::vector<Event>> cases = {
        {{'A', true, false, 'A'}, {'B', true, false, 'B'}, {'B', false, false, 'A'}, {'A', false, false, 0}},
        // Once B has repeated it is its own previous key: releasing it leaves no key.
        {{'A', true, false, 'A'}, {'B', true, false, 'B'}, {'B', true, true, 'B'}, {'B', false, false, 0}},
        // Releasing a key that is not the current one leaves the current one.
        {{'A', true, false, 'A'}, {'B', true, false, 'B'}, {'A', false, false, 'B'}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        IO_Clear();
        for (const Event& e : cases[i]) {
            if (e.down)
                Down(e.key, e.repeat);
            else
                Up(e.key);
            IO_Update();
            EXPECT_EQ(IO_GetCurrentKey(), e.current) << "case " << i << " key " << e.key;
        }
    }
}

TEST_F(InputState, TheKeyMapAppliesWhenTheMessageArrives) {
    IO_SetKeyMap('A', 'Z');
    IO_SetKeyMap('B', 300); // mapped outside the key codes: dropped
    int key = 'A';
    IO_OnKeyDown(key, 0, false);
    EXPECT_EQ(key, 'Z') << "the caller learns the mapped code";
    Down('B');
    IO_SetKeyMap('A', 'A'); // the key already recorded stays as it was mapped
    IO_Update();
    EXPECT_EQ(Flags('Z'), "HP-");
    EXPECT_EQ(Flags('A'), "---");
    EXPECT_EQ(Flags('B'), "---");
    EXPECT_EQ(IO_GetLastKey(), 'Z');
}

TEST_F(InputState, ReadersAndWritersKeepToTheirRanges) {
    Down('A');
    IO_OnMouseButtonDown(1, 0, 0);
    IO_Update();
    EXPECT_FALSE(IO_KeyDown(300));
    EXPECT_FALSE(IO_KeyDown(-1));
    EXPECT_EQ(IO_GetKeyMap(300), 300);
    EXPECT_EQ(IO_GetKeyMap(-2), -2);
    EXPECT_FALSE(IO_ButtonDown(4, 0));
    EXPECT_FALSE(IO_ButtonDown(0, 0));
    EXPECT_FALSE(IO_ButtonDown(1, 10));
    EXPECT_TRUE(IO_ButtonDown(1, 0));
    EXPECT_EQ(IO_GetCurrentButton(10), 0);
    IO_SetKeyMap(300, 1); // ignored
    IO_ClearKey(300);
    IO_SetCurrentButton(4, 0);
    EXPECT_EQ(IO_GetCurrentButton(0), 1);
    IO_SetCurrentButton(3, 9);
    EXPECT_EQ(IO_GetCurrentButton(9), 3) << "devices 1 to 9 take stores too";
    IO_ClearButton(1, 0);
    EXPECT_FALSE(IO_ButtonDown(1, 0));
    IO_Update();
    EXPECT_FALSE(IO_ButtonDown(1, 0)) << "the pending side was cleared too";
}

TEST_F(InputState, StoresToTheKeyVariablesLastUntilThePollSaysOtherwise) {
    Down('A');
    IO_Update();
    IO_SetCurrentKey('Q');
    EXPECT_EQ(IO_GetCurrentKey(), 'Q');
    IO_SetCurrentKey(256);
    EXPECT_EQ(IO_GetCurrentKey(), 'Q');
    IO_Update();
    EXPECT_EQ(IO_GetCurrentKey(), 'A') << "the poll restores the pending current key";
    IO_SetLastKey(7);
    EXPECT_EQ(IO_GetLastKey(), 7);
    IO_Update();
    EXPECT_EQ(IO_GetLastKey(), 7);
    EXPECT_EQ(IO_GetCurrentKey(), 0) << "setting the last key also drops the current one";
}

TEST_F(InputState, TheKeyboardStringFollowsItsTypingRules) {
    Type({8, 'h', 9, 0x1B, 0xE9, 8, 'i'});
    EXPECT_EQ(Text(), "") << "typing shows at the next step";
    IO_Update();
    EXPECT_EQ(Text(), "hi") << "backspace on an empty string and control characters add nothing";
    EXPECT_EQ(IO_GetLastChar(), 'i');
    // A pair of surrogates is one character that 16-bit codes cannot hold; a lone one is dropped.
    Type({0xD83D, 0xDE00, '!', 0xDC00, 0xD800, '?'});
    IO_Update();
    EXPECT_EQ(Text(), "hi\xEF\xBF\xBD!?");
    EXPECT_EQ(IO_GetLastChar(), '?');
    IO_SetKeyboardString(std::string(1022, 'a').c_str());
    Type({'b', 'c'});
    IO_Update();
    EXPECT_EQ(Text(), "bc") << "the 1,024th character restarts from the one before it";
    IO_SetKeyboardString(std::string(2000, 'x').c_str());
    EXPECT_EQ(Text().size(), 1024u);
    IO_SetKeyboardString("\xC3\xA9t\xC3\xA9");
    Type('s');
    IO_Update();
    EXPECT_EQ(Text(), "\xC3\xA9t\xC3\xA9s") << "typing goes on from an assigned string";
    IO_SetKeyboardString(nullptr);
    EXPECT_EQ(Text(), "");
}

TEST_F(InputState, ShiftSidesFollowTheSystemKeyStateNotTheMessages) {
    tarn::test::SetSystemKeyState(SDL_SCANCODE_RSHIFT, true);
    IO_Update();
    EXPECT_EQ(Flags(VK_RSHIFT), "HP-");
    EXPECT_EQ(Flags(VK_SHIFT), "---") << "the generic code follows the messages";
    IO_Update();
    EXPECT_EQ(Flags(VK_RSHIFT), "H--");
    tarn::test::SetSystemKeyState(SDL_SCANCODE_RSHIFT, false);
    IO_Update();
    EXPECT_EQ(Flags(VK_RSHIFT), "--R");
    EXPECT_EQ(Flags(VK_LSHIFT), "---");
}

TEST_F(InputState, ClearDropsKeysAndDeviceZerosButtonsOnly) {
    IOState& s = IO_InputState();
    Down('A');
    Type('x');
    IO_OnMouseMove(30, 40);
    IO_OnMouseButtonDown(1, 30, 40);
    bool handled = false;
    IO_OnWheelUp(0, 0, 0, handled);
    EXPECT_TRUE(handled);
    IO_Update();
    s.mouse[3].held[0] = 1;
    IO_SetKeyMap('C', 'D');
    IO_Clear();
    EXPECT_EQ(Flags('A'), "---");
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(IO_GetLastKey(), 0);
    EXPECT_EQ(ButtonFlags(1), "---");
    EXPECT_EQ(IO_GetLastButton(0), 0);
    EXPECT_FALSE(IO_WheelUp(0));
    EXPECT_EQ(IO_GetMouseX(0), 30) << "positions stay";
    EXPECT_TRUE(IO_ButtonDown(1, 3)) << "devices 1 to 9 stay";
    EXPECT_EQ(IO_GetKeyMap('C'), 'D') << "the key map stays";
    IO_Update();
    EXPECT_EQ(Flags('A'), "---") << "the pending side was cleared too";
    EXPECT_EQ(ButtonFlags(1), "---");
}

TEST_F(InputState, TheFirstPollDropsWhatArrivedBeforeIt) {
    IO_InputState() = IOState{};
    IO_OnMouseMove(12, 13);
    Down('A');
    Type('x');
    IO_OnMouseButtonDown(1, 12, 13);
    IO_Update();
    EXPECT_EQ(Flags('A'), "---");
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(ButtonFlags(1), "---");
    EXPECT_EQ(IO_GetMouseX(0), 12) << "the position is taken all the same";
    Down('A');
    IO_Update();
    EXPECT_EQ(Flags('A'), "HP-") << "only once";
}

TEST_F(InputState, PointerZeroFollowsTheLeftButtonAndThePosition) {
    const IOPointer& pointer = IO_InputState().pointers[0];
    IO_OnMouseButtonDown(2, 7, 8);
    EXPECT_EQ(pointer.flags, 0u) << "only the left button feeds the pointer";
    IO_OnMouseButtonDown(1, 7, 8);
    EXPECT_EQ(pointer.flags, 0x80000003u);
    EXPECT_EQ(pointer.x, 7);
    IO_OnMouseMove(20, 21);
    IO_Update();
    EXPECT_EQ(pointer.flags, 0x80000003u);
    EXPECT_EQ(pointer.x, 20) << "every poll takes the position";
    EXPECT_EQ(pointer.y, 21);
    IO_CopyPointerTable();
    EXPECT_EQ(IO_InputState().previousPointers[0].x, 20);
    IO_OnMouseButtonUp(1, 22, 23);
    EXPECT_EQ(pointer.flags, 0u);
    EXPECT_EQ(pointer.x, 22);
    IO_Init();
    EXPECT_EQ(IO_InputState().previousPointers[0].x, 0) << "IO_Init clears the previous-frame table";
}

// What the update does when playback, the gamepads and the virtual keys plug in.
TEST_F(InputState, PlaybackReplacesThePollAndRecordingSeesTheResult) {
    static std::vector<std::string> calls;
    calls.clear();
    IOServices& services = IO_Services();
    services.pollGamepads = [] { calls.push_back("gamepads"); };
    services.updateVirtualKeys = [] { calls.push_back("virtual keys"); };
    services.recordFrame = [] { calls.push_back(IO_KeyDown('A') ? "record A" : "record"); };
    Down('A');
    IO_Update();
    services.playbackFrame = [] {
        calls.push_back("playback");
        return true;
    };
    IO_Update();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"gamepads", "virtual keys", "record A", "playback", "record A"}));
    EXPECT_FALSE(IO_KeyPressed('A')) << "the step's flags were cleared before the played frame";
}

} // namespace
