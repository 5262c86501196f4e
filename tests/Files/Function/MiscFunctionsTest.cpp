// The misc group in a builder-made game: its registry, events performed by hand, variables by
// name, the external definers' checks, the game speed, debug messages and events, the clipboard and
// the priority table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Debug/Debug_Overlay.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Run/Run_GameClock.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_BuiltInTable.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"

namespace {
using tarn::test::CallBuiltinByName;
using tarn::test::CallNamed;
using tarn::test::EventGame;
using tarn::test::HeldValue;

// Every test starts with two instances: parent of object 0 (oParent) and child of object 1
// (oChild). oChild names object 0 as its parent and has its own handler for event 3/0 but none for
// 7/10, so the event tests can tell an override from an inherited handler. Builtins run with child
// as self unless a test performs events on another object.
class MiscFunctions : public ::testing::Test {
protected:
    // The loggers come before Load because the code indices they return are written into the
    // objects' event lists. The registry is emptied first, so the group's rows start at id 0,
    // which the registration test relies on.
    MiscFunctions() {
        Function_Free();
        Variable_BuiltIn_Init();
        const int parentUser = game.Logger("parent-user0");
        const int parentStep = game.Logger("parent-step");
        // This handler logs its own line and then calls event_inherited, so one performed step
        // event on the child leaves two log lines: child-step, then parent-step.
        const int childStep =
            game.Logger("child-step", [](CInstance* self, CInstance* other, ScriptValue&, int,
                                         ScriptValue**) { CallNamed("event_inherited", {}, self, other); });
        game.Load(
            GameDataBuilder()
                .Header({})
                .Objects({ObjectDef{.name = "oParent", .events = {{7, 10, parentUser}, {3, 0, parentStep}}},
                          ObjectDef{.name = "oChild", .parent = 0, .events = {{3, 0, childStep}}}})
                .Build());
        InitMiscFunctions();
        parent = game.World().Spawn(0);
        child = game.World().Spawn(1);
    }
    // The registry, the builtin variable table and the game clock are global and outlive the
    // fixture. Without the fresh CGameClock, a speed set in one test would still hold in the next.
    ~MiscFunctions() override {
        Function_Free();
        Variable_BuiltIn_Free();
        Run_GameClock() = CGameClock{};
    }
    // The answer comes back as text, which is why numbers are compared with strings such as "25".
    // Tests that need the exact number or the value's kind go through CallNamed instead.
    std::string Call(const char* name, std::initializer_list<tarn::test::BuiltinArgument> arguments = {}) {
        return CallBuiltinByName(name, arguments, child);
    }
    // The exists builtins answer bools.
    bool Exists(const char* name, std::vector<HeldValue> arguments) {
        const HeldValue result = CallNamed(name, arguments, child);
        EXPECT_EQ(result.Kind(), VALUE_BOOL) << name;
        return result.Real() != 0;
    }
    // Gives null for a name that is not registered, so a test can check both a row's contents and
    // its absence.
    static const BuiltinFunction* Find(const char* name) {
        int id = -1;
        return Function_Find(name, &id) ? Function_Get(id) : nullptr;
    }

