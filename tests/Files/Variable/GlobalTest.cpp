/*
 * Drives global variables by id through their whole life: written, read, saved, loaded, and looked
 * up through a chain of scopes. The fixture names three global slots, registers a function under
 * the name of slot 1, then creates the global object and the flags that the tests share, and frees
 * them afterwards. Variable ids are built from slot numbers by one helper, so a bare slot number
 * passed to a call is a different input from an id. The scope test puts its own objects in front
 * of the globals and has to take them out again before it frees them.
 */
#include <gtest/gtest.h>

#include "Files/Code/Code_ByteStream.h"
#include "Files/Code/Code_Object.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"
#include "support/ErrorCapture.h"

namespace {
using tarn::test::ErrorCapture;

void ShowScore(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(1);
}

int Id(int slot) {
    return kVariableIdBase + slot;
}

class GlobalTest : public ::testing::Test {
protected:
    // Slot 1 and the registered function share a name, which is what lets an unset slot 1 read as
    // a reference to ShowScore.
    GlobalTest() {
        Variable_InitNameTables(3, 0);
        Variable_FindName("score", kScopeGlobal, 0);
        Variable_FindName("show_score_builtin", kScopeGlobal, 1);
        Variable_FindName("level", kScopeGlobal, 2);
        Function_Add("show_score_builtin", ShowScore, 0, false);
        Variable_CreateGlobalObject(3);
        GlobalFlags_Init();
    }
    ~GlobalTest() override {
        Variable_FreeGlobalObject();
        TNObjectBase_FreePool();
        GlobalFlags_Free();
        Function_Free();
        Variable_FreeNameTables();
    }
};

// The first write arrives with flags 1 and the slot still ends with 7, so the incoming flags are
// not what is stored.
TEST_F(GlobalTest, AGlobalWriteKeepsTheSlotFlagsAndAFirstWriteGetsSeven) {
    ScriptValue value = MakeReal(10);
    value.flags = 1;
    Variable_Global_Set(Id(0), kNoIndex, &value);
    ScriptValue* slot = Variable_GlobalObject()->GetSlot(0);
    EXPECT_EQ(slot->real, 10.0);
    EXPECT_EQ(slot->flags, 7u);
    // A value that is neither 7 nor the first write's 1 shows that the second write leaves the
    // slot's flags alone.
    slot->flags = 2;
    value = MakeReal(11);
    Variable_Global_Set(Id(0), kNoIndex, &value);
    EXPECT_EQ(slot->flags, 2u);

    ScriptValue read = MakeUndefined();
    EXPECT_TRUE(Variable_Global_Get(Id(0), kNoIndex, &read));
    EXPECT_EQ(read.real, 11.0);
    EXPECT_EQ(Variable_GlobalObject()->generation, 3);
}

// Nothing writes slot 1 here, so the object read comes from the name match alone. Slot 2 is just
// as unset, but no function bears its name.
TEST_F(GlobalTest, AnUnsetGlobalNamedLikeABuiltinReadsAsAMethodReference) {
    ScriptValue read = MakeUndefined();
    ASSERT_TRUE(Variable_Global_Get(Id(1), kNoIndex, &read));
    ASSERT_EQ(read.Kind(), VALUE_OBJECT);
    EXPECT_EQ(read.obj->objectKind, TNObjectBase::kKindCallable);
    EXPECT_EQ(static_cast<CScriptRef*>(read.obj)->nativeFunction, &ShowScore);
    // The test frees the reference it was given before it reuses read for the next global.
    ObjectTable_FreeObject(read.obj);

    Variable_Global_Get(Id(2), kNoIndex, &read);
    EXPECT_EQ(read.Kind(), VALUE_UNSET) << "other unset globals read as unset";
}

TEST_F(GlobalTest, SavedGlobalsRoundTripWithTheirFlags) {
    ScriptValue text = MakeString("hello");
    Variable_Global_Set(Id(0), kNoIndex, &text);
    // The test's own string is released before saving, so the text in the stream has to come from
    // the slot.
    FreeValue(text);
    ScriptValue number = MakeReal(3);
    Variable_Global_Set(Id(2), 4, &number); // an array element
    GlobalFlags_Set(Id(5), 1);
    CodeByteStream stream;
    GlobalFlags_Serialise(stream);

    // Slot 0 and flag 5 are changed after the save, so only the load can bring back "hello" and 1.
    ClearValue(*Variable_GlobalObject()->GetSlot(0));
    GlobalFlags_Set(Id(5), 0);
    CodeByteStream input(stream.Data(), stream.Size());
    ASSERT_TRUE(GlobalFlags_Deserialise(input));
    EXPECT_EQ(input.Remaining(), 0u);
    EXPECT_STREQ(Value_GetStringText(*Variable_GlobalObject()->GetSlot(0)), "hello");
    ScriptValue element = MakeUndefined();
    EXPECT_TRUE(Variable_Global_Get(Id(2), 4, &element));
    EXPECT_EQ(element.real, 3.0);
    EXPECT_EQ(GlobalFlags_Get(Id(5)), 1);
    EXPECT_EQ(GlobalFlags_Count(), 10000);
    // Slots run from 0 to 9999, so Id(10000) is one past the end and reads 0. A bare 5 lies below
    // the id base and also reads 0, although the flag at Id(5) is 1.
    EXPECT_EQ(GlobalFlags_Get(Id(10000)), 0);
    EXPECT_EQ(GlobalFlags_Get(5), 0);
}

TEST_F(GlobalTest, ADifferentGlobalCountRaisesAndDamagedDataIsRefused) {
    CodeByteStream stream;
    GlobalFlags_Serialise(stream);
    *Variable_GlobalObject()->GetSlot(0) = MakeReal(21);
    // The stream was saved with three globals and the tables now announce four. Slot 0 got its 21
    // after the save, so a load that went on past the mismatch would replace it.
    Variable_InitNameTables(4, 0);
    ErrorCapture errors;
    CodeByteStream input(stream.Data(), stream.Size());
    EXPECT_FALSE(GlobalFlags_Deserialise(input));
    EXPECT_EQ(errors.LastMessage(), "Save game format has changed");
    EXPECT_EQ(Variable_GlobalObject()->GetSlot(0)->real, 21.0) << "no value of the other layout is read";

    // With the count back at three, the shortened data is the one reason left for refusal: nothing
    // at all, six bytes, or everything but the last two bytes.
    Variable_InitNameTables(3, 0);
    for (size_t cut : {size_t{0}, size_t{6}, stream.Size() - 2}) {
        CodeByteStream shortInput(stream.Data(), cut);
        EXPECT_FALSE(GlobalFlags_Deserialise(shortInput)) << "cut at " << cut;
    }
}

TEST_F(GlobalTest, TheScopeChainReadsTheFirstSetScopeAndDeletesConfigurableSlots) {
    TNObjectBase* inner = TNObjectBase_Alloc(3, VALUE_UNSET, true);
    TNObjectBase* outer = TNObjectBase_Alloc(3, VALUE_UNSET, true);
    inner->outerScope = outer;
    // The chain starts at inner and goes on to outer through outerScope. Slot 2 is unset in inner,
    // so the read passes on to outer and finds 8.
    Variable_ScopeChain() = inner;
    *outer->GetSlot(2) = MakeReal(8);
    ScriptValue read = MakeUndefined();
    EXPECT_TRUE(ScopeChain_GetVariable(Id(2), kNoIndex, &read));
    EXPECT_EQ(read.real, 8.0);

    ScriptValue value = MakeReal(9);
    ScopeChain_SetVariable(Id(2), kNoIndex, &value);
    EXPECT_EQ(outer->GetSlot(2)->real, 9.0) << "the scope that holds it";
    ScopeChain_SetVariable(Id(0), kNoIndex, &value);
    EXPECT_EQ(inner->GetSlot(0)->real, 9.0) << "else the innermost";
    EXPECT_EQ(inner->GetSlot(0)->flags, 7u);

    // With its flags at 0 the slot refuses deletion, while slot 0 of inner, which got 7 from its
    // first write, can be deleted.
    outer->GetSlot(2)->flags = 0;
    EXPECT_FALSE(ScopeChain_DeleteVariable(Id(2), kNoIndex));
    EXPECT_TRUE(ScopeChain_DeleteVariable(Id(0), kNoIndex));
    EXPECT_EQ(inner->GetSlot(0)->Kind(), VALUE_UNSET);
    EXPECT_TRUE(ScopeChain_DeleteVariable(Id(1), kNoIndex)) << "nothing holds it";
    EXPECT_TRUE(ScopeChain_GetVariable(Id(1), kNoIndex, &read)) << "a builtin's name";
    ObjectTable_FreeObject(read.obj);
    // The chain's head is shared state, so it is cleared before the scopes are freed and is not
    // left pointing at a freed object.
    Variable_ScopeChain() = nullptr;
    ObjectTable_FreeObject(inner);
    ObjectTable_FreeObject(outer);
}

} // namespace
