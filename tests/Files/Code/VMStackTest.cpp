// The interpreter's pushes and stores through every scope, arrays and their index errors, dup and
// the rotate form, popz, ret, exit and break, each run in both loops.
#include <gtest/gtest.h>

#include <string>

#include "Files/Code/VM_Machine.h"
#include "Platform/MemoryManager.h"
#include "VMCases.h"

namespace {
using tarn::test::ExpectCases;

// Each case is a name, its code and the expected outcome as text, either kind and value or the
// error message. Self, other, object 0 and id 100001 all lead to the same instance here, which is
// why a value stored through one can be read back through another.
TEST(VMStack, VariablesReadAndWriteThroughEveryScope) {
    // The store's first type sets the operand order for a scope taken from the stack: pop.v.d
    // finds the scope on top of the value, pop.i.d finds the value on top of the scope. The source
    // type sets what is kept: an int 7 becomes real 7, a long stays int64 and bool 9 is normalised
    // to 1. The form pop.v.u takes nothing off the stack and stores undefined. A store to an
    // object index reaches all its instances, while a read takes the first.
    ExpectCases({
        {"instance", "push.d 2\npop.v.d self.hp\npush.v self.hp\nret.v", "real 2"},
        {"builtin instance variable", "push.d 5\npop.v.d self.x\npush.v self.x\nret.v", "real 5"},
        {"int store is a real", "push.i 7\npop.v.i self.hp\npush.v other.hp\nret.v", "real 7"},
        {"long store keeps int64", "push.l 7\npop.v.l self.hp\npush.v self.hp\nret.v", "int64 7"},
        {"value on top of an int variable", "push.i -1\npush.d 3\npop.i.d stack.hp\npush.v self.hp\nret.v",
         "real 3"},
        {"bool store", "push.b 9\npop.v.b self.hp\npush.v self.hp\nret.v", "bool 1"},
        {"global", "push.s \"g\"\npop.v.s global.score\npush.g.v score\nret.v", "string g"},
        {"local", "push.d 1.5\nconv.d.v\npop.v.v local.i\npush.l.v i\nret.v", "real 1.5"},
        {"local or self reads self", "push.d 4\npop.v.d self.hp\npush.v localself.hp\nret.v", "real 4"},
        {"object index reads its first instance", "push.d 6\npop.v.d self.hp\npush.v 0.hp\nret.v", "real 6"},
        {"object index writes every instance", "push.d 8\npop.v.d 0.hp\npush.v self.hp\nret.v", "real 8"},
        {"instance id", "push.d 9\npop.v.d self.hp\npush.v 100001.hp\nret.v", "real 9"},
        {"scope from the stack", "push.d 3\npush.i -1\npop.v.d stack.hp\npush.i -1\npush.v stack.hp\nret.v",
         "real 3"},
        {"undefined into the locals chain",
         "push.d 1\nconv.d.v\npop.v.v local.first\npush.d 2\nconv.d.v\npop.v.v local.second\n"
         "pop.v.u lchain.second\npush.l.v second\nret.v",
         "undefined"},
        {"locals chain reads a set local", "push.d 2\nconv.d.v\npop.v.v local.i\npush.v lchain.i\nret.v",
         "real 2"},
        {"argument of an outer call that is not there", "push.v arg.#256\nret.v",
         "error: Push :: Execution Error - Variable Get -13.<unknown built-in variable>(256, -2147483648)"},
        {"no instance", "push.v noone.hp\nret.v",
         "error: Unable to find any instance for object index '-4' name '<unknown_object>'"},
        {"an object without instances", "push.v 5.hp\nret.v",
         "error: Unable to find any instance for object index '5' name '<unknown_object>'"},
        {"store to all", "push.d 1\npop.v.d all.hp\npush.d 0\nret.d",
         "error: Pop :: Execution Error - Variable references invalid object (-3).hp"},
        {"store to an object without instances", "push.d 1\npop.v.d 5.hp\npush.d 0\nret.d",
         "error: Unable to find any instance for object index '5' name '(null)'"},
        {"read-only", "push.d 1\npop.v.d self.id\npush.d 0\nret.d",
         "error: Pop :: Execution Error - Variable set failed id - read only variable?"},
        {"malformed store", "push.d 1\npop.d.d self.hp\npush.d 0\nret.d",
         "error: Pop :: Execution Error - Instruction malformed"},
        {"float cannot be stored", "push.f 1\npop.v.f self.hp\npush.d 0\nret.d",
         "error: Pop :: Execution Engine"},
    });
}

// The locals chain's reads and stores by an immediate scope: the fast loop's own forms take a set
// local that holds no array; the rest goes the general way, in both loops alike.
TEST(VMStack, TheLocalsChainReadsAndStoresEveryKindOfValue) {
    // The target n is declared after another local, so finding it means telling two names apart.
    // It starts as 2, and the in-place case adds 2 to get 4.
    const std::string twoLocals = "push.d 1\nconv.d.v\npop.v.v local.first\npush.d 2\nconv.d.v\npop.v.v local.n\n";
    // With an immediate scope only the value and the index go on the stack, the index last. This
    // leaves 4 at a[3].
    const std::string anArray = "push.d 4\npush.i 3\npop.v.d local.a[]\n";
    // Overwriting covers both directions: an array over a number and a number over an array, where
    // the old content has to give way to a different kind. The array cases read element 3 back
    // through another local, which shows that the array itself was passed on and not a single
    // element. Storing to a name that was never set is an error and does not create the local.
    ExpectCases({
        {"a number added in place", twoLocals + "push.v lchain.n\npush.d 2\nconv.d.v\nadd.v.v\npop.v.v lchain.n\n"
                                                "push.v lchain.n\nret.v",
         "real 4"},
        {"a text replaced", twoLocals + "push.s \"ab\"\nconv.s.v\npop.v.v lchain.n\npush.v lchain.n\nret.v",
         "string ab"},
        {"undefined read", twoLocals + "pop.v.u lchain.n\npush.v lchain.n\nret.v", "undefined"},
        {"an array read", anArray + "push.v lchain.a\npop.v.v local.b\npush.i 3\npush.v local.b[]\nret.v",
         "real 4"},
        {"an array stored", anArray + twoLocals + "push.v local.a\npop.v.v lchain.n\npush.i 3\npush.v local.n[]\nret.v",
         "real 4"},
        {"a number over an array", anArray + "push.d 5\nconv.d.v\npop.v.v lchain.a\npush.v lchain.a\nret.v",
         "real 5"},
        {"an unset local read", "push.v lchain.zz\nret.v",
         "error: Push :: Execution Error - Variable Get -12.zz(100000, -2147483648)"},
        {"a store to an unset local", "push.d 1\nconv.d.v\npop.v.v lchain.zz\npush.d 0\nret.d",
         "error: Pop :: Execution Error - Variable set failed zz - read only variable?"},
    });
}

// Self's declared variables by an immediate scope: the direct form pushes a held value that is no
// array; arrays, unset and missing variables go the general way, in both loops alike.
TEST(VMStack, SelfVariablesReadEveryKindOfValue) {
    // A scope taken from the stack lies between the value and the index, so the order is value 4,
    // scope -1, index 3.
    const std::string anArray = "push.d 4\npush.i -1\npush.i 3\npop.v.d stack.a[]\n";
    // Reading the same variable twice and adding shows that the first read leaves the held value
    // intact: 3 + 3 is 6, and "ab" joined with itself is "abab". The last case sets hp first, so
    // the instance already holds a variable when zz is looked up and not found.
    ExpectCases({
        {"a number read twice", "push.d 3\npop.v.d self.hp\npush.v self.hp\npush.v self.hp\nadd.v.v\nret.v",
         "real 6"},
        {"a text shared by two reads",
         "push.s \"ab\"\nconv.s.v\npop.v.v self.hp\npush.v self.hp\npush.v self.hp\nadd.v.v\nret.v",
         "string abab"},
        {"an array read", anArray + "push.v self.a\npop.v.v local.b\npush.i 3\npush.v local.b[]\nret.v",
         "real 4"},
        {"a number over an array", anArray + "push.d 5\npop.v.d self.a\npush.v self.a\nret.v", "real 5"},
        {"a variable not held beside one held", "push.d 1\npop.v.d self.hp\npush.v self.zz\nret.v",
         "error: Variable oCase.zz(100002, -2147483648) not set before reading it."},
    });
}

// An unset read stops the run with an error and does not yield undefined. The wording depends on
// the scope: instance reads name the object, locals and globals name their own kind, and the
// global message alone leaves out the second number.
TEST(VMStack, UnsetVariablesFailWithTheirNames) {
    ExpectCases({
        {"instance", "push.v self.nothing\nret.v",
         "error: Variable oCase.nothing(100000, -2147483648) not set before reading it."},
        {"local", "push.l.v nothing\nret.v",
         "error: local variable nothing(100000, -2147483648) not set before reading it."},
        {"global", "push.g.v nothing\nret.v",
         "error: global variable name 'nothing' index (100000) not set before reading it."},
        {"unset scope", "push.v unset.nothing\nret.v",
         "error: Variable <unknown_object>.nothing(100000, -2147483648) not set before reading it."},
    });
}

// A write to a[3] creates a row of 4 elements, and the skipped ones read as 0. Reads never grow
// the array: index 10 is reported as row 0, column 10 against the range [1,4], that is 1 row of 4.
TEST(VMStack, ArraysGrowOnWriteAndReportTheirIndexErrors) {
    // The break.e 65535 check looks at the int on top of the stack and leaves it there, so popz.i
    // has to remove it before the run goes on. The limit is exclusive: 31999 passes and 32000 is
    // refused.
    ExpectCases({
        {"element",
         "push.d 4\npush.i -1\npush.i 3\npop.v.d stack.a[]\npush.i -1\npush.i 3\npush.v stack.a[]\nret.v",
         "real 4"},
        {"holes read as 0",
         "push.d 4\npush.i -1\npush.i 3\npop.v.d stack.a[]\npush.i -1\npush.i 1\npush.v stack.a[]\nret.v",
         "real 0"},
        {"past the end",
         "push.d 4\npush.i -1\npush.i 3\npop.v.d stack.a[]\npush.i -1\npush.i 10\npush.v stack.a[]\nret.v",
         "error: Push :: Execution Error - Variable Index [0,10] out of range [1,4] - -1.a(100000,10)"},
        {"index check passes 31999", "push.i 31999\nbreak.e 65535\npopz.i\npush.d 1\nret.d", "real 1"},
        {"index check stops 32000", "push.i 32000\nbreak.e 65535\npopz.i\npush.d 1\nret.d",
         "error: Array index must be < 32000"},
        {"index check stops -1", "push.i -1\nbreak.e 65535\npopz.i\npush.d 1\nret.d",
         "error: Array index must be positive"},
    });
}

// The dup operand selects the form. A small number n copies the top n + 1 values as a block: 1 2
// with dup.d 1 becomes 1 2 1 2, whose sum is 6. With 0x8002 a single value is copied from two
// places below the top, so 1 2 3 yields 1.
TEST(VMStack, DupCopiesPicksAndSwapsAndPopRotates) {
    // The swap form 0x0111 exchanges the top two variables: a b c becomes a c b, and the two adds
    // join it to "acb". It works on variable slots, and plain doubles end in an error despite that
    // case's name. In the rotate case the double lies under an int of another size, and pop.e.i
    // has to bring it back on top whole for ret.d to read 2.5.
    ExpectCases({
        {"copy two", "push.d 1\npush.d 2\ndup.d 1\nadd.d.d\nadd.d.d\nadd.d.d\nret.d", "real 6"},
        {"copy strings share a record", "push.s \"ab\"\nconv.s.v\ndup.v 0\nadd.v.v\nret.v", "string abab"},
        {"pick", "push.d 1\npush.d 2\npush.d 3\ndup.d 0x8002\nret.d", "real 1"},
        {"swap",
         "push.s \"a\"\nconv.s.v\npush.s \"b\"\nconv.s.v\npush.s \"c\"\nconv.s.v\ndup.v 0x0111\n"
         "add.v.v\nadd.v.v\nret.v",
         "string acb"},
        {"swap of numbers does nothing", "push.d 1\npush.d 2\ndup.d 0x0111\nsub.d.d\nret.d",
         "error: Argument type 0 currently unhandled by DoDup swap mode"},
        {"rotate", "push.d 2.5\npush.i 7\npop.e.i 2 0\nret.d", "real 2.5"},
        {"popz", "push.d 2\npush.s \"x\"\npopz.s\npush.i 1\npopz.i\nret.d", "real 2"},
    });
}

// Code may end without a return. Whatever lies on top then becomes the result, and an empty stack
// gives undefined.
TEST(VMStack, RunsEndWithTheValueTheyLeaveOnTop) {
    // Both exit.i and falling off the end use the top value, while ret.e gives undefined. In the
    // last case the label stands after the final instruction, so the end of the code is itself a
    // valid branch target; the jump skips push.d 2 and leaves 1.
    ExpectCases({
        {"ret", "push.d 4\nconv.d.v\nret.v", "real 4"},
        {"ret undefined", "ret.e", "undefined"},
        {"exit leaves the top", "push.d 4\nexit.i", "real 4"},
        {"falling off the end", "push.d 3\nconv.d.v", "real 3"},
        {"nothing left", "push.d 3\npopz.d", "undefined"},
        {"the end through a branch", "push.d 1\nconv.d.v\nb end\npush.d 2\nend:", "real 1"},
    });
}
} // namespace

