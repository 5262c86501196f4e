// The runtime-error dialog (Abort, Ignore, Copy, Clear) through the scripted back end, the event
// names of the report, and an error raised in a running game's Step event.
#include <gtest/gtest.h>

#include <string>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Error.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Error.h"
#include "Files/Run/Run_EventName.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_Wiring.h"
#include "Files/Support/Support_Timing.h"
#include "Shim/Win32/Win32Clipboard.h"
#include "Shim/Win32/Win32Messages.h"
#include "support/CapturingConsole.h"
#include "support/EventGame.h"
#include "support/GraphicsStateScope.h"
#include "support/RunnerServicesScope.h"
#include "support/ScriptedDialogs.h"

namespace {
using tarn::test::ScriptedDialogs;

// The text is copied out while the clipboard is still open, then the clipboard is closed so that a
// later open can succeed. A failed open gives "(closed)", which a failing comparison shows as
// something other than an empty clipboard.
std::string Clipboard() {
    if (!OpenClipboard(nullptr)) return "(closed)";
    std::string text = Win32_GetClipboardText(CF_TEXT);
    CloseClipboard();
    return text;
}

// A failed ASSERT_TRUE returns from this helper alone: the failure is recorded, but the caller
// runs on with the old clipboard text.
void SetClipboard(const char* text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    Win32_SetClipboardText(CF_TEXT, text);
    CloseClipboard();
}

TEST(EventNames, NameEveryKindOfEvent) {
    struct Case {
        int type, subtype;
        const char* name;
    };
    // The rows sit at the edges of the subtype ranges. A user event's number is its subtype less
    // 10, so 10 gives 0, 25 gives 15, and 26 is already unknown. Step names start with a space and
    // have the subtype joined on without one; the comparison is exact, so both details count.
    const Case cases[] = {
        {0, 0, "Create Event"},
        {2, 3, "Alarm Event for alarm 3"},
        {3, 0, " Step Event0"},
        {3, 2, " Step Event2"},
        {5, 37, "Keyboard Event for <Left> Key"},
        {9, 65, "Key Press Event for A-key Key"},
        {10, 55, "Key Release Event for 7-key Key"},
        {6, 4, "Mouse Event for Left Pressed"},
        {6, 16, "Mouse Event for Joystick 1 Left"},
        {6, 28, "Mouse Event for Joystick 1 Button 8"},
        {6, 31, "Mouse Event for Joystick 2 Left"},
        {6, 36, "Mouse Event for Joystick 2 Button 1"},
        {6, 58, "Mouse Event for Glob Middle Released"},
        {6, 61, "Mouse Event for Mouse Wheel Down"},
        {6, 12, "Mouse Event for <unknown>"},
        {7, 63, "Async Event: Dialog"},
        {7, 64, "Async Event: <unknown>"},
        {7, 66, "Async Event: <unknown>"},
        {7, 75, "Async Event: System Event"},
        {7, 76, "Async Event: <unknown>"},
        {7, 10, "Other Event: User Defined 0"},
        {7, 25, "Other Event: User Defined 15"},
        {7, 30, "Other Event: Close Button"},
        {7, 47, "Other Event: Outside View 7"},
        {7, 58, "Other Event: Animation Update"},
        {7, 26, "Other Event: <unknown>"},
        {8, 64, "Draw Event"},
        {12, 0, "<Unknown Event>"},
        {14, 0, "PreCreate Event"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Event_Name(c.type, c.subtype), c.name) << c.type << "," << c.subtype;
    EXPECT_STREQ(Event_KeyName(97), "Keypad-1");
    EXPECT_STREQ(Event_KeyName(123), "F12");
    EXPECT_STREQ(Event_KeyName(300), "<unknown>");
    EXPECT_STREQ(Event_KeyName(-5), "<unknown>");
    char cut[8];
    // Eight bytes leave room for seven characters and the terminator, so " Step Event0" is cut
    // after the E.
    Run_EventNameHook(3, 0, cut, sizeof cut);
    EXPECT_STREQ(cut, " Step E") << "the report's buffer cuts the name";
}

class ErrorDialog : public ::testing::Test {
protected:
    // The known starting text makes sure that a message found on the clipboard later was put there
    // by the dialog.
    ErrorDialog() { SetClipboard("before"); }
    ScriptedDialogs dialogs;
};

TEST_F(ErrorDialog, IgnoreIsOfferedOnlyForErrorsThatMayBeIgnored) {
    dialogs.Queue(DialogButton::Ignore);
    // False tells the caller to go on, which is what Ignore means; Abort below gives true.
    EXPECT_FALSE(ShowErrorDialog("soft", true));
    EXPECT_TRUE(dialogs.Shown()[0].canIgnore);
    EXPECT_EQ(dialogs.Shown()[0].caption, "Code Error");
    EXPECT_EQ(dialogs.Shown()[0].prompt, Run_ErrorDialogText("soft"));
    dialogs.Queue(DialogButton::Ignore); // not offered: the dialog stays up
    dialogs.Queue(DialogButton::Abort);
    EXPECT_TRUE(ShowErrorDialog("hard", false));
    EXPECT_FALSE(dialogs.Shown()[1].canIgnore);
    // One box for "soft" and two for "hard", because the refused Ignore makes the dialog come up
    // again for the next queued answer.
    EXPECT_EQ(dialogs.Shown().size(), 3u);
}

TEST_F(ErrorDialog, CopyPutsTheTextOnTheClipboardAndClearForgetsIt) {
    dialogs.Queue(DialogButton::Copy);
    dialogs.Queue(DialogButton::Clear);
    dialogs.Queue(DialogButton::Copy);
    dialogs.Queue(DialogButton::Ignore);
    // The two escaped bytes are one accented letter in UTF-8, so the test also shows that text
    // outside ASCII comes back from the clipboard byte for byte.
    ErrorReport report{"caf\xC3\xA9 failed", true};
    EXPECT_EQ(ErrorDialog_Run(report), 0);
    EXPECT_EQ(Clipboard(), "caf\xC3\xA9 failed") << "Clear then Copy leaves it as it was";
    ASSERT_EQ(dialogs.Shown().size(), 4u);
    EXPECT_EQ(dialogs.Shown()[1].prompt, dialogs.Shown()[0].prompt) << "Copy keeps the dialog up";
    // Clear leaves a single space as the prompt and a null text in the report. The second Copy
    // therefore has nothing to put on the clipboard, and the first copy stays there.
    EXPECT_EQ(dialogs.Shown()[2].prompt, " ");
    EXPECT_EQ(report.text, nullptr);
}

TEST(ErrorDialogGame, AnErrorInAStepEventNamesItAndTheChoiceDecidesTheGame) {
    const tarn::test::GraphicsStateScope graphics;
    ScriptedDialogs dialogs;
    tarn::test::EventGame game;
    const tarn::test::RunnerServicesScope services;
    Timing_SetPump(nullptr);
    // With this option off the error would be stored and written but no dialog would open, and the
    // queued answers would go unused.
    Option_Game().displayErrors = true;
    const int step = game.Code("step", [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        ShowRuntimeError("division by zero", false);
    });
    game.Load(
        GameDataBuilder().Header({}).Objects({ObjectDef{.name = "oBad", .events = {{3, 0, step}}}}).Build());
    game.World().Spawn(0);
    tarn::test::CapturedConsoles consoles;

    // The answer has to be queued before the step, since the dialog opens and is answered inside
    // DoStep.
    dialogs.Queue(DialogButton::Ignore);
    DoStep();
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    // The two spaces are intended: one belongs to the report's wording, the other is the first
    // character of the step event's name.
    EXPECT_NE(dialogs.Shown()[0].prompt.find("of  Step Event0\r\n"), std::string::npos)
        << dialogs.Shown()[0].prompt;
    EXPECT_EQ(Run_State().pendingRoom, kPendingNone) << "Ignore goes on";

    // The instance is still alive, so the same handler raises the same error in the second step
    // and only the answer differs.
    dialogs.Queue(DialogButton::Abort);
    DoStep();
    EXPECT_EQ(Run_State().pendingRoom, kPendingAbort) << "Abort ends the game";
    // These states outlive the test, and a pending abort left in them would carry over into
    // whichever test runs next.
    Error_State() = RuntimeErrorState{};
    Run_State() = RunState{};
    Win32_ResetInput();
}

} // namespace
