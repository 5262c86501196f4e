/*
 * Checks how a variable id leads to a builtin or to an instance slot, and how a target number
 * leads to the instances that are read or written. The fixture registers two builtins, whose ids
 * are their positions in the table, and a world where oBat is a child of oEnemy and oCoin stands
 * apart. The later tests use no fixture: they fill the name and builtin tables themselves and free
 * them at the end, because those tables outlive a test. Reads and writes report failure by their
 * result, and some writes also raise an error, which the fixture captures.
 */
#include <gtest/gtest.h>

#include <string>

#include "Files/Code/Code_Instance.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Main.h"
#include "Files/Variable/Variable_Names.h"
#include "support/ErrorCapture.h"
#include "support/InstanceWorld.h"

namespace {
using tarn::test::ErrorCapture;
using tarn::test::InstanceWorld;

// As a target this stands for every active instance, not for an object index.
constexpr int kAll = -3;

// The base is 100000, so slot 7 has the id 100007.
int Id(int slot) {
    return kVariableIdBase + slot;
}

// Builtin 0 reads and writes the instance's x; builtin 1 is read-only and counts its reads with the
// index it was given.
int g_reads = 0;
// Neither global is reset between tests, so a test can rely on the index of its latest read but
// not on a particular count.
int g_lastIndex = 0;
// Without an instance the read still succeeds and gives -1, whereas SetX refuses.
bool GetX(CInstance* self, int, ScriptValue* out) {
    *out = MakeReal(self ? self->x : -1);
    return true;
}
bool SetX(CInstance* self, int, ScriptValue* value) {
    if (!self) return false;
    self->x = static_cast<float>(ValueToReal(*value));
    return true;
}
// The instance is ignored, so the value depends only on how often the getter has run.
bool GetCounter(CInstance*, int index, ScriptValue* out) {
    ++g_reads;
    g_lastIndex = index;
    *out = MakeReal(g_reads);
    return true;
}

class VariableTest : public ::testing::Test {
protected:
    VariableTest() {
        // The table is emptied first so that "x" gets id 0 and "counter" id 1, the literal ids
        // used in the tests.
        Variable_BuiltIn_Reset();
        Variable_BuiltIn_Add("x", GetX, SetX);
        Variable_BuiltIn_Add("counter", GetCounter, nullptr);
        parent = &world.AddObject(1, "oEnemy");
        child = &world.AddObject(2, "oBat", 1);
        world.AddObject(3, "oCoin");
    }
    ~VariableTest() override { Variable_BuiltIn_Free(); }

    static double Real(const ScriptValue& v) { return v.real; }

