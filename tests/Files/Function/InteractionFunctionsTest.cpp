// The keyboard, mouse and input-handling builtins over a real window: the state they read is the
// step's, what they synthesise arrives as window messages, and the waits pump the queue.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Function_InteractionBuiltins.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_State.h"
#include "Files/Run/Run_State.h"
#include "Shim/Win32/Win32Messages.h"
#include "Shim/Win32/Win32Window.h"
#include "Win32/PumpMessages.h"
#include "support/BuiltinCall.h"
#include "support/FakeClock.h"
#include "support/ScriptedInput.h"

namespace {
using tarn::test::CallBuiltinReals;
using tarn::test::FakeClock;
using tarn::test::ScriptedInput;

// The keyboard and the mouse differ in their code for "any": 1 for keys, but -1 for buttons,
// because 1 is the left button.
constexpr double kNoKey = 0, kAnyKey = 1, kNoButton = 0, kAnyButton = -1;

// Input passes through two sides. Window messages and the IO_On... calls change the pending side,
// and IO_Update carries it over to the step side that the check builtins read. A test therefore
// needs an update between an event and its check, and a second update to see a key as held but no
// longer newly pressed.
class InteractionFunctions : public ::testing::Test {
protected:
    InteractionFunctions() {
        Function_Free();
        InitInteractionFunctions();
        // The settings, window, input and run states are global, so each is set back to its
        // initial value here and a test does not depend on the one before it.
        GR_Settings() = GraphicsSettings{};
        GR_Window_State() = WindowState{};
        CreateMainWindow(64, 48);
        Win32_ResetInput();
        Win32_RecordMainThread();
        IO_InputState() = IOState{};
        IO_Update(); // the one-shot reseed
        // Closing the window sets this to 0, which also ends a wait, so the game has to count as
        // running before a test begins.
        Run_State().running = 1;
    }
    ~InteractionFunctions() override {
        GR_Window_Destroy(GR_Window_State().window);
        // Takes the messages left by the destroyed window out of the queue, so the next test's
        // first pump does not meet them.
        Win32_PumpMessages();
        Win32_ResetInput();
        IO_InputState() = IOState{};
        Run_State() = RunState{};
        Function_Free();
    }
    // Checks the kind as well as the number, so a builtin that returned undefined cannot pass on
    // whatever its real field holds.
    static double Real(const char* name, std::initializer_list<double> arguments = {}) {
        const ScriptValue result = CallBuiltinReals(name, arguments);
        EXPECT_EQ(result.Kind(), VALUE_REAL) << name;
        return result.real;
    }
    // For builtins called for their effect: they must return undefined.
    static void Do(const char* name, std::initializer_list<double> arguments = {}) {
        EXPECT_EQ(CallBuiltinReals(name, arguments).Kind(), VALUE_UNDEFINED) << name;
    }
    // The messages that arrived, then the step's update.
    static void Step() {
        PumpMessages();
        IO_Update();
    }