    EventGame game;
    tarn::test::ErrorCapture errors;
    CInstance* parent = nullptr;
    CInstance* child = nullptr;
};

// A count of -1 marks a builtin that takes a varying number of arguments; external_define is
// called with lists of several lengths further down. The fixed forms have real counts, such as 9
// for external_call8: the id and 8 arguments.
TEST_F(MiscFunctions, TheGroupRegistersItsRowsWithTheirCountsAndFlags) {
    struct Row {
        const char* name;
        int arguments;
        int flag;
    };
    const Row rows[] = {
        {"event_perform", 2, 0},         {"event_perform_object", 3, 0}, {"event_user", 1, 0},
        {"event_inherited", 0, 0},       {"external_define", -1, 1},     {"external_define0", 3, 1},
        {"external_define4", 7, 1},      {"external_define8", 3, 1},     {"external_call", -1, 1},
        {"external_call0", 1, 1},        {"external_call8", 9, 1},       {"external_free", 1, 1},
        {"variable_instance_set", 3, 0}, {"game_set_speed", 2, 1},       {"game_get_speed", 2, 1},
        {"show_debug_message", 1, 0},    {"date_create_datetime", 6, 0}, {"date_get_timezone", 0, 0},
        {"clipboard_set_text", 1, 0},    {"window_device", 0, 0},
    };
    for (const Row& row : rows) {
        const BuiltinFunction* function = Find(row.name);
        ASSERT_NE(function, nullptr) << row.name;
        EXPECT_EQ(function->argumentCount, row.arguments) << row.name;
        EXPECT_EQ(function->flag, row.flag) << row.name;
    }
    // Checking the first and the last row pins the order of registration, and shows that the
    // emptied registry holds this group alone.
    EXPECT_STREQ(Function_Get(0)->name, "event_perform");
    EXPECT_STREQ(Function_Get(Function_Count() - 1)->name, "window_device");
    const int all = Function_Count();

    // The steam setting is read while the group registers, so the registry has to be emptied and
    // filled again for it to count. 21 rows then stay out, external_define and external_call3
    // among them, while the variable builtins remain.
    Function_Free();
    game.Game().Settings().steam = true;
    InitMiscFunctions();
    game.Game().Settings().steam = false;
    EXPECT_EQ(Function_Count(), all - 21);
    EXPECT_EQ(Find("external_define"), nullptr);
    EXPECT_EQ(Find("external_call3"), nullptr);
    EXPECT_NE(Find("variable_global_get"), nullptr);
}

// A log line holds the logger's name, the id of self, the index of the object whose handler runs,
// and the event's type and subtype. Self stays the child in all four lines, even where the handler
// belongs to object 0.
TEST_F(MiscFunctions, EventsRunOnSelfAlongTheParentChain) {
    // User event 0 arrives as type 7, subtype 10. oChild has no handler for it, so the search goes
    // up to oParent and the line shows object 0.
    Call("event_user", {0.0});
    Call("event_perform", {3.0, 0.0});
    // Starting the search at object 0 passes over the child's own step handler, so this call adds
    // a single parent-step line, where event_perform before it added two.
    Call("event_perform_object", {0.0, 3.0, 0.0});
    const std::string childId = std::to_string(child->id);
    EXPECT_EQ(game.Log(), (std::vector<std::string>{
                              "parent-user0 " + childId + " 0 7 10",
                              "child-step " + childId + " 1 3 0",
                              "parent-step " + childId + " 0 3 0", // inherited
                              "parent-step " + childId + " 0 3 0",
                          }));
    game.Log().clear();
    Call("event_inherited"); // outside any event: the current object is none
    EXPECT_TRUE(game.Log().empty());
}

// Index 12 is outside the alarms: the write is dropped, since reading it back gives -1 and not the
// 5 that was set.
TEST_F(MiscFunctions, AlarmsOfSelfInRange) {
    Call("alarm_set", {3.0, 25.0});
    Call("alarm_set", {12.0, 5.0});
    EXPECT_EQ(Call("alarm_get", {3.0}), "25");
    EXPECT_EQ(Call("alarm_get", {12.0}), "-1");
}

// Builtin variables of an instance, such as x, cannot be reached through the global functions:
// reading gives undefined, setting is ignored and exists stays false. The builtin lives does pass
// through them, and level is an ordinary global that exists only once it is set.
TEST_F(MiscFunctions, VariablesByNameKeepTheBuiltinInstanceBoundary) {
    EXPECT_EQ(Call("variable_global_get", {"x"}), "undefined") << "x is an instance builtin";
    Call("variable_global_set", {"x", 5.0});
    EXPECT_FALSE(Exists("variable_global_exists", {"x"}));
    EXPECT_TRUE(Exists("variable_global_exists", {"lives"}));
    Call("variable_global_set", {"lives", 7.0});
    EXPECT_EQ(Call("variable_global_get", {"lives"}), "7");
    EXPECT_FALSE(Exists("variable_global_exists", {"level"}));
    Call("variable_global_set", {"level", "two"});
    EXPECT_EQ(Call("variable_global_get", {"level"}), "two");
    EXPECT_TRUE(Exists("variable_global_exists", {"level"}));

    const double id = child->id;
    // An instance argument of -1 finds nothing here, although child is self and has an x. The next
    // line gives undefined for another reason: the instance is found but has no hp yet.
    EXPECT_EQ(Call("variable_instance_get", {-1.0, "x"}), "undefined");
    EXPECT_EQ(Call("variable_instance_get", {id, "hp"}), "undefined");
    Call("variable_instance_set", {id, "hp", 40.0});
    Call("variable_instance_set", {id, "x", 12.0});
    Call("variable_instance_set", {99.0, "hp", 1.0}); // no such instance
    EXPECT_EQ(Call("variable_instance_get", {id, "hp"}), "40");
    EXPECT_EQ(child->x, 12) << "a builtin through its setter";
    EXPECT_TRUE(Exists("variable_instance_exists", {id, "hp"}));
    EXPECT_FALSE(Exists("variable_instance_exists", {static_cast<double>(parent->id), "hp"}));
    // Only the child has hp, as the line above shows for the parent instance. A true answer for
    // object index 0 therefore means that instances of descendant objects are searched too.
    EXPECT_TRUE(Exists("variable_instance_exists", {0.0, "hp"})) << "oParent with its descendants";
    // Asked before mp is set on the next line, so no instance has it yet.
    EXPECT_FALSE(Exists("variable_instance_exists", {-3.0, "mp"}));
    Call("variable_instance_set", {id, "mp", 2.0});
    // Only variables added by name are listed: x was set through the same builtin but is missing
    // from the result. The names are sorted so that the check does not depend on the order in
    // which they are stored.
    const HeldValue names = CallNamed("variable_instance_get_names", {id}, child);
    ASSERT_EQ(names.Kind(), VALUE_ARRAY);
    std::vector<std::string> found;
    for (int i = 0; i < names->arr->rows[0].length; ++i)
        found.push_back(Value_GetStringText(names->arr->rows[0].items[i]));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"hp", "mp"}));
}