    InstanceWorld world;
    CObject* parent;
    CObject* child;
    ErrorCapture errors;
};

// Id 77 falls in the builtin range but has no entry, and 50000 is too high for a builtin and too
// low for a slot, so both fail without touching the instance.
TEST_F(VariableTest, IdsBelowTenThousandAreBuiltinsAndFromOneHundredThousandSlots) {
    CInstance* instance = world.Spawn(1);
    ScriptValue v = MakeUndefined();
    ASSERT_TRUE(Variable_GetValue(instance, 1, 5, &v));
    EXPECT_EQ(g_lastIndex, 5) << "the getter receives the array index";
    ScriptValue seven = MakeReal(7);
    EXPECT_TRUE(Variable_SetValue(instance, Id(7), kNoIndex, &seven));
    EXPECT_EQ(instance->FindMapSlot(7)->real, 7.0);
    ASSERT_TRUE(Variable_GetValue(instance, Id(7), kNoIndex, &v));
    EXPECT_EQ(v.real, 7.0);

    ScriptValue x = MakeReal(12);
    EXPECT_TRUE(Variable_SetValue(instance, 0, kNoIndex, &x));
    EXPECT_EQ(instance->x, 12.0f);
    EXPECT_FALSE(Variable_SetValue(instance, 1, kNoIndex, &x)) << "read-only";
    EXPECT_FALSE(Variable_GetValue(instance, 77, kNoIndex, &v)) << "no builtin 77";
    EXPECT_FALSE(Variable_SetValue(instance, 50000, kNoIndex, &x)) << "between the ranges";
}

// With no instance variables declared, the instance has no map. The write returns true but stores
// nothing and creates no map, which is why the read after it returns false.
TEST_F(VariableTest, AnInstanceWithoutSlotsReadsNothingAndTakesWritesSilently) {
    Variable_InitNameTables(0, 0);
    MemPtr<CInstance> bare = MakeMem<CInstance>(0.0f, 0.0f, 1, -1, false);
    ScriptValue v = MakeReal(3);
    EXPECT_TRUE(Variable_SetValue(bare.get(), Id(0), kNoIndex, &v));
    EXPECT_EQ(bare->map, nullptr);
    EXPECT_FALSE(Variable_GetValue(bare.get(), Id(0), kNoIndex, &v));
}

TEST_F(VariableTest, WritingThroughAnObjectReachesChildrenAndInstancesChangedIntoIt) {
    CInstance* enemy = world.Spawn(1);
    CInstance* bat = world.Spawn(2);
    CInstance* coin = world.Spawn(3);
    CInstance* destroyed = world.Spawn(1);
    // A marked instance is passed over by the write, so slot 2 never appears in its map.
    destroyed->marked = true;
    coin->ChangeObject(1); // still in the coin's lists until the relink
    ScriptValue v = MakeReal(4);
    EXPECT_TRUE(Variable_SetValueOf(1, Id(2), kNoIndex, &v));
    for (CInstance* reached : {enemy, bat, coin})
        EXPECT_EQ(reached->GetSlot(2)->real, 4.0);
    EXPECT_EQ(destroyed->FindMapSlot(2), nullptr);
    EXPECT_EQ(errors.Count(), 0);

    ScriptValue read = MakeUndefined();
    // Object 2 is the bat's own object, so this read finds the value that was written through its
    // parent, object 1.
    EXPECT_TRUE(Variable_GetValueOf(2, Id(2), kNoIndex, &read));
    EXPECT_EQ(read.real, 4.0);
    EXPECT_FALSE(Variable_NotFound());
}

// The slot form takes a bare slot number: 0 here is slot 0, where Variable_SetValueOf would take 0
// as the builtin x. Object 1 is the parent of the bat's object 2, which is enough for the write
// but not for the read.
TEST_F(VariableTest, TheInstanceSlotFormMatchesPhaseListsByTheirOwnObjectOnly) {
    CInstance* bat = world.Spawn(3);
    bat->ChangeObject(2); // a bat now, listed under the coin
    ScriptValue v = MakeReal(9);
    Variable_SetInstanceValueOf(1, 0, kNoIndex, &v); // writes reach it through its ancestor
    EXPECT_EQ(bat->GetSlot(0)->real, 9.0);
    ScriptValue read = MakeUndefined();
    EXPECT_FALSE(Variable_GetInstanceValueOf(1, 0, kNoIndex, &read)) << "reads match the own object only";
    EXPECT_TRUE(Variable_NotFound());
    EXPECT_TRUE(Variable_GetInstanceValueOf(2, 0, kNoIndex, &read));
    EXPECT_EQ(read.real, 9.0);
}

TEST_F(VariableTest, TargetsAllAndInstanceIds) {
    CInstance* first = world.Spawn(3, -5);
    CInstance* second = world.Spawn(3, 5);
    ScriptValue v = MakeReal(1);
    EXPECT_TRUE(Variable_SetValueOf(kAll, 0, kNoIndex, &v));
    EXPECT_EQ(first->x, 1.0f);
    EXPECT_EQ(second->x, 1.0f);
    // The two instances now hold 3 and 1, so the value read tells which of them answered.
    first->x = 3;
    ScriptValue read = MakeUndefined();
    EXPECT_TRUE(Variable_GetValueOf(kAll, 0, kNoIndex, &read));
    EXPECT_EQ(read.real, 3.0) << "the head of the active list";

    world.Deactivate(second);
    EXPECT_TRUE(Variable_GetValueOf(second->id, 0, kNoIndex, &read))
        << "an id reaches a deactivated instance";
    // Being deactivated does not hide an instance from its id, but being marked does.
    second->marked = true;
    EXPECT_FALSE(Variable_GetValueOf(second->id, 0, kNoIndex, &read));
    EXPECT_TRUE(Variable_NotFound());
    // An instance id gives the name of the instance's object and an object index gives its own
    // name; a target that is neither gets the placeholder.
    EXPECT_STREQ(Variable_GetTargetName(first->id), "oCoin");
    EXPECT_STREQ(Variable_GetTargetName(2), "oBat");
    EXPECT_STREQ(Variable_GetTargetName(-4), "<unknown_object>");
}

// No instance is spawned, so even the target for all fails. Only targets in the object range get a
// name part: 1 is a known object, and 40 was never added and prints '(null)'. The other two, -3
// and 100777, are printed as bare numbers.
TEST_F(VariableTest, WritesThatReachNoInstanceRaiseTheirErrors) {
    struct Case {
        int target;
        std::string message;
    };
    const Case cases[] = {
        {kAll, "Unable to find any instance for object index '-3'"},
        {1, "Unable to find any instance for object index '1' name 'oEnemy'"},
        {40, "Unable to find any instance for object index '40' name '(null)'"},
        {100777, "Unable to find any instance for object index '100777'"},
    };
    ScriptValue v = MakeReal(1);
    for (const Case& c : cases) {
        EXPECT_FALSE(Variable_SetValueOf(c.target, Id(0), kNoIndex, &v));
        EXPECT_EQ(errors.LastMessage(), c.message);
    }
    // Each failed write raised exactly one error, and the count has to stay at 4 after the slot
    // form finds nothing either.
    EXPECT_EQ(errors.Count(), 4);
    Variable_SetInstanceValueOf(kAll, 0, kNoIndex, &v);
    EXPECT_EQ(errors.Count(), 4) << "the slot form raises nothing";
}

TEST(VariableNamesTest, ScopesRecordAndFindNames) {
    Variable_BuiltIn_Reset();
    Variable_BuiltIn_Add("x", GetX, SetX);
    Variable_InitNameTables(3, 4);
    EXPECT_EQ(Variable_FindName("score_total", kScopeGlobal, 2), Id(2));
    EXPECT_EQ(Variable_FindName("hp", kScopeInstance, 1), Id(1));
    // The slot lies far beyond the four instance slots declared above, yet the id is still base
    // plus slot, 100000 + 10000000, and the name can be found again from that id.
    EXPECT_EQ(Variable_FindName("arguments", kScopeInstance, 10000000), 10100000);
    // A local name gets an id but is not recorded, so the search in any scope below returns -1 for
    // it.
    EXPECT_EQ(Variable_FindName("ignored", kScopeLocal, 4), Id(4));
    // In any scope the call is a lookup: the -6 has no part in the result, which is the id
    // recorded earlier or, for "x", the builtin's.
    EXPECT_EQ(Variable_FindName("score_total", kScopeAny, -6), Id(2));
    EXPECT_EQ(Variable_FindName("hp", kScopeAny, -6), Id(1));
    EXPECT_EQ(Variable_FindName("x", kScopeAny, -6), 0);
    EXPECT_EQ(Variable_FindName("ignored", kScopeAny, -6), -1);
    // Asking for globals leaves out the instance variable "hp" but still finds the builtin "x".
    EXPECT_EQ(Variable_FindByType("hp", kVariableTypeGlobal), -1);
    EXPECT_EQ(Variable_FindByType("hp", kVariableTypeAny), Id(1));
    EXPECT_EQ(Variable_FindByType("x", kVariableTypeGlobal), 0);

    EXPECT_STREQ(Variable_GetName(nullptr, kScopeGlobal, Id(2)), "score_total");
    EXPECT_STREQ(Variable_GetName(nullptr, kScopeInstance, Id(1)), "hp");
    EXPECT_STREQ(Variable_GetName(nullptr, kScopeInstanceMessage, 10100000), "arguments");
    // Slot 0 is within the three globals but was never named. Id 3 below is under the base, so it
    // is looked up among the builtins, which hold only id 0.
    EXPECT_STREQ(Variable_GetName(nullptr, kScopeGlobal, Id(0)), "<unknown variable>");
    EXPECT_STREQ(Variable_GetName(nullptr, kScopeGlobal, 0), "x");
    EXPECT_STREQ(Variable_GetName(nullptr, kScopeGlobal, 3), "<unknown built-in variable>");

    // Local names belong to one function: Id(1) is the second name in the list of "scr_sum", and a
    // function without an entry gets the placeholder.
    const char* const locals[] = {"i", "total"};
    const VariableLocalsEntry table[] = {{"scr_sum", 2, locals}};
    Variable_LoadLocals(table, 1);
    EXPECT_STREQ(Variable_GetName("scr_sum", kScopeLocal, Id(1)), "total");
    EXPECT_STREQ(Variable_GetName("scr_other", kScopeLocalAlt, Id(1)), "<unknown variable>");
    Variable_FreeNameTables();
    Variable_BuiltIn_Free();
}

// Slots belong to names, not to instances. The two declared variables take slots 0 and 1, so the
// new name gets 2; the second instance finds it without having added it, and asking to add it
// again leaves the count at 3.
TEST(VariableNamesTest, ANameAddedOnOneObjectHasTheSameSlotOnEveryOther) {
    Variable_InitNameTables(0, 2);
    MemPtr<CInstance> a = MakeMem<CInstance>(0.0f, 0.0f, 1, -1, false);
    MemPtr<CInstance> b = MakeMem<CInstance>(0.0f, 0.0f, 2, -1, false);
    const int slot = Variable_FindOrAddSlot(a.get(), "dynamic");
    EXPECT_EQ(slot, 2) << "appended after the game's instance variables";
    EXPECT_EQ(Variable_FindSlot(b.get(), "dynamic"), slot);
    EXPECT_EQ(Variable_FindOrAddSlot(b.get(), "dynamic"), slot);
    EXPECT_EQ(Variable_InstanceVariableCount(), 3);
    EXPECT_STREQ(Variable_GetName(nullptr, kScopeInstance, Id(slot)), "dynamic");
    Variable_FreeNameTables();
}

TEST(VariableNamesTest, WithoutVariableTablesNamesGetExtraIds) {
    // Tables left by an earlier test would change how names are resolved, so they are dropped
    // first. Builtins keep their own ids, other names are numbered from Id(0) in the order they
    // are first asked for, and a repeated name gets its earlier id.
    Variable_FreeNameTables();
    Variable_BuiltIn_Reset();
    Variable_BuiltIn_Add("x", GetX, SetX);
    EXPECT_EQ(Variable_FindId("x"), 0);
    EXPECT_EQ(Variable_FindId("first"), Id(0));
    EXPECT_EQ(Variable_FindId("second"), Id(1));
    EXPECT_EQ(Variable_FindId("first"), Id(0));
    EXPECT_STREQ(Variable_GetName(nullptr, kScopeInstance, Id(1)), "second");
    EXPECT_STREQ(Variable_GetName(nullptr, kScopeInstance, Id(2)), "<unknown variable>");
    Variable_FreeNameTables();
    Variable_BuiltIn_Free();
}

TEST(BuiltinVariableTest, TheTableHoldsFiveHundredAndRecordsTheFirstGlobal) {
    tarn::test::CapturedConsoles console;
    Variable_BuiltIn_Reset();
    Variable_BuiltIn_Add("x", GetX, SetX);
    // One builtin exists at this point, so the first global gets id 1.
    Variable_BuiltIn_BeginGlobals();
    EXPECT_EQ(FirstGlobalVariableId(), 1);
    // Counting starts at 1 because "x" already holds entry 0. This way each name carries its own
    // index, and "var499" fills the last of the 500 places.
    for (int i = 1; i < kMaxBuiltinVariables; ++i)
        Variable_BuiltIn_Add(("var" + std::to_string(i)).c_str(), GetCounter, nullptr);
    EXPECT_FALSE(console.error.Contains("INTERNAL ERROR"));
    // The entry that no longer fits is dropped with a message on the error console, and the table
    // stays as it was.
    Variable_BuiltIn_Add("one_too_many", GetX, SetX);
    EXPECT_TRUE(console.error.Contains("INTERNAL ERROR: Adding too many variables"));
    EXPECT_EQ(Variable_BuiltIn_Count(), kMaxBuiltinVariables);
    EXPECT_EQ(Variable_BuiltIn_Find("one_too_many"), -1);
    EXPECT_EQ(Variable_BuiltIn_Find("var499"), 499);
    // Whether a builtin can be set follows from the setter it was added with: "x" has one, "var1"
    // was given nullptr.
    EXPECT_TRUE(Variable_BuiltIn_Get(0)->settable);
    EXPECT_FALSE(Variable_BuiltIn_Get(1)->settable);
    Variable_BuiltIn_Free();
    EXPECT_EQ(Variable_BuiltIn_Find("x"), -1);
    EXPECT_EQ(Variable_BuiltIn_Count(), 0);
}

} // namespace