// A stack of the pool's block size goes back to the pool, so no stack of another origin may grow to
// that size: one of half of it (the debugger's watch stack) grows past it instead.
TEST(VMStack, AGrownStackNeverTakesThePoolsBlockSize) {
    // Starting at half the block size, plain doubling would land exactly on the forbidden size.
    // The quarter and three-quarter starts check that other sizes do not reach it either.
    for (const int32_t start : {kVMStackBlockSize / 2, kVMStackBlockSize / 4, kVMStackBlockSize * 3 / 4}) {
        SCOPED_TRACE(start);
        VMExecContext ctx;
        ctx.stack = static_cast<uint8_t*>(MemAllocOrDie(static_cast<size_t>(start), __FILE__, __LINE__, true));
        ctx.stackSize = start;
        // The stack grows downwards, so the free room is the distance from its base up to sp. Only
        // 512 bytes are left here, too few for the 4096 asked for below, which forces a growth.
        uint8_t* sp = ctx.stack + 512;
        ctx.frame = sp;
        // Growing can move the block, so sp has to be taken from the return value and ctx.stack
        // read again afterwards; the old pointers must not be used.
        sp = VM_GrowStack(sp, &ctx, 4096, nullptr);
        EXPECT_NE(ctx.stackSize, kVMStackBlockSize);
        EXPECT_GE(sp - ctx.stack, 4096);
        // The size is passed along with the block because it decides whether the block joins the
        // pool. It must be the size after growing, not the starting one.
        VMStackPool_Give(ctx.stack, ctx.stackSize);
    }
}