// The fifth value of external_define is the argument count, and one type per argument follows it.
// The cases break one rule each: a string type (1) among five arguments, three types for a count
// of 2, no count at all, and a count above 16. The last list is well formed and fails only because
// its library cannot be loaded.
TEST_F(MiscFunctions, TheDefinersCheckTheirArgumentsWithTheirMessages) {
    struct Case {
        std::vector<HeldValue> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"lib.so", "f", 0, 0, 5, 0, 0, 1, 0, 0},
         "DLL functions with more than 4 arguments cannot have string arguments"},
        {{"lib.so", "f", 0, 0, 2, 0, 0, 0}, "Wrong number of arguments to external_define()"},
        {{"lib.so", "f", 0, 0}, "Wrong number of arguments to external_define()"},
        {{"lib.so", "f", 0, 0, 17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "DLL functions can have at most 16 arguments"},
        {{"missing.so", "f", 0, 0, 1, 0}, "Error defining an external function."},
    };
    // Every refusal answers -1, so only the message tells a script which rule it broke.
    for (const Case& c : cases) {
        const HeldValue result = CallNamed("external_define", c.arguments, child);
        EXPECT_EQ(result.Real(), -1);
        EXPECT_EQ(errors.LastMessage(), c.message);
    }
    // The numbered form has no count argument: three leading values and two types make five. It
    // ends in the same message when the library is missing.
    EXPECT_EQ(CallNamed("external_define2", {"missing.so", "f", 1, 0, 0}, child).Real(), -1);
    EXPECT_EQ(errors.LastMessage(), "Error defining an external function.");
    EXPECT_EQ(CallNamed("external_call", {-1, 2}, child).Real(), -1);
    // 19 values are the id and 18 arguments, one more than external_call accepts.
    std::vector<HeldValue> many(19, HeldValue(1));
    EXPECT_EQ(CallNamed("external_call", many, child).Real(), -1) << "18 after the id";
    EXPECT_EQ(errors.LastMessage(), "external_call(): more than 17 arguments after the id");
}

