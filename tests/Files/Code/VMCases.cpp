/*
 * Turns a table of bytecode cases into one game, runs them on one spawned instance and compares
 * each outcome as text. ExpectCases adds the cases in table order, so a case's index is also its
 * code number in the run. DescribeValue gives the text for a run that reported no error; a run
 * that did is judged by its message alone.
 */
#include "VMCases.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/ErrorCapture.h"

namespace tarn::test {

std::string DescribeValue(const ScriptValue& value) {
    char number[64];
    switch (value.Kind()) {
    case VALUE_REAL:
        // Seventeen significant digits tell any two doubles apart: 0.1 + 0.2 shows as
        // 0.30000000000000004, while 90 stays "real 90".
        std::snprintf(number, sizeof number, "real %.17g", value.real);
        return number;
    case VALUE_BOOL:
        std::snprintf(number, sizeof number, "bool %.17g", value.real);
        return number;
    case VALUE_INT32:
        return "int32 " + std::to_string(value.i32);
    case VALUE_INT64:
        return "int64 " + std::to_string(value.i64);
    case VALUE_STRING: {
        const char* text = Value_GetStringText(value);
        return std::string("string ") + (text ? text : "<null>");
    }
    case VALUE_UNDEFINED:
        return "undefined";
    case VALUE_UNSET:
        return "unset";
    default:
        return ValueKindName(value);
    }
}

void ExpectCases(const std::vector<BytecodeCase>& cases,
                 const std::function<void(GameDataBuilder&)>& prepare) {
    ErrorCapture errors;
    BytecodeProgram program;
    for (const BytecodeCase& c : cases)
        program.Add(c.name, c.code);
    BytecodeWorld world;
    GameDataBuilder builder;
    builder.Header({.name = "Cases"}).Objects({ObjectDef{.name = "oCase"}});
    if (prepare) prepare(builder);
    ASSERT_TRUE(world.Load(builder, program)) << world.Game().console.error.Text() << errors.LastReport();
    CInstance* self = world.World().Spawn(0);
    for (size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].expected.empty()) continue; // called by the others
        for (const bool debug : {false, true}) {
            // One capture serves all the runs, so only a change in the count shows that this run
            // failed.
            const int before = errors.Count();
            ScriptValue result = world.Run(static_cast<int>(i), self, {}, debug);
            // The message without the location line that follows it.
            const std::string message = errors.LastMessage().substr(0, errors.LastMessage().find("\n at "));
            const std::string outcome =
                errors.Count() != before ? "error: " + message : DescribeValue(result);
            EXPECT_EQ(outcome, cases[i].expected)
                << cases[i].name << (debug ? " (debug loop)" : " (fast loop)");
            // The outcome is already a text of its own, so the value can be released here.
            FreeValue(result);
        }
    }
}

} // namespace tarn::test