    FakeClock clock;
    ScriptedInput input;
};

TEST_F(InteractionFunctions, TheGroupRegistersItsTablesInOrderWithFlagZero) {
    struct Row {
        const char* name;
        int arguments;
    };
    const Row first[] = {{"keyboard_check", 1},
                         {"keyboard_set_map", 2},
                         {"keyboard_wait", 0},
                         {"joystick_check_button", 2},
                         {"joystick_pov", 1}};
    // Stops the test here if the table is too short, because the lines below read entries up to
    // index 36.
    ASSERT_GT(Function_Count(), 37);
    EXPECT_STREQ(Function_Get(0)->name, "keyboard_check");
    EXPECT_STREQ(Function_Get(13)->name, "mouse_check_button");
    EXPECT_STREQ(Function_Get(22)->name, "io_handle");
    EXPECT_STREQ(Function_Get(36)->name, "joystick_direction");
    for (const Row& row : first) {
        int id = -1;
        ASSERT_TRUE(Function_Find(row.name, &id)) << row.name;
        EXPECT_EQ(Function_Get(id)->argumentCount, row.arguments) << row.name;
    }
    // Entries 0 to 22, that is up to and including "io_handle".
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ(Function_Get(i)->flag, 0) << Function_Get(i)->name;
}

struct KeyCase {
    const char* name;
    double key;
    double nothing, held; // with no key held, and while A is held
};

TEST_F(InteractionFunctions, KeyboardChecksReadTheStepsState) {
    // Codes 256 and -1 lie outside the key range and answer 0. Asking "pressed" for no key answers
    // 1 in both columns, since holding A is not a new press.
    const KeyCase cases[] = {
        {"keyboard_check", kNoKey, 1, 0},
        {"keyboard_check", kAnyKey, 0, 1},
        {"keyboard_check", 65, 0, 1},
        {"keyboard_check", 66, 0, 0},
        {"keyboard_check", 256, 0, 0},
        {"keyboard_check", -1, 0, 0},
        {"keyboard_check_pressed", kAnyKey, 0, 0}, // pressed only in the step the key went down
        {"keyboard_check_pressed", kNoKey, 1, 1},
        {"keyboard_check_released", kAnyKey, 0, 0},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(Real(c.name, {c.key}), c.nothing) << c.name << " " << c.key;
    int a = 'A';
    IO_OnKeyDown(a, 0, false);
    EXPECT_EQ(Real("keyboard_check", {65}), 0) << "not before the step";
    IO_Update();
    EXPECT_EQ(Real("keyboard_check_pressed", {kAnyKey}), 1);
    EXPECT_EQ(Keyboard_Check(65), 1);
    // A second update without a new event: A stays held but its pressed flag is gone, which is the
    // state the "held" column describes.
    IO_Update();
    for (const KeyCase& c : cases)
        EXPECT_EQ(Real(c.name, {c.key}), c.held) << c.name << " " << c.key << " held";
    IO_OnKeyUp(a, 0);
    IO_Update();
    EXPECT_EQ(Real("keyboard_check_released", {kAnyKey}), 1);
    EXPECT_EQ(Real("keyboard_check_released", {65}), 1);
}

// A key given as a plain real (read by the check itself) answers as the same real read by the int
// reader: fractions truncate, and 0, 1, NaN, the infinities and codes past 255 keep their meanings.
TEST_F(InteractionFunctions, KeyChecksOnPlainRealsAnswerAsOnAnyKind) {
    const double nan = std::nan("");
    // The values sit around each border. 0.99 truncates to 0 and asks for no key, 1.99 to 1 and
    // asks for any key, 64.99 to 64, which is not held, and 65.5 to 65, which is.
    const double inf = std::numeric_limits<double>::infinity();
    const double keys[] = {-1,   -0.5, 0,   0.99,   1,   1.99, 2,   64.99, 65,
                           65.5, 66,   255, 255.99, 256, 1e10, nan, inf,   -inf};
    int a = 'A';
    IO_OnKeyDown(a, 0, false);
    IO_Update(); // A held and pressed
    for (const char* name : {"keyboard_check", "keyboard_check_pressed", "keyboard_check_released"})
        for (const double key : keys) {
            const ScriptValue plain = tarn::test::CallBuiltinNamed(name, {MakeReal(key)});
            // The same number under another kind, so the check cannot take its path for plain
            // reals and has to use the general reader.
            const ScriptValue marked = tarn::test::CallBuiltinNamed(name, {tarn::test::MarkedReal(key)});
            EXPECT_EQ(plain.kind, VALUE_REAL);
            EXPECT_EQ(plain.real, marked.real) << name << " " << key;
        }
    // The loop only compares the two paths with each other; these fixed answers catch both being
    // wrong in the same way.
    EXPECT_EQ(Real("keyboard_check", {65.5}), 1);
    EXPECT_EQ(Real("keyboard_check_pressed", {65.5}), 1);
}

TEST_F(InteractionFunctions, TheKeyMapBuiltinsKeepToKeyCodes) {
    // A code past 255 has no entry in the map: reading it gives the code back, and setting it must
    // not disturb the entry of 65.
    EXPECT_EQ(Real("keyboard_get_map", {300}), 300);
    Do("keyboard_set_map", {65, 66});
    Do("keyboard_set_map", {300, 1});
    EXPECT_EQ(Real("keyboard_get_map", {65}), 66);
    // The scripted A key goes the whole way: a window message, the pump, the map that turns 65
    // into 66, then the step's update.
    input.Key(0, SDL_SCANCODE_A, true);
    input.Push(0);
    Step();
    EXPECT_EQ(Real("keyboard_check", {66}), 1) << "a mapped key is recorded under its new code";
    Do("keyboard_unset_map");
    EXPECT_EQ(Real("keyboard_get_map", {65}), 65);
}

struct ButtonCase {
    const char* name;
    double button;
    double nothing, held; // with no button, and while the left button is held
};

TEST_F(InteractionFunctions, MouseChecksReadTheStepsState) {
    // Button 4 does not exist and answers 0. The last row is 1 in both columns because holding a
    // button releases none.
    const ButtonCase cases[] = {
        {"mouse_check_button", kNoButton, 1, 0},
        {"mouse_check_button", kAnyButton, 0, 1},
        {"mouse_check_button", 1, 0, 1},
        {"mouse_check_button", 2, 0, 0},
        {"mouse_check_button", 4, 0, 0},
        {"mouse_check_button_pressed", kAnyButton, 0, 0},
        {"mouse_check_button_released", kNoButton, 1, 1},
    };
    for (const ButtonCase& c : cases)
        EXPECT_EQ(Real(c.name, {c.button}), c.nothing) << c.name << " " << c.button;
    IO_OnMouseButtonDown(1, 3, 4);
    IO_Update();
    EXPECT_EQ(Real("mouse_check_button_pressed", {kAnyButton}), 1);
    ScriptValue result = MakeUndefined();
    // Called directly because the builtin has no argument for the device. The press came from the
    // first mouse and must not show on another.
    Mouse_CheckButtonPressed(result, 1, 1);
    EXPECT_EQ(result.real, 0) << "device 1 stays idle";
    IO_Update();
    for (const ButtonCase& c : cases)
        EXPECT_EQ(Real(c.name, {c.button}), c.held) << c.name << " " << c.button << " held";
    IO_OnMouseButtonUp(1, 3, 4);
    IO_Update();
    EXPECT_EQ(Real("mouse_check_button_released", {1}), 1);
}

TEST_F(InteractionFunctions, ClearingAButtonOrAKeyClearsThisStepsFlagsOnBothSides) {
    IO_OnMouseButtonDown(1, 0, 0);
    // Two buttons are down, so that clearing with -1 is seen to clear them all and not just the
    // left one.
    IO_OnMouseButtonDown(3, 0, 0);
    int a = 'A';
    IO_OnKeyDown(a, 0, false);
    IO_Update();
    Do("mouse_clear", {kAnyButton});
    Do("keyboard_clear", {65});
    EXPECT_EQ(Real("mouse_check_button_pressed", {kAnyButton}), 0);
    EXPECT_EQ(Real("mouse_check_button", {3}), 0);
    EXPECT_EQ(Real("keyboard_check", {65}), 0);
    // If only the step side had been cleared, this update would bring the held button and key back
    // from the pending side.
    IO_Update();
    EXPECT_EQ(Real("mouse_check_button", {kAnyButton}), 0) << "the pending side was cleared too";
    EXPECT_EQ(Real("keyboard_check", {65}), 0);
    Do("mouse_clear", {7}); // no such button: nothing
}

TEST_F(InteractionFunctions, TheWheelAndTheInputHandlingBuiltins) {
    input.Wheel(0, 1).Key(0, SDL_SCANCODE_B, true);
    input.Push(0);
    Step();
    EXPECT_EQ(Real("mouse_wheel_up"), 1);
    EXPECT_EQ(Real("mouse_wheel_down"), 0);
    input.Wheel(1, -1);
    input.Push(1);
    Do("io_handle"); // the message arrives on the pending side; the step side waits for the step
    EXPECT_EQ(Real("mouse_wheel_down"), 0);
    IO_Update();
    EXPECT_EQ(Real("mouse_wheel_down"), 1);
    Do("io_clear");
    // B has been held since the first step, so the 0 comes from "io_clear" and not from a release.
    EXPECT_EQ(Real("keyboard_check", {66}), 0);
    Do("device_mouse_dbclick_enable", {1});
    EXPECT_TRUE(Interaction_Settings().doubleClickEnabled);
}

// keyboard_wait ends at a key that arrives after the call, also one already queued before it, but
// not at one the game had already handled; mouse_wait the same for clicks.
TEST_F(InteractionFunctions, WaitsEndAtTheNextKeyOrClick) {
    input.Key(0, SDL_SCANCODE_C, true);
    input.Push(0);
    Do("keyboard_wait");
    EXPECT_TRUE(clock.Sleeps().empty()) << "the queued key ended the wait at the first pump";
    // No update has run since the key arrived, so it can only be seen on the pending side.
    EXPECT_EQ(IO_GetPendingLastKey(), 'C');

    input.Key(1, SDL_SCANCODE_D, true).Click(2, 1, 5, 5);
    int pumps = 0;
    clock.onPump = [&](FakeClock&) {
        // The comparison holds at exactly one pump, so the event is pushed once, in the middle of
        // the wait.
        if (++pumps == 150) input.Push(1);
    };
    Do("keyboard_wait");
    EXPECT_EQ(clock.Sleeps().size(), 2u) << "50 ms sleeps until the key came";
    EXPECT_EQ(IO_GetPendingLastKey(), 'D');

    PumpMessages();
    input.Push(2);
    PumpMessages(); // a click handled before the call does not end it
    // Without this the count would already be past 150, the click would never be pushed and
    // "mouse_wait" would not end.
    pumps = 0;
    clock.onPump = [&](FakeClock&) {
        if (++pumps == 150) input.Push(2);
    };
    Do("mouse_wait");
    EXPECT_EQ(IO_GetPendingLastButton(), 1);
    // The list of sleeps runs on through the test: none for the first wait, two for the second,
    // and two more here. The click handled earlier would have ended the wait without them.
    EXPECT_EQ(clock.Sleeps().size(), 4u);
}

TEST_F(InteractionFunctions, AWaitEndsWhenTheWindowIsClosed) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // No key is ever sent in this test, so the quit event is the only thing that can end the wait.
    SDL_PushEvent(&quit);
    Do("keyboard_wait");
    EXPECT_EQ(Run_State().running, 0);
    // Still 0, so the wait did not end by recording some key.
    EXPECT_EQ(IO_GetPendingLastKey(), 0);
}

TEST_F(InteractionFunctions, SynthesisedKeysReachOnlyTheGamesWindow) {
    Do("keyboard_key_press", {'E'});
    EXPECT_EQ(GetAsyncKeyState('E'), 0) << "the system's key state is not touched";
    Step();
    EXPECT_EQ(Real("keyboard_check", {'E'}), 1);
    Do("keyboard_key_release", {'E'});
    Step();
    EXPECT_EQ(Real("keyboard_check_released", {'E'}), 1);
    Do("keyboard_key_press", {300}); // not a key: nothing
    Step();
    EXPECT_EQ(Real("keyboard_check", {kAnyKey}), 0);
}

TEST_F(InteractionFunctions, NumLockIsToggledByASynthesisedPressOfItsKey) {
    // The lock may be on or off when the test starts, so the test works from the value it finds; 1
    // - start is the opposite state.
    const double start = Real("keyboard_get_numlock");
    Do("keyboard_set_numlock", {start});
    PumpMessages();
    EXPECT_EQ(Real("keyboard_get_numlock"), start) << "already as asked: no key";
    Do("keyboard_set_numlock", {1 - start});
    EXPECT_EQ(Real("keyboard_get_numlock"), start) << "the key arrives with the next pump";
    PumpMessages();
    EXPECT_EQ(Real("keyboard_get_numlock"), 1 - start);
    IO_Update();
    // The toggle sends a press and a release in one go, so a single update already shows the key
    // as released.
    EXPECT_EQ(Real("keyboard_check_released", {VK_NUMLOCK}), 1);
}

TEST_F(InteractionFunctions, TheDirectCheckReadsTheSystemStateAtThisMoment) {
    // Sets the system's state without sending a message, so the direct check sees the key while
    // the step's state knows nothing of it.
    tarn::test::SetSystemKeyState(SDL_SCANCODE_Q, true);
    EXPECT_EQ(Real("keyboard_check_direct", {'Q'}), 1);
    EXPECT_EQ(Real("keyboard_check", {'Q'}), 0);
    // A negative code is not read as its positive twin: -81 answers 0 although 81 is down.
    EXPECT_EQ(Real("keyboard_check_direct", {-'Q'}), 0);
    tarn::test::SetSystemKeyState(SDL_SCANCODE_Q, false);
    EXPECT_EQ(Real("keyboard_check_direct", {'Q'}), 0);
}

} // namespace
