// Bytecode is outside input: a block is verified before it first runs, and a bad one is refused
// with a runtime error naming the code, running nothing.
#include <gtest/gtest.h>

#include "Files/Code/Code_Object.h"
#include "Files/Code/VM_Buffer.h"
#include "Files/Variable/Variable_Global.h"
#include "VMCases.h"
#include "support/ErrorCapture.h"

namespace {
using namespace tarn::test;

// Offsets are in bytes from the start of the block and name the instruction at fault. An
// instruction word takes 4 bytes, a double operand 8 more and an int or string operand 4 more, so
// the instruction after push.d 1 is at 12 and the one after push.s at 8.
TEST(VMVerify, BadBlocksAreRefusedBeforeTheyRun) {
    // The case name is repeated as the first argument because the code block is named after its
    // case and the error quotes that name.
    const auto refused = [](const char* code, int offset, const char* why) {
        return "error: Bad bytecode in " + std::string(code) + " at offset " + std::to_string(offset) + ": " +
               why;
    };
    // One message covers both an empty stack and a slot of the wrong type, since the check follows
    // types as well as depth: a double on the stack does not satisfy popz.v.
    const char* kPopped = "a slot is popped that the stack does not hold";
    // For paths that disagree, the error names the instruction that arrives with the other stack,
    // not the label: the branch reaches join with nothing on the stack, while push.d at 12 falls
    // into it with a real. In the branch into an operand, offset 4 lies within the 8 bytes of the
    // double that starts there.
    ExpectCases({
        {"past the end", "word 0xC0000000",
         refused("past the end", 0, "an operand runs past the end of the code")},
        {"no operand", "word 0x80000000\nret.e",
         refused("no operand", 0, "an instruction lacks its operand")},
        {"into an operand", "push.d 1\nb 4\nret.e",
         refused("into an operand", 12,
                 "a branch does not land on an instruction start, or the stack differs there")},
        {"outside", "b 4000",
         refused("outside", 0, "a branch does not land on an instruction start, or the stack differs there")},
        {"below the frame", "popz.v\nret.e", refused("below the frame", 0, kPopped)},
        {"a real read as a variable", "push.d 1\npopz.v\nret.e",
         refused("a real read as a variable", 12, kPopped)},
        {"a string read as a real", "push.s \"x\"\nneg.d\nret.e",
         refused("a string read as a real", 8, kPopped)},
        {"an operator that fails still reads by type", "push.d 5\nword 0x0C6F0000\nret.e",
         refused("an operator that fails still reads by type", 12, kPopped)},
        {"an index that is a variable", "push.d 1\nconv.d.v\npush.v self.a[]\nret.v",
         refused("an index that is a variable", 16, kPopped)},
        {"arguments that are not variables", "push.d 1\ncall.i #0 1\nret.v",
         refused("arguments that are not variables", 12, kPopped)},
        {"a string out of range", "push.s 99999\nret.s",
         refused("a string out of range", 0, "a string index is out of range")},
        {"a debugger string", "push.ds 0\nret.s",
         refused("a debugger string", 0, "a debugger string index is out of range")},
        {"a builtin out of range", "call.i #99998 0\nret.v",
         refused("a builtin out of range", 0, "a function id is out of range")},
        {"a script out of range", "call.i #150000 0\nret.v",
         refused("a script out of range", 0, "a function id is out of range")},
        {"a local id below the declared", "push.l.v #5\nret.v",
         refused("a local id below the declared", 0, "a variable id is out of range")},
        {"a local store below the declared", "push.d 1\nconv.d.v\npop.v.v local.#5\nret.e",
         refused("a local store below the declared", 16, "a variable id is out of range")},
        {"paths that disagree", "push.i 1\nbt join\npush.d 1\njoin:\npush.d 2\nret.d",
         refused("paths that disagree", 12, "the stack differs where paths meet")},
        {"a return of another type", "push.d 1\nret.v",
         refused("a return of another type", 12, "a return value the stack does not hold")},
        {"a dup past the stack", "push.d 1\nconv.d.v\ndup.v 1\nret.v",
         refused("a dup past the stack", 16, "a dup reaches past the stack")},
        {"a rotation across a slot", "push.d 1\npop.e.v 2 0\nret.e",
         refused("a rotation across a slot", 12, "a rotation the stack cannot follow")},
        {"a with-record read as a value", "push.i -1\npushenv end\nbody:\npopz.v\nend:\npopenv body\nret.e",
         refused("a with-record read as a value", 12, kPopped)},
    });
}

TEST(VMVerify, WhatNoPathReachesIsNotJudgedAndPathsMayEndDifferently) {
    // The garbage words follow ret.v, so no path leads to them. In the second case the branch is
    // taken with an empty stack and gives undefined, while falling through would leave a real.
    // Such a difference is refused at a label inside the code but allowed at its end.
    ExpectCases({
        {"garbage after the return", "push.d 1\nconv.d.v\nret.v\nword 0xC0000000\nword 0\nword 0", "real 1"},
        {"ends with different stacks", "push.i 1\nbt end\npush.d 1\nend:", "undefined"},
    });
}

TEST(VMVerify, ARefusedBlockRunsNothing) {
    ErrorCapture errors;
    BytecodeProgram program;
    // The store is valid by itself and the fault comes after it, at a popz.v with nothing left to
    // pop. If checking happened only as instructions ran, the global would already be written.
    const int bad = program.Add("gml_Script_bad", "push.d 1\npop.v.d global.touched\npopz.v\nret.e");
    BytecodeWorld world;
    GameDataBuilder builder;
    builder.Header({.name = "Verify"});
    ASSERT_TRUE(world.Load(builder, program));
    world.Run(bad);
    EXPECT_EQ(errors.Count(), 1);
    // The program names a single global, so its variable is slot 0; it must still be unset.
    EXPECT_EQ(Variable_GlobalObject()->GetSlot(0)->Kind(), VALUE_UNSET)
        << "the store before the fault never ran";
    // The verdict is kept on the block's own buffer, apart from the error that was raised.
    EXPECT_FALSE(world.Record(bad)->codeBuffer->valid);
}
} // namespace
