// The error report as start-up wires it: the dialog unless headless or with display errors off,
// error_last and the output line always, and a fatal error ending the run.
#include "Files/Run/Run_Error.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Value.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Wiring.h"
#include "Files/Support/Support_Timing.h"
#include "Shim/Win32/Win32Messages.h"
#include "support/CapturingConsole.h"
#include "support/RunnerServicesScope.h"
#include "support/StdoutCapture.h"

namespace {

using tarn::test::CapturedConsoles;
using tarn::test::StdoutCapture;

// Resets the shared error, option and run state both before and after a test, so that neither an
// earlier test nor this one leaks into another. The members are built before the constructor's
// body and destroyed after the destructor's, so both resets run with the services and the captured
// consoles in place.
class ErrorReport : public ::testing::Test {
protected:
    ErrorReport() {
        Timing_SetPump(nullptr);
        Reset();
    }
    ~ErrorReport() override { Reset(); }
    static void Reset() {
        Error_State() = RuntimeErrorState{};
        Error_SetLastText(nullptr);
        Error_SetOccurred(false);
        Option_Game().displayErrors = true;
        Run_State() = RunState{};
        Win32_ResetInput();
    }
    // Shows an error and returns what the dialog wrote (without a display the box goes to stderr).
    static std::string Show(const char* message, bool fatal) {
        // The capture must start before the error is shown. An empty result means that no dialog
        // was written.
        StdoutCapture dialog(STDERR_FILENO);
        ShowError(message, fatal);
        return dialog.Finish();
    }
    // A missing text and an empty one both come back as "", so use this with messages that are not
    // empty.
    static std::string LastError() { return Error_LastText() ? Error_LastText()->text : ""; }
    static bool QuitPosted() {
        MSG msg;
        // Messages ahead of the quit are removed and dropped, and so is the quit itself; asking
        // again does not find the same one.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message == WM_QUIT) return true;
        return false;
    }

    CapturedConsoles console;

private:
    tarn::test::RunnerServicesScope services_;
};

TEST_F(ErrorReport, TheDialogTextRulesOffTheMessageAndEndsEveryLineWithCrLf) {
    const std::string rule = "\r\n" + std::string(43, '_') + "\r\n";
    // Both "\r\n" and "\n\r" count as one line break, as does a lone "\n", and a tab turns into
    // spaces. The last line gets a break if it has none: "four" gains one, "ends\n" does not gain
    // a second, and an empty message adds nothing after the rule.
    EXPECT_EQ(Run_ErrorDialogText("one\ttab\r\ntwo\n\rthree\nfour"),
              rule + "one       tab\r\ntwo\r\nthree\r\nfour\r\n");
    EXPECT_EQ(Run_ErrorDialogText("ends\n"), rule + "ends\r\n");
    EXPECT_EQ(Run_ErrorDialogText(""), rule);
}

TEST_F(ErrorReport, AnErrorIsShownStoredAndWritten) {
    const std::string dialog = Show("bad thing", false);
    EXPECT_NE(dialog.find("Code Error: "), std::string::npos);
    EXPECT_NE(dialog.find("bad thing\r\n"), std::string::npos);
    EXPECT_EQ(LastError(), "bad thing");
    EXPECT_TRUE(Error_Occurred());
    EXPECT_TRUE(console.output.Contains("ERROR!!! :: bad thing\n"));
    EXPECT_EQ(Run_State().pendingRoom, kPendingNone) << "the game goes on";
}

TEST_F(ErrorReport, HeadlessOrWithDisplayErrorsOffNoDialogIsShown) {
    Error_State().headless = true;
    EXPECT_EQ(Show("quiet", false), "");
    EXPECT_EQ(LastError(), "quiet");
    EXPECT_TRUE(console.output.Contains("ERROR!!! :: quiet\n"));
    Error_State().headless = false;
    Option_Game().displayErrors = false;
    // The second message also replaces "quiet" as the stored text, so storing does not depend on
    // which of the two settings hides the dialog.
    EXPECT_EQ(Show("hidden", false), "");
    EXPECT_EQ(LastError(), "hidden");
}

TEST_F(ErrorReport, AFatalErrorEndsTheRunAndLaterErrorsAreIgnored) {
    Show("fatal", true);
    EXPECT_EQ(Run_State().pendingRoom, kPendingAbort);
    EXPECT_TRUE(QuitPosted());
    // The first fatal error blocks this one before it is stored, which is why the last text below
    // is still the old one.
    EXPECT_EQ(Show("after", false), "");
    EXPECT_EQ(LastError(), "fatal") << "neither shown nor stored";
}

TEST_F(ErrorReport, WithAbortOnAllErrorsEveryErrorIsFatal) {
    Error_State().abortOnAllErrors = true;
    // Passed as not fatal, so the abort can come only from the flag set above.
    Show("any", false);
    EXPECT_EQ(Run_State().pendingRoom, kPendingAbort);
}

TEST_F(ErrorReport, AGameStartedBySwitchReturnsToItsCallerAfterAFatalRaise) {
    // Has to be set before the raise: without it a fatal raise ends the process, and the test
    // program with it. With it RaiseError returns and leaves a pending code behind.
    Error_State().returnToCallerGame = true;
    RaiseError("cannot go on");
    EXPECT_EQ(Run_State().pendingRoom, kPendingEndGame) << "the game ends instead of the process";
}

} // namespace
