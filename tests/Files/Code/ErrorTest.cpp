/*
 * Checks the exact text of runtime error reports and what follows an error: the process ends, the
 * game ends, or the error is just recorded. The tests fill in Error_State and install hooks for
 * names, dialogs and the end of the run, then raise an error and read the outcome through
 * ErrorCapture. Scope objects hold the call stack frames and the current builtin, so a report
 * describes what is in scope at the moment of the raise. Cases that end the process run in a child
 * process as death tests.
 */
#include "Files/Code/Code_Error.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Value.h"
#include "support/ErrorCapture.h"

namespace {

using tarn::test::ErrorCapture;

const std::string kHashes(92, '#');
const std::string kDashes(92, '-');

class CInstance;

// A builtin as the registry calls it; it reads its first argument as a string.
void F_TestStringLength(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // Reading an array as text raises the error. When the raise returns, as it does under
    // ErrorCapture, there is no text, so the pointer is tested before strlen.
    const ArgumentText text(args, 0);
    result = MakeReal(text.Get() ? static_cast<double>(std::strlen(text.Get())) : 0);
}

// Calls the test builtin the way compiled code does: inside an event and a script, with the
// builtin current.
void CallTestBuiltinWithAnArray() {
    // Actions are counted from 0 here and from 1 in the report, so 2 is printed as "action number
    // 3".
    Error_State().actionNumber = 2;
    Error_State().eventType = 3;
    Error_State().eventSubtype = 0;
    Error_State().objectIndex = 5;
    // Frames are pushed from the outside in and the report lists them from the inside out, so the
    // script comes first there. The script frame is given no line number and is printed without
    // one.
    const ScriptCallScope event("gml_Object_obj_player_Step_0", 14);
    const ScriptCallScope script("gml_Script_measure");
    ScopedValue array;
    Array_SetValue(*array, MakeReal(1), 0);
    ScriptValue result = MakeUndefined();
    // This scope has to be alive during the call, as its name opens the message. Argument index 0
    // is reported as "argument 1".
    const CurrentBuiltinScope builtin("test_string_length");
    F_TestStringLength(result, nullptr, nullptr, 1, &*array);
}

RuntimeErrorHooks NamingHooks() {
    RuntimeErrorHooks hooks;
    // Index 5 matches the objectIndex set in CallTestBuiltinWithAnArray; other indexes have no
    // name.
    hooks.objectName = [](int32_t index) -> const char* { return index == 5 ? "obj_player" : nullptr; };
    hooks.eventName = [](int32_t, int32_t, char* out, size_t size) {
        std::snprintf(out, size, "Step Event");
    };
    return hooks;
}

std::string ExpectedBuiltinReport() {
    return kHashes + "\nFATAL ERROR in\naction number 3\nof Step Event\nfor object obj_player:\n\n\n" +
           "test_string_length argument 1 incorrect type (array) expecting a String (TNGS)\n" + kHashes +
           "\n" + kDashes +
           "\ncalled from - gml_Script_measure\ncalled from - gml_Object_obj_player_Step_0 (line 14)\n";
}

TEST(RuntimeError, ABuiltinsErrorGivesTheExactReportInErrorLast) {
    ErrorCapture errors;
    errors.SetHooks(NamingHooks());
    CallTestBuiltinWithAnArray();
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.LastReport(), ExpectedBuiltinReport());
    EXPECT_TRUE(Error_Occurred());
    EXPECT_EQ(errors.Output(), "ERROR!!! :: " + ExpectedBuiltinReport() + "\n");
    EXPECT_EQ(CallStack_Top(), nullptr); // the frames were popped on the way out
}

// The subprocess checks error_last just before the process ends.
void ReportErrorLastThenEnd() {
    const RefString* last = Error_LastText();
    // The verdict goes to stderr because a death test matches its pattern against the child's
    // stderr.
    std::fputs(last && last->text && ExpectedBuiltinReport() == last->text ? "error_last holds the report\n"
                                                                           : "error_last differs\n",
               stderr);
}

TEST(RuntimeErrorDeathTest, RaiseErrorEndsTheProcessWithCode1) {
    // In this style the child starts the test program afresh and runs this test from its
    // beginning, instead of carrying on from a fork in the middle of it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // If the raise came back, the block would run to its end without exiting and the death test
    // would fail, with "returned" in the child's output.
    EXPECT_EXIT(
        {
            RuntimeErrorHooks hooks = NamingHooks();
            hooks.endRun = ReportErrorLastThenEnd;
            Error_SetHooks(hooks);
            CallTestBuiltinWithAnArray();
            std::fputs("returned\n", stderr);
        },
        testing::ExitedWithCode(1), "error_last holds the report");
}

TEST(RuntimeErrorDeathTest, AnInterpreterAbortEndsTheProcessWithCodeMinus1) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The process exits with -1, but the parent sees just the low 8 bits of the code: -1 & 0xFF is
    // 255.
    EXPECT_EXIT(RaiseErrorAbort(nullptr, "stack underflow"), testing::ExitedWithCode(255), "");
}

TEST(RuntimeError, ReturningToTheCallingGameEndsTheGameInsteadOfTheProcess) {
    ErrorCapture errors; // returns to the calling game
    RaiseError("first");
    // Reached because the first raise returned; a count of 2 shows that neither error suppressed
    // the other.
    RaiseErrorAbort(nullptr, "second");
    EXPECT_EQ(errors.Count(), 2);
    EXPECT_EQ(errors.LastMessage(), "second");
}

