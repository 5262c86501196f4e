// With-blocks in bytecode: the order over the targets of an object, all and single instances, the
// early leave, and what self and other are inside and after a block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_With.h"
#include "Files/Function/Function_Builtin.h"
#include "support/BytecodeWorld.h"
#include "support/ErrorCapture.h"

namespace {
using namespace tarn::test;

// Shared by the native function and the fixture, because a plain function registered with the
// interpreter has no link to the test object. It has to be emptied before each run whose visits
// are compared.
std::vector<std::string> g_visits;

// visit(): notes "self/other" by instance id.
void Visit(ScriptValue& result, CInstance* self, CInstance* other, int, ScriptValue*) {
    // A null instance is noted as -1, so a run without self or other still gives readable text.
    g_visits.push_back(std::to_string(self ? self->id : -1) + "/" + std::to_string(other ? other->id : -1));
    result = MakeReal(0);
}

// A with-block over the target pushed by `target`, visiting inside and once after the block.
std::string WithBlock(const std::string& target, const std::string& body = "") {
    // pushenv jumps to the end label, where popenv goes back to body while targets remain; with no
    // target the body is never entered. The visit after the block shows whether self and other
    // were restored. Each call's result is popped to keep the stack level across passes.
    return target + "\npushenv end\nbody:\ncall.i visit 0\npopz.v\n" + body +
           "end:\npopenv body\ncall.i visit 0\npopz.v\n";
}

// Fixture that runs with-blocks and records who was self and other at each visit. A test calls
// Load once, spawns its instances and then calls Run as often as it needs; instances stay in the
// world between runs, so spawning or marking one changes what the next Run sees.
class VMWith : public ::testing::Test {
protected:
    void SetUp() override { g_visits.clear(); }

    // Loads the programs (code i is program i) with objects oA (0) and oB (1).
    void Load(const std::vector<std::string>& programs) {
        // Registered ahead of the programs, which call visit by name.
        Function_Add("visit", Visit, 0, false);
        for (size_t i = 0; i < programs.size(); ++i)
            program_.Add("gml_Script_with" + std::to_string(i), programs[i]);
        GameDataBuilder builder;
        builder.Header({.name = "With"}).Objects({ObjectDef{.name = "oA"}, ObjectDef{.name = "oB"}});
        // A failed assertion here only leaves Load, so the test body would still go on.
        ASSERT_TRUE(world_.Load(builder, program_)) << errors_.LastReport();
    }
    // Runs program i on self in both loops; the visits of each run must agree.
    std::vector<std::string> Run(int i, CInstance* self, CInstance* other = nullptr) {
        // Both passes use the same instances, so a program must not create or destroy any, or the
        // second pass would differ for that reason alone.
        g_visits.clear();
        world_.Run(i, self, {}, false, other);
        const std::vector<std::string> fast = g_visits;
        g_visits.clear();
        world_.Run(i, self, {}, true, other);
        EXPECT_EQ(g_visits, fast) << "the loops differ";
        return fast;
    }

