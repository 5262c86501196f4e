#include <gtest/gtest.h>

#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Record.h"
#include "Files/Code/Code_Settings.h"
#include "Files/Runner/Runner_Game.h"
#include "support/CompiledCodeTable.h"

namespace {
using tarn::test::CompiledCodeTable;

class CodeRecordTest : public ::testing::Test {
protected:
    ~CodeRecordTest() override {
        CCode_FreeTable();
        Code_Settings() = CodeSettings{};
    }

    CompiledCodeTable table;
};

TEST_F(CodeRecordTest, ANativeRecordRunsItsCompiledFunctionWithSelfOtherAndArguments) {
    CInstance* seenSelf = nullptr;
    CInstance* seenOther = nullptr;
    const int index = table.Add("tsl_Script_add", [&](CInstance* self, CInstance* other, ScriptValue& result,
                                                      int argc, ScriptValue** args) {
        seenSelf = self;
        seenOther = other;
        EXPECT_EQ(VMArgCount(), argc);
        EXPECT_EQ(VMArgs(), args);
        result = MakeReal(args[0]->real + args[1]->real);
    });
    CCode code(index, 0);
    EXPECT_EQ(code.kind, CCode::kKindCode);
    EXPECT_STREQ(code.codeName, "tsl_Script_add");
    EXPECT_STREQ(code.debugName, "");
    EXPECT_STREQ(code.displayName, "");

    ScriptValue a = MakeReal(2), b = MakeReal(3);
    ScriptValue* args[] = {&a, &b};
    ScriptValue result = MakeUndefined();
    auto* self = reinterpret_cast<CInstance*>(0x100);
    auto* other = reinterpret_cast<CInstance*>(0x200);
    Error_State().raised = true;
    EXPECT_TRUE(CodeExecute(self, other, &code, &result, 2, args));
    EXPECT_FALSE(Error_State().raised) << "cleared at the start of every run";
    EXPECT_EQ(result.real, 5.0);
    EXPECT_EQ(seenSelf, self);
    EXPECT_EQ(seenOther, other);
    EXPECT_EQ(VMArgs(), nullptr);
    EXPECT_EQ(VMArgCount(), 0);
}

TEST_F(CodeRecordTest, NestedScriptCallsRestoreTheCallersArguments) {
    std::vector<int> counts;
    CCode* innerCode = nullptr;
    const int inner = table.Add("tsl_Script_inner", [&](CInstance*, CInstance*, ScriptValue&, int,
                                                        ScriptValue**) { counts.push_back(VMArgCount()); });
    const int outer = table.Add("tsl_Script_outer", [&](CInstance* self, CInstance* other,
                                                        ScriptValue& result, int, ScriptValue** args) {
        counts.push_back(VMArgCount());
        ScriptValue* one[] = {args[0]};
        CodeExecute(self, other, innerCode, &result, 1, one);
        counts.push_back(VMArgCount());
        EXPECT_EQ(VMArgs(), args);
    });
    CCode innerRecord(inner, 0);
    innerCode = &innerRecord;
    CCode outerRecord(outer, 1);
    EXPECT_EQ(outerRecord.kind, CCode::kKindCodeFlagged);
    ScriptValue a = MakeReal(1), b = MakeReal(2), c = MakeReal(3);
    ScriptValue* args[] = {&a, &b, &c};
    CodeExecute(nullptr, nullptr, &outerRecord, nullptr, 3, args); // a null result gets a scratch value
    EXPECT_EQ(counts, (std::vector<int>{3, 1, 3}));
}

TEST_F(CodeRecordTest, OldExecRunsNothingAndAConstantRecordYieldsItsValue) {
    int runs = 0;
    const int index = table.Add("tsl_Object_o_Step_0",
                                [&](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) { ++runs; });
    CCode code(index, 0);
    Code_Settings().execution = false;
    EXPECT_TRUE(CodeExecute(nullptr, nullptr, &code, nullptr));
    EXPECT_EQ(runs, 0);
    Code_Settings().execution = true;
    CodeExecuteChecked(nullptr, nullptr, &code, nullptr);
    EXPECT_EQ(runs, 1);

    CCode constant(-1, 0);
    constant.kind = CCode::kKindConstant;
    constant.constant = MakeString("constant");
    ScriptValue result = MakeString("released");
    EXPECT_TRUE(CodeExecuteOrReport(nullptr, nullptr, &constant, &result));
    EXPECT_STREQ(Value_GetStringText(result), "constant");
    FreeValue(result);
}

TEST_F(CodeRecordTest, RecordsWithAnIndexJoinTheGlobalListAndLeaveItWhenDeleted) {
    const int before = CCode_ListCount();
    const int index = table.Add("tsl_Room_r_Create", nullptr);
    {
        CCode listed(index, 0);
        CCode unlisted(-1, 0);
        EXPECT_EQ(CCode_ListCount(), before + 1);
        EXPECT_EQ(CCode_ListHead(), &listed);
        CCode outside(CompiledCodeTable::kCapacity + 5, 0);
        EXPECT_EQ(outside.native, nullptr) << "an index past the compiled-function table has no entry";
        EXPECT_EQ(CCode_ListCount(), before + 2);
    }
    EXPECT_EQ(CCode_ListCount(), before);
}

TEST_F(CodeRecordTest, TheCodeTableGrowsAndHoldsNullForMinusOne) {
    table.Add("tsl_Script_a", nullptr);
    table.Add("tsl_Script_b", nullptr);
    EXPECT_EQ(CCode_Create(0, 0), 0);
    EXPECT_EQ(CCode_Create(-1, 0), 1);
    EXPECT_EQ(CCode_Create(1, 0), 2) << "past the game's code count the table keeps growing";
    EXPECT_EQ(CCode_TableCount(), 3);
    EXPECT_NE(CCode_Get(0), nullptr);
    EXPECT_EQ(CCode_Get(1), nullptr);
    EXPECT_EQ(CCode_Get(2)->native, &table.Entry(1));
    EXPECT_EQ(CCode_Get(3), nullptr);
}

TEST(CodeRecordWithoutCodeTest, NoCodeMeansNoRecords) {
    ASSERT_EQ(Runner_Game().link.functions, nullptr);
    EXPECT_EQ(CCode_Create(0, 0), 0);
    EXPECT_EQ(CCode_Get(0), nullptr);
    CCode_FreeTable();
}

} // namespace