// Kind 0 is frames per second and kind 1 is microseconds per frame; each converts to the other
// through 1,000,000. So 30 frames read back as 1000000 / 30 = 33333.333, and 16666 microseconds
// give 1000000 / 16666 = 60.0024 frames.
TEST_F(MiscFunctions, TheGameSpeedInFramesOrMicroseconds) {
    EXPECT_EQ(Call("game_get_speed", {0.0, 0.0}), "0") << "no fixed rate";
    Call("game_set_speed", {30.0, 0.0});
    EXPECT_NEAR(CallNamed("game_get_speed", {1, 0}, child).Real(), 33333.333, 1e-3);
    Call("game_set_speed", {16666.0, 1.0});
    EXPECT_NEAR(Run_GameClock().Fps(), 60.0024, 1e-4);
    Call("game_set_speed", {50.0, 2.0});
    EXPECT_NEAR(Run_GameClock().Fps(), 60.0024, 1e-4) << "other kinds do nothing";
    // A negative speed is reported and leaves the former rate in place.
    Call("game_set_speed", {-1.0, 0.0});
    EXPECT_EQ(errors.LastReport(), "game_set_speed() - game time can't run backwards");
    EXPECT_NEAR(Run_GameClock().Fps(), 60.0024, 1e-4);
    // Zero microseconds turns into a rate of 0, meaning no fixed rate, and not into a division by
    // zero.
    Call("game_set_speed", {0.0, 1.0});
    EXPECT_EQ(Run_GameClock().Fps(), 0);
}

// Text of up to 1024 characters goes out in one write. Longer text is cut into pieces of 1023, and
// only the last piece gets the line end: 2500 = 1023 + 1023 + 454. With one write each for the
// other two messages, that makes five.
TEST_F(MiscFunctions, DebugMessagesGoOutInPiecesAndDebugEventsMatchTheirPrefixes) {
    tarn::test::CapturedConsoles consoles;
    Call("show_debug_message", {std::string(2500, 'a')});
    Call("show_debug_message", {std::string(1024, 'b')});
    Call("show_debug_message", {2.5});
    const std::vector<std::string> lines = consoles.output.Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], std::string(1023, 'a'));
    EXPECT_EQ(lines[1], std::string(1023, 'a'));
    EXPECT_EQ(lines[2], std::string(454, 'a') + "\n");
    EXPECT_EQ(lines[3], std::string(1024, 'b') + "\n");
    // A number is printed with two decimals.
    EXPECT_EQ(lines[4], "2.50\n");

    Call("debug_event", {"DumpMemoryNow"});
    EXPECT_TRUE(consoles.error.Contains("Total memory used = "));
    Call("debug_event", {"VMTraceOn"});
    EXPECT_TRUE(VM_Settings().trace);
    // The trailing X does not stop the match: the trace is switched off as long as the text begins
    // with the command.
    Call("debug_event", {"VMTraceOffX"});
    EXPECT_FALSE(VM_Settings().trace);
    Call("debug_event", {"MultithreadGCOn"});
    EXPECT_TRUE(VM_Settings().threadedCollection);
    Call("debug_event", {"MultithreadGCOff"});
    EXPECT_FALSE(VM_Settings().threadedCollection);
    // The VM settings are global, so they go back to their defaults before another test runs.
    VM_Settings() = VMSettings{};

    Call("show_debug_overlay", {1.0});
    EXPECT_EQ(DebugOverlay_Flags(), kDebugOverlayShown);
    Call("show_debug_overlay", {0.0});
    EXPECT_EQ(DebugOverlay_Flags(), 0);
}

// The text mixes ASCII with a two-byte and a three-byte UTF-8 sequence, and has to return byte for
// byte.
TEST_F(MiscFunctions, TheClipboardCarriesUtf8BothWays) {
    Call("clipboard_set_text", {"caf\xC3\xA9 \xE2\x82\xAC"});
    EXPECT_EQ(Call("clipboard_has_text"), "1");
    EXPECT_EQ(Call("clipboard_get_text"), "caf\xC3\xA9 \xE2\x82\xAC");
    // Setting an empty text counts as having none: has_text answers 0 and get_text an empty
    // string.
    Call("clipboard_set_text", {""});
    EXPECT_EQ(Call("clipboard_has_text"), "0");
    EXPECT_EQ(Call("clipboard_get_text"), "");
}

TEST_F(MiscFunctions, PrioritiesMapOntoNiceValuesWithRealTimeCappedAtHigh) {
    // A lower nice value means a higher priority. Priority 3 gets the same -10 as priority 2, and
    // a number outside the table's range, such as 7, falls back to 0.
    const int expected[][2] = {{-3, 19}, {-2, 10}, {-1, 5}, {0, 0}, {1, -5}, {2, -10}, {3, -10}, {7, 0}};
    for (const auto& [priority, nice] : expected)
        EXPECT_EQ(Misc_PriorityNice(priority), nice) << priority;
    Call("set_program_priority", {7.0}); // normal: no privilege needed, nothing to refuse
}

} // namespace