TEST(RuntimeError, ALongMessageIsCutAndGameTextIsNeverAFormat) {
    ErrorCapture errors;
    const std::string longText(5000, 'x');
    // Of the 5000 characters 1023 remain, which with the terminator make 1024 bytes.
    RaiseError("%s", longText.c_str());
    EXPECT_EQ(errors.LastMessage(), std::string(1023, 'x'));

    // The frame name and the message text both contain conversions such as %n. Used as a format
    // they would read arguments that do not exist, so they have to come out unchanged.
    const ScriptCallScope frame("gml_Script_%s%n%d");
    ScopedValue text(MakeString("100%s %n"));
    RaiseError("%s", Value_GetStringText(*text));
    EXPECT_EQ(errors.LastMessage(), "100%s %n");
    EXPECT_NE(errors.LastReport().find("called from - gml_Script_%s%n%d\n"), std::string::npos);
    EXPECT_NE(errors.Output().find("ERROR!!! :: "), std::string::npos);
}

TEST(RuntimeError, CatchModeRecordsTheErrorAndReturnsAtOnce) {
    ErrorCapture errors;
    // A lambda without captures can still write to a static local, which is how the hook reports
    // back to the test.
    static VMExecContext* stopped = nullptr;
    RuntimeErrorHooks hooks;
    hooks.stopMachine = [](VMExecContext* machine) { stopped = machine; };
    errors.SetHooks(hooks);
    Error_State().catchMode = true;
    RaiseError("caught %s", "quietly");
    EXPECT_TRUE(Error_State().raised);
    // The flag is cleared so that the next check proves RaiseErrorAbort sets it too.
    Error_ClearRaised();
    // Any distinct address will do, as the hook just stores the pointer for comparison.
    auto* machine = reinterpret_cast<VMExecContext*>(&hooks);
    RaiseErrorAbort(machine, "caught");
    EXPECT_TRUE(Error_State().raised);
    EXPECT_EQ(stopped, machine);
    // In catch mode the error leaves the raised flag and nothing else: no report, no error_last
    // and no output.
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(Error_LastText(), nullptr);
    EXPECT_EQ(errors.Output(), "");
}

TEST(RuntimeError, HeadersForShadersTimeLinesAndInterpreterCode) {
    ErrorCapture errors;
    RuntimeErrorHooks hooks;
    hooks.timeLineName = [](int32_t) -> const char* { return nullptr; };
    hooks.machineLocation = [](MachineLocation& out) {
        out = {true, "tsl_Object_obj_boss_Alarm_17", 8, "x = y / z;", nullptr};
        return true;
    };
    errors.SetHooks(hooks);

    Error_State().eventType = -1;
    Error_State().fragmentShader = true;
    Error_State().shaderName = "sh_water";
    // The error is not passed as fatal, yet the shader header says FATAL ERROR. The time line
    // report below, raised with the same argument, begins with plain ERROR.
    ShowRuntimeError("bad token", false);
    EXPECT_EQ(errors.LastReport(),
              kHashes + "\nFATAL ERROR in Fragment Shader compilation\n\nShaderName: sh_water\n\n\n" +
                  "bad token\n\n at tsl_Object_obj_boss_Alarm_17 (line 8) - x = y / z;\n" + kHashes + "\n" +
                  kDashes + "\n");

    // Type 100000 selects the time line header, where the subtype is printed as the time step. The
    // hook returns null for the name, which becomes "<undefined>".
    Error_State().eventType = 100000;
    Error_State().eventSubtype = 30;
    Error_State().objectIndex = 2;
    ShowRuntimeError("oops", false);
    const std::string header =
        "ERROR in\naction number 17\nat time step30\nof time line <undefined>:\n\n\noops\n";
    // The offset is 92 + 1 = 93, which skips the row of hashes and its newline.
    EXPECT_EQ(errors.LastReport().substr(kHashes.size() + 1, header.size()), header);
}

TEST(RuntimeError, TheDisplayDecidesAndAFatalErrorSilencesTheRest) {
    ErrorCapture errors;
    static int dialogs = 0, ended = 0;
    static bool lastCanIgnore = false;
    RuntimeErrorHooks hooks;
    hooks.showDialog = [](const char*, bool canIgnore) {
        ++dialogs;
        lastCanIgnore = canIgnore;
        return false;
    };
    hooks.endRun = [] { ++ended; };
    Error_SetHooks(hooks); // no game-end hook: fatal reports stay suppressed

    ShowRuntimeError("warning", false);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(lastCanIgnore);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(tarn::test::MessageOfReport(errors.LastReport()), "warning");
    EXPECT_EQ(errors.LastReport().find("FATAL"), std::string::npos);

    // This turns an error passed as non-fatal into a fatal one: the dialog no longer offers to
    // ignore it, and endRun is called.
    Error_State().abortOnAllErrors = true;
    ShowRuntimeError("now fatal", false);
    EXPECT_EQ(dialogs, 2);
    EXPECT_FALSE(lastCanIgnore);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Error_State().suppressed);

    ShowRuntimeError("after the end", false); // neither shown nor stored
    ShowError("direct", true);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(tarn::test::MessageOfReport(errors.LastReport()), "now fatal");

    // A fresh state lifts the suppression left by the fatal error, without which the next error
    // would be dropped too. Headless then stores the text without opening a dialog, and ShowError
    // adds no header to it.
    Error_State() = RuntimeErrorState{};
    Error_State().headless = true;
    ShowError("headless", false);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(errors.LastReport(), "headless");
}

TEST(RuntimeError, AbortInTheDialogMakesTheErrorFatal) {
    ErrorCapture errors;
    static int ended = 0;
    RuntimeErrorHooks hooks;
    // Returning true is the choice to abort, so an error passed as non-fatal still ends the run.
    hooks.showDialog = [](const char*, bool) { return true; };
    hooks.endRun = [] { ++ended; };
    Error_SetHooks(hooks);
    ShowError("choose", false);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Error_State().suppressed);
}

} // namespace
