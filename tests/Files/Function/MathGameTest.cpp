// A builder-made game whose builtins are registered by the start-up's group registration, and whose
// compiled code calls the maths group by function id and through its direct entries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Builder/GameDataBuilder.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Math.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Start.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"

namespace {
using tarn::test::ErrorCapture;
using tarn::test::EventGame;

// What compiled code does: finds the id once, then calls by id with its own values.
ScriptValue CallById(CInstance* self, const char* name, std::initializer_list<ScriptValue> values) {
    int id = -1;
    EXPECT_TRUE(Function_Find(name, &id)) << name;
    // A builtin receives an array of pointers to its arguments, so the values need storage of
    // their own beside it. Nothing checks the bound: a call may pass at most eight values, and the
    // longest one here passes four.
    ScriptValue arguments[8];
    ScriptValue* pointers[8];
    int count = 0;
    for (const ScriptValue& value : values) {
        arguments[count] = value;
        pointers[count] = &arguments[count];
        ++count;
    }
    ScriptValue result = MakeUndefined();
    CallBuiltin(self, self, result, count, id, pointers);
    return result;
}

// Filled in while the step event runs and checked by the test afterwards. No default equals an
// expected answer, so an event that never ran makes the checks fail.
struct Seen {
    double direction = -1;
    float directDirection = -1;
    std::string upper;
    int sharedLength = -1;
    double chosen = -1;
};

class MathGame : public ::testing::Test {
protected:
    MathGame() {
        setenv("LC_ALL", "C.UTF-8", 1);
        // Emptying the registry first means that any name found later was registered by the game's
        // own start-up.
        Function_Free();
        game.Game().Services().initTslFunctions = InitTSLFunctions;
        // The returned index goes into the object's event entry below, which is how performing the
        // event reaches Run.
        const int step = game.Code(
            "step", [this](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) { Run(self); });
        game.Load(GameDataBuilder()
                      .Header({})
                      .Objects({ObjectDef{.name = "oCode", .events = {{3, 0, step}}}})
                      .Build());
    }
    ~MathGame() override {
        Function_Free();
        unsetenv("LC_ALL");
    }

    void Run(CInstance* self) {
        seen.direction =
            CallById(self, "point_direction", {MakeReal(0), MakeReal(0), MakeReal(10), MakeReal(-10)}).real;
        seen.directDirection = Math_PointDirection(0, 0, 10, -10);

        ScriptValue text = MakeString("a\xC3\xA7\xC3\xA3o");
        ScriptValue upper = CallById(self, "string_upper", {text});
        // The text is copied into a std::string here, because the value that owns it is freed on
        // the next line.
        seen.upper = Value_GetStringText(upper);
        FreeValue(upper);
        FreeValue(text);

        // A variable and a second reference to its array; the store through the builtin shows in both.
        ScriptValue variable = CallById(self, "array_create", {MakeReal(2)});
        ScriptValue sharer;
        CopyValue(sharer, variable);
        // Storing at index 5 lengthens the row from 2 to 6. The sharer sees the new length only if
        // the store changes the common array and does not split off a copy.
        CallById(self, "array_set", {variable, MakeReal(5), MakeReal(1)});
        seen.sharedLength = sharer.arr->rows[0].length;
        FreeValue(sharer);
        FreeValue(variable);

        ScriptValue one = MakeReal(7);
        ScriptValue* choices[] = {&one};
        ScriptValue chosen = MakeUndefined();
        Math_Choose(chosen, 1, choices);
        seen.chosen = chosen.real;
    }

    // Members are destroyed in reverse order, so the capture is in place before the game is built
    // and outlasts it.
    ErrorCapture errors;
    EventGame game;
    Seen seen;
};

TEST_F(MathGame, CompiledCodeGetsTheMathsGroupsAnswers) {
    int id = -1;
    ASSERT_TRUE(Function_Find("array_copy", &id)) << "the start-up registered the group";
    // This name is not in the maths group, so finding it shows that the start-up registered other
    // groups too.
    ASSERT_TRUE(Function_Find("move_random", &id));
    CInstance* instance = game.World().Spawn(0);
    // The event runs the step code before this call returns, so everything in seen is ready for
    // the checks below.
    PerformEventOwnObject(instance, instance, kEventStep, kStepNormal);
    EXPECT_EQ(seen.direction, 45);
    EXPECT_EQ(seen.directDirection, 45.0f);
    EXPECT_EQ(seen.upper, "A\xC3\x87\xC3\x83O");
    EXPECT_EQ(seen.sharedLength, 6);
    EXPECT_EQ(seen.chosen, 7);
    EXPECT_EQ(errors.Count(), 0);
}

} // namespace
