// The game the bytecode fuzzer runs its blocks in: two scripts to call, a builtin, instances of
// two objects, and the seed programs as code entries (the seed maker writes their linked bytes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Record.h"
#include "Files/Function/Function_Builtin.h"
#include "support/BytecodeWorld.h"

namespace tarn::fuzz {

// Programs that use most instruction forms; the first two are the scripts.
inline const std::vector<std::string>& SeedPrograms() {
    static const std::vector<std::string> programs = {
        "push.b.v argument0\npush.b.v argument1\nadd.v.v\nret.v",
        "push.b.v argument0\npush.d 0\nconv.d.v\nset.v.v le\nbf more\npush.d 0\nconv.d.v\nret.v\nmore:\n"
        "push.b.v argument0\npush.d 1\nconv.d.v\nsub.v.v\ncall.i deep 1\nret.v",
        "push.d 2\nconv.d.v\npush.d 40\nconv.d.v\ncall.i add2 2\npop.v.v global.total\npush.g.v total\nret.v",
        "push.d 5\nconv.d.v\ncall.i deep 1\npush.d 1\nconv.d.v\ncall.i sum 2\nret.v",
        "push.i 0\npushenv end\nbody:\npush.v self.hp\npush.i 1\nconv.i.v\nadd.v.v\npop.v.v self.hp\nend:\n"
        "popenv body\npush.i -3\npushenv e2\nb2:\npopenv leave\nb out\ne2:\npopenv b2\nout:\nret.e",
        "push.d 4\npush.i -1\npush.i 3\npop.v.d stack.a[]\npush.i -1\npush.i 3\npush.v stack.a[]\n"
        "push.i 2\nbreak.e 65535\npopz.i\nret.v",
        "push.s \"ab\"\nconv.s.v\ndup.v 0\nadd.v.v\npush.d 3\npush.s \"x\"\nmul.s.d\nconv.s.v\nadd.v.v "
        "#1\nret.v",
        "push.d 1\npush.d 2\ndup.d 1\nshl.d.d\nshr.d.d unsigned\npush.l 7\nrem.l.d\npush.i 3\nmod.i.l\n"
        "conv.l.s\npopz.s\npush.f 2.5\nconv.f.v\nneg.v #1\nnot.v #2\nret.v",
        "push.d 0.5\npush.b false\nset.b.d eq\npush.s \"a\"\npush.s \"b\"\nset.s.s lt\nand.b.b\nconv.b.v\n"
        "pop.v.v local.i\npush.l.v i\npush.v localself.i\nset.v.v #12\nret.b",
        "push.d 2.5\npush.i 7\npop.e.i 2 0\nconv.d.v\npush.b.v pointer_null\npush.v global.sum\ncall.v 1\n"
        "popz.v\npush.e 3\nexit.i",
    };
    return programs;
}

// The program holds the scripts and the seeds; the builder gets the game's other chunks.
inline tarn::test::BytecodeProgram FuzzProgram() {
    tarn::test::BytecodeProgram program;
    int n = 0;
    for (const std::string& text : SeedPrograms())
        program.Add("gml_Script_seed" + std::to_string(n++), text);
    return program;
}

// Loads the game into the world: builtins, scripts add2 and deep, objects oA and oB with instances.
inline bool LoadFuzzGame(tarn::test::BytecodeWorld& world, const tarn::test::BytecodeProgram& program) {
    Function_Add("sum", tarn::test::BytecodeSum, -1, false);
    GameDataBuilder builder;
    builder.Header({.name = "Fuzz"})
        .Scripts({ScriptDef{.name = "add2", .code = 0}, ScriptDef{.name = "deep", .code = 1}})
        .Objects({ObjectDef{.name = "oA"}, ObjectDef{.name = "oB"}});
    if (!world.Load(builder, program)) return false;
    for (int i = 0; i < 3; ++i)
        world.World().Spawn(0);
    world.World().Spawn(1);
    return true;
}

} // namespace tarn::fuzz