    // Declared first, so it is in place before the world is built and outlives it on destruction.
    ErrorCapture errors_;
    BytecodeProgram program_;
    BytecodeWorld world_;
};

TEST_F(VMWith, TwoTargetsRunInOrderAndThreeOrMoreFromTheLast) {
    Load({WithBlock("push.i 0"), WithBlock("push.i 1")});
    CInstance* self = world_.World().Spawn(1);
    CInstance* a1 = world_.World().Spawn(0);
    CInstance* a2 = world_.World().Spawn(0);
    int count = 0;
    // The gathered targets start at index 1, not 0, and the caller has to free the array with
    // MemFree.
    CInstance** order = With_GatherTargets(0, count);
    ASSERT_EQ(count, 2);
    const std::string first = std::to_string(order[1]->id);
    const std::string second = std::to_string(order[2]->id);
    MemFree(order);
    const std::string s = std::to_string(self->id);
    // Inside the block other is the instance that entered it. After it the visit is self/self,
    // because Run was given no other and self then fills that place.
    EXPECT_EQ(Run(0, self), (std::vector<std::string>{first + "/" + s, second + "/" + s, s + "/" + s}));
    CInstance* a3 = world_.World().Spawn(0);
    order = With_GatherTargets(0, count);
    ASSERT_EQ(count, 3);
    std::vector<std::string> expected;
    // From three targets on the order turns round: order[3], order[2], order[1]. With two it was
    // order[1], order[2].
    for (int i = 3; i >= 1; --i)
        expected.push_back(std::to_string(order[i]->id) + "/" + s);
    expected.push_back(s + "/" + s);
    MemFree(order);
    EXPECT_EQ(Run(0, self), expected);
    (void)a1;
    (void)a2;
    (void)a3;
}

TEST_F(VMWith, SingleTargetsSelfOtherAndAnInstanceId) {
    // Program numbers follow this list: 0 is self, 1 other, 2 noone, 3 an instance id and 4
    // global. The literal 100003 has to match the third instance spawned below, so the spawn order
    // matters.
    Load({WithBlock("push.i -1"), WithBlock("push.i -2"), WithBlock("push.i -4"), WithBlock("push.i 100003"),
          WithBlock("push.i -5")});
    CInstance* self = world_.World().Spawn(0);
    CInstance* other = world_.World().Spawn(1);
    CInstance* target = world_.World().Spawn(1);
    const std::string s = std::to_string(self->id);
    const std::string o = std::to_string(other->id);
    EXPECT_EQ(Run(1, self, other), (std::vector<std::string>{o + "/" + s, s + "/" + o})) << "other swaps";
    EXPECT_EQ(Run(0, self, other), (std::vector<std::string>{s + "/" + s, s + "/" + o}))
        << "self becomes other";
    EXPECT_EQ(Run(0, self), (std::vector<std::string>{s + "/" + s, s + "/" + s}));
    EXPECT_EQ(Run(2, self), (std::vector<std::string>{s + "/" + s})) << "noone runs no body";
    EXPECT_EQ(Run(3, self), (std::vector<std::string>{std::to_string(target->id) + "/" + s, s + "/" + s}));
    // A marked instance still exists in the world but no longer counts as a target, so only the
    // visit after the block remains.
    target->marked = true;
    EXPECT_EQ(Run(3, self), (std::vector<std::string>{s + "/" + s})) << "a destroyed instance is skipped";
    // The error ends the whole run, so even the visit after the block is absent. The text is
    // compared over its first 35 characters, the length of the expected phrase.
    EXPECT_TRUE(Run(4, self).empty());
    EXPECT_EQ(errors_.LastMessage().substr(0, 35), "Cannot use global in with statement");
}

TEST_F(VMWith, LeavingABlockEarlyRestoresSelfAndOther) {
    // The body leaves after its first target with popenv's leave form.
    Load({"push.i 0\npushenv end\nbody:\ncall.i visit 0\npopz.v\npopenv leave\nb after\nend:\npopenv body\n"
          "after:\ncall.i visit 0\npopz.v\n"});
    CInstance* self = world_.World().Spawn(1);
    for (int i = 0; i < 3; ++i)
        world_.World().Spawn(0);
    // Three targets exist, so without the early leave there would be four visits. The branch skips
    // the block's own popenv, which means the leave form alone must put self and other back.
    const std::vector<std::string> visits = Run(0, self);
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_EQ(visits[1], std::to_string(self->id) + "/" + std::to_string(self->id));
}

TEST_F(VMWith, AllWalksTheActiveInstancesThatLive) {
    Load({WithBlock("push.i -3")});
    // Self is a target of all as well: with the two live instances of object 0 that makes three,
    // and the marked one is left out. Only the number of visits is checked, not their order.
    CInstance* self = world_.World().Spawn(1, 5);
    world_.World().Spawn(0, -10);
    world_.World().Spawn(0, 10);
    CInstance* gone = world_.World().Spawn(0, 0);
    gone->marked = true;
    const std::vector<std::string> visits = Run(0, self);
    EXPECT_EQ(visits.size(), 4u) << "three live targets, then after the block";
}
} // namespace
