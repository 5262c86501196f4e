/*
 * Assembles two small scripts, loads them into a test world and checks one run of the interpreter
 * from end to end. The main script calls the other one, sums in a loop into a global, then takes 1
 * from hp on the instances of object 0 in a with-block. It runs once in each loop, plain and
 * debug, on the same world, so what the first run leaves in the instances is carried into the
 * second. Script results are compared after each run, instance state only at the end.
 */
#include <gtest/gtest.h>

#include "Files/Code/ErrorCapture.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"
#include "support/BytecodeWorld.h"

using namespace tarn::test;

TEST(VMSmoke, ScriptsVariablesAndWith) {
    ErrorCapture errors;
    BytecodeProgram program;
    const int twice = program.Add("gml_Script_twice", R"(
        push.b.v argument0
        push.b.v argument0
        add.v.v
        ret.v
    )", {.argumentCount = 1, .argumentFlags = 4});
    const int main = program.Add("gml_Script_main", R"(
        push.i 20
        conv.i.v
        call.i twice 1
        pop.v.v global.total
        push.i 0
        conv.i.v
        pop.v.v local.i
    loop:
        push.v local.i
        push.i 3
        conv.i.v
        set.v.v lt
        bf done
        push.v local.i
        push.v global.total
        add.v.v
        pop.v.v global.total
        push.v local.i
        push.i 1
        conv.i.v
        add.v.v
        pop.v.v local.i
        b loop
    done:
        push.i 0
        pushenv end
    body:
        push.v self.hp
        push.i 1
        conv.i.v
        sub.v.v
        pop.v.v self.hp
    end:
        popenv body
        push.v global.total
        ret.v
    )");
    BytecodeWorld world;
    GameDataBuilder builder;
    builder.Header({.name = "Smoke"})
        .Scripts({ScriptDef{.name = "twice", .code = twice}, ScriptDef{.name = "main", .code = main}});
    ASSERT_TRUE(world.Load(builder, program)) << world.Game().console.error.Text() << world.Game().console.output.Text() << errors.LastReport();
    world.World().AddObject(0, "oA");
    CInstance* a = world.World().Spawn(0);
    CInstance* b = world.World().Spawn(0);
    ScriptValue ten = MakeReal(10);
    for (CInstance* i : {a, b}) {
        int slot = Variable_Instance_Find("hp");
        // The slot lookup by name comes after the load and must succeed before GetSlot uses it as
        // an index.
        ASSERT_GE(slot, 0);
        AssignValue(*i->GetSlot(slot), ten);
    }
    for (const bool debug : {false, true}) {
        ScriptValue result = world.Run(main, a, {}, debug);
        EXPECT_EQ(errors.Count(), 0) << errors.LastReport();
        EXPECT_EQ(result.Kind(), VALUE_REAL);
        // twice(20) gives 40 and the loop adds 0, 1 and 2, making 43. The second run gives 43 too,
        // because the script overwrites global.total before it adds.
        EXPECT_EQ(result.real, 43) << debug;
    }
    const int slot = Variable_Instance_Find("hp");
    // Two runs each took 1 from the 10 set above, on both instances.
    EXPECT_EQ(a->GetSlot(slot)->real, 8);
    EXPECT_EQ(b->GetSlot(slot)->real, 8);
}
