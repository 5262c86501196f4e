/*
 * Loads games with scripts and checks how these are found, prepared, run and freed. Script_Prepare
 * has to follow the load: it binds each script to its code and runs the global initialisers, after
 * which Script_Perform can call a script by index. EventGame stands in for compiled code, with
 * lambdas registered before the load so that their indices can go into the script records. The
 * state test uses real bytecode instead, because it follows a code record through the list of all
 * records.
 */
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Script/Script_Main.h"
#include "Files/Script/Script_Table.h"
#include "Files/Variable/Variable_Global.h"
#include "support/BytecodeWorld.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"

namespace {
using tarn::test::BytecodeProgram;
using tarn::test::BytecodeWorld;
using tarn::test::ErrorCapture;
using tarn::test::EventGame;

// Compares addresses and never reads through the argument, so it may be asked about a record that
// has been freed.
bool CodeRecordListed(const CCode* record) {
    for (const CCode* at = CCode_ListHead(); at; at = at->next)
        if (at == record) return true;
    return false;
}

// A state frees the scripts it still holds when it goes, with their code records.
TEST(Scripts, AStateFreesTheScriptsLeftInIt) {
    BytecodeProgram program;
    const int body = program.Add("gml_Script_kept", "push.i 2\nconv.i.v\nret.v");
    BytecodeWorld world;
    GameDataBuilder builder;
    ASSERT_TRUE(world.Load(builder.Header({}), program));
    // Declared outside the block so that the address can still be looked up after the state is
    // gone.
    const CCode* record = nullptr;
    {
        ScriptState state;
        MemPtr<CScript> script = MakeMem<CScript>();
        script->codeIndex = body;
        ASSERT_TRUE(script->Prepare());
        // Taken before the script is moved into the table, since the local pointer no longer owns
        // it afterwards.
        record = script->GetCode();
        state.table.Resize(1);
        state.table.Set(0, std::move(script), "kept");
        // The same body is also listed as an initialiser, so the state ends with both a script and
        // an initialiser naming it.
        state.globalInitialisers.push_back(body);
        ASSERT_TRUE(CodeRecordListed(record));
    }
    EXPECT_FALSE(CodeRecordListed(record));
}

TEST(Scripts, FindGivesTheLastOfTwoEqualNamesAndUnknownIndicesAreUndefined) {
    EventGame game;
    ASSERT_TRUE(
        game.Load(GameDataBuilder()
                      .Header({})
                      .Scripts({ScriptDef{.name = "scrTwice"}, std::nullopt, ScriptDef{.name = "scrTwice"}})
                      .Build()));
    // The empty record in the middle keeps its index: the count is 3, the second scrTwice is at 2,
    // and index 1 is a hole. Index 9 is past the end and is answered like the hole.
    EXPECT_EQ(Script_Count(), 3);
    EXPECT_EQ(Script_Find("scrTwice"), 2);
    EXPECT_EQ(Script_Find("scrtwice"), -1);
    EXPECT_FALSE(Script_Exists(1));
    EXPECT_STREQ(Script_GetName(1), "<undefined>");
    EXPECT_STREQ(Script_GetName(9), "<undefined>");
    EXPECT_EQ(Script_Get(9), nullptr);
}

TEST(Scripts, PerformSetsTheCallsArgumentsRestoresTheOuterOnesAndReleasesWhatItWasGiven) {
    EventGame game;
    int seenCount = -1;
    std::string seenText;
    const int body =
        game.Code("tsl_Script_scrJoin", [&](CInstance*, CInstance*, ScriptValue& result, int, ScriptValue**) {
            seenCount = VMArgCount();
            seenText = Value_GetStringText(*VMArgs()[1]);
            result = MakeReal(42);
        });
    ASSERT_TRUE(game.Load(
        GameDataBuilder().Header({}).Scripts({ScriptDef{.name = "scrJoin", .code = body}}).Build()));
    ASSERT_TRUE(Script_Prepare());
    ScriptValue outer = MakeReal(1);
    ScriptValue* outerArgs[] = {&outer};
    // Plays the part of a script already running with one argument. Script_Perform must put back
    // exactly this count and array, or the caller would go on with the arguments of the script it
    // called.
    const ScriptArgsScope enclosing(1, outerArgs);
    // The string makes the release visible: args[1] has to be undefined after the call, so the
    // caller must not use or free the arguments again.
    ScriptValue args[2] = {MakeReal(7), MakeString("text")};
    ScopedValue result;
    EXPECT_TRUE(Script_Perform(0, nullptr, nullptr, 2, &result.Get(), args));
    EXPECT_EQ(seenCount, 2);
    EXPECT_EQ(seenText, "text");
    EXPECT_EQ(result->real, 42);
    EXPECT_EQ(args[1].Kind(), VALUE_UNDEFINED) << "the arguments are released";
    EXPECT_EQ(VMArgCount(), 1);
    EXPECT_EQ(VMArgs(), outerArgs);
    // An unknown index returns false before anything is run, even with null for the result and the
    // arguments.
    EXPECT_FALSE(Script_Perform(5, nullptr, nullptr, 0, nullptr, nullptr));
}

TEST(Scripts, PrepareRunsTheGlobalInitialisersOnceOnTheGlobalObject) {
    EventGame game;
    std::vector<CInstance*> selves;
    const int init =
        game.Code("tsl_Global_0", [&](CInstance* self, CInstance* other, ScriptValue&, int, ScriptValue**) {
            selves.push_back(self);
            selves.push_back(other);
        });
    // The same initialiser is listed twice and each listing runs once. Every run stores self and
    // other, which gives the 4 pointers expected below.
    ASSERT_TRUE(game.Load(GameDataBuilder().Header({}).GlobalInitialisers({init, init}).Build()));
    // The global object must exist before Script_Prepare, which hands it to the initialisers as
    // both self and other.
    TNObjectBase* global = Variable_CreateGlobalObject(4);
    ASSERT_TRUE(Script_Prepare());
    // Freed before the assertions so that a failing one cannot leave it behind; the loop below
    // compares only addresses.
    Variable_FreeGlobalObject();
    ASSERT_EQ(selves.size(), 4u);
    for (CInstance* self : selves)
        EXPECT_EQ(static_cast<void*>(self), static_cast<void*>(global));
}

TEST(Scripts, AScriptWhoseCodeIndexNamesNoCompiledFunctionFailsToPrepare) {
    EventGame game;
    game.Code("tsl_Script_scrOnly", nullptr);
    // One function is registered, so code index 40 names none. The report has to name scrLost, the
    // script at fault, not the one before it.
    ASSERT_TRUE(
        game.Load(GameDataBuilder()
                      .Header({})
                      .Scripts({ScriptDef{.name = "scrOnly"}, ScriptDef{.name = "scrLost", .code = 40}})
                      .Build()));
    ErrorCapture errors;
    EXPECT_FALSE(Script_Prepare());
    // rfind with position 0 can match only at the start, so this checks the first line and leaves
    // the rest of the report open.
    EXPECT_EQ(errors.LastReport().rfind("COMPILATION ERROR in Script: scrLost\n", 0), 0u);
}

TEST(Scripts, AnOldDataFileWithoutCodeKeepsTheSourceText) {
    LoadedGame game(GameDataBuilder()
                        .Header({})
                        .Scripts({ScriptDef{.name = "scrOld", .source = "return argument0 + 1"}})
                        .Build());
    ASSERT_TRUE(game.BothPasses());
    EXPECT_STREQ(Script_Get(0)->GetText(), "return argument0 + 1");
    ErrorCapture errors;
    EXPECT_FALSE(Script_Prepare()) << "with neither code nor compiled code nothing can run";
    // The refused script is still in the table, so it is cleared before the next test.
    Script_Reset();
}

} // namespace
