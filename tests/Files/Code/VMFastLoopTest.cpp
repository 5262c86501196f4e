// The fast loop's own ways with common instructions (fused runs, in-place forms, direct forms, kept
// texts) against the debug loop, which runs every instruction through its handler: each case runs
// in both and must come out the same. The cases put what the fast ways do not take (a local or
// argument that holds no number, a cell that holds a text, a branch into the middle of a run) on
// their paths, next to the numbers that they do take.
#include <gtest/gtest.h>

#include "VMCases.h"

namespace {
using tarn::test::ExpectCases;

// local.i from 0 while below `count`, adding `body` each time; the result is local.sum.
std::string CountedLoop(const std::string& count, const std::string& body) {
    return "push.i 0\nconv.i.v\npop.v.v local.sum\npush.i 0\nconv.i.v\npop.v.v local.i\nloop:\npush.l.v i\npush.i " +
           count + "\nset.i.v lt\nbf done\n" + body +
           "push.l.v i\npush.i 1\nadd.i.v\npop.v.v local.i\nb loop\ndone:\npush.l.v sum\nret.v";
}

TEST(VMFastLoop, FusedRunsOnLocalsAndConstantsComputeAsTheirInstructions) {
    ExpectCases({
        {"counted sum", CountedLoop("10", "push.l.v sum\npush.l.v i\npush.i 2\nmul.i.v\nadd.v.v\npop.v.v local.sum\n"),
         "real 90"},
        {"push.v of locals", CountedLoop("4", "push.v local.sum\npush.v local.i\nadd.v.v\npop.v.v local.sum\n"),
         "real 6"},
        {"double constants with their conversion",
         "push.d 0.5\nconv.d.v\npop.v.v local.x\npush.l.v x\npush.d 0.25\nconv.d.v\nsub.v.v\npop.v.v local.y\n"
         "push.l.v y\nret.v",
         "real 0.25"},
        {"division", "push.i 1\nconv.i.v\npop.v.v local.x\npush.l.v x\npush.i 0\ndiv.i.v\nret.v", "real inf"},
        {"bools are numbers", "push.b 1\nconv.b.v\npop.v.v local.x\npush.l.v x\npush.i 2\nadd.i.v\nret.v", "real 3"},
        {"equality within the epsilon",
         "push.d 0.1\nconv.d.v\npush.d 0.2\nconv.d.v\nadd.v.v\npop.v.v local.x\npush.l.v x\npush.d 0.3\nset.d.v eq\n"
         "bf no\npush.i 1\nconv.i.v\nret.v\nno:\npush.i 0\nconv.i.v\nret.v",
         "real 1"},
        {"a NaN is only not equal",
         "push.d 0\nconv.d.v\npop.v.v local.z\npush.l.v z\npush.d 0\ndiv.d.v\npop.v.v local.x\npush.l.v x\npush.d 1\n"
         "set.d.v lt\nbt yes\npush.l.v x\npush.d 1\nset.d.v ne\nbf yes\npush.i 2\nconv.i.v\nret.v\nyes:\npush.i 1\n"
         "conv.i.v\nret.v",
         "real 2"},
        {"ints compare in integers",
         "push.i 2147483647\npush.i -1\nset.i.i lt\nbf no\npush.i 1\nconv.i.v\nret.v\nno:\npush.i 0\nconv.i.v\nret.v",
         "real 1"},
    });
}

TEST(VMFastLoop, WhatTheFusedRunsDoNotTakeGoesThroughTheHandlers) {
    ExpectCases({
        {"a text in the local", "push.s \"ab\"\nconv.s.v\npop.v.v local.x\npush.l.v x\npush.i 1\nadd.i.v\nret.v",
         "error: DoAdd :: Execution Error"},
        {"a text added to a local", "push.i 1\nconv.i.v\npop.v.v local.x\npush.s \"ab\"\nconv.s.v\npop.v.v local.y\n"
                                    "push.l.v x\npush.l.v y\nadd.v.v\nret.v", "error: DoAdd :: Execution Error"},
        {"an unset local", "push.l.v x\npush.i 1\nadd.i.v\nret.v",
         "error: local variable x(100000, -2147483648) not set before reading it."},
        {"undefined in the local", "push.b.v undefined\npop.v.v local.x\npush.l.v x\npush.i 1\n"
                                   "add.i.v\nret.v", "error: DoAdd :2: undefined value"},
        {"a store over a text", "push.s \"ab\"\nconv.s.v\npop.v.v local.x\npush.i 2\nconv.i.v\npop.v.v local.y\n"
                                "push.l.v y\npush.i 1\nadd.i.v\npop.v.v local.x\npush.l.v x\nret.v",
         "real 3"},
        {"a store over an array", "push.i 7\nconv.i.v\npush.i 0\npop.v.v local.x[]\npush.i 2\nconv.i.v\npop.v.v local.y\n"
                                  "push.l.v y\npush.i 1\nadd.i.v\npop.v.v local.x\npush.l.v x\nret.v",
         "real 3"},
        {"an int64 local", "push.l 5\nconv.l.v\npop.v.v local.x\npush.l.v x\npush.i 1\nadd.i.v\nret.v", "int64 6"},
        {"a text compared", "push.s \"ab\"\nconv.s.v\npop.v.v local.x\npush.l.v x\npush.i 1\nset.i.v lt\nbf no\n"
                            "push.i 1\nconv.i.v\nret.v\nno:\npush.i 0\nconv.i.v\nret.v", "real 0"},
    });
}

TEST(VMFastLoop, ABranchIntoTheMiddleOfARunRunsItsInstructions) {
    // The run push.l.v x, push.i 1, add.i.v, pop.v.v local.y is entered at its push.i from the path
    // that pushed z instead.
    ExpectCases({
        {"entered in the middle",
         "push.i 10\nconv.i.v\npop.v.v local.x\npush.i 20\nconv.i.v\npop.v.v local.z\npush.b 1\nbt other\n"
         "push.l.v x\nmid:\npush.i 1\nadd.i.v\npop.v.v local.y\npush.l.v y\nret.v\nother:\npush.l.v z\nb mid",
         "real 21"},
        {"entered at its start", "push.i 10\nconv.i.v\npop.v.v local.x\npush.b 0\nbt other\nstart:\npush.l.v x\npush.i 1\n"
                                 "add.i.v\npop.v.v local.y\npush.l.v y\nret.v\nother:\nb start",
         "real 11"},
    });
}

TEST(VMFastLoop, SelfVariablesArgumentsAndElementsTakeTheirCommonCases) {
    ExpectCases({
        {"self counter", "push.i 0\nconv.i.v\npop.v.v self.count\npush.i 0\nconv.i.v\npop.v.v local.i\nloop:\n"
                         "push.l.v i\npush.i 5\nset.i.v lt\nbf done\npush.v self.count\npush.i 3\nadd.i.v\n"
                         "pop.v.v self.count\npush.l.v i\npush.i 1\nadd.i.v\npop.v.v local.i\nb loop\ndone:\n"
                         "push.v self.count\nret.v",
         "real 15"},
        {"self holding a text", "push.s \"ab\"\nconv.s.v\npop.v.v self.name\npush.v self.name\npush.i 1\nadd.i.v\n"
                                "pop.v.v self.name\npush.v self.name\nret.v", "error: DoAdd :: Execution Error"},
        {"a self variable never set", "push.v self.never\npush.i 1\nadd.i.v\npop.v.v self.never\npush.v self.never\nret.v",
         "error: Variable oCase.never(100002, -2147483648) not set before reading it."},
        {"elements of a local's array",
         "push.i 0\nconv.i.v\npop.v.v local.i\nloop:\npush.l.v i\npush.i 5\nset.i.v lt\nbf done\npush.l.v i\npush.l.v i\n"
         "conv.v.i\npop.v.v local.a[]\npush.l.v i\npush.i 1\nadd.i.v\npop.v.v local.i\nb loop\ndone:\npush.i 4\n"
         "push.v local.a[]\npush.i 2\npush.v local.a[]\nadd.v.v\nret.v",
         "real 6"},
        {"an element past the end", "push.i 1\nconv.i.v\npush.i 0\npop.v.v local.a[]\npush.i 3\npush.v local.a[]\nret.v",
         "error: Push :: Execution Error - Variable Index [0,3] out of range [1,1] - -7.a(100000,3)"},
        {"conv.v.i of a text", "push.s \"12\"\nconv.s.v\npop.v.v local.t\npush.l.v t\nconv.v.i\nconv.i.v\nret.v", "real 12"},
        {"a kept text pushed twice", "push.s \"ab\"\npush.s \"ab\"\nadd.s.s\nconv.s.v\nret.v", "string abab"},
    });
}
// Stores `value` (an instruction pushing a variable) to local.a[index] with the index on the stack.
std::string StoreAt(int index, const std::string& value) {
    return value + "\npush.i " + std::to_string(index) + "\npop.v.v local.a[]\n";
}
const std::string kOne = "push.i 1\nconv.i.v";
// a[i] = i for i from 0 while below `count`, the index taken from the local.
std::string Fill(const std::string& count) {
    return "push.i 0\nconv.i.v\npop.v.v local.i\nfill:\npush.l.v i\npush.i " + count +
           "\nset.i.v lt\nbf filled\npush.l.v i\npush.l.v i\nconv.v.i\npop.v.v local.a[]\npush.l.v i\npush.i 1\n"
           "add.i.v\npop.v.v local.i\nb fill\nfilled:\n";
}
// The sum of a[i] for i from 0 while below `count`, each element added by its local index.
std::string SumOfElements(const std::string& count) {
    return CountedLoop(count, "push.l.v sum\npush.l.v i\nconv.v.i\npush.v local.a[]\nadd.v.v\npop.v.v local.sum\n");
}

TEST(VMFastLoop, ElementStoresAndReadsByALocalIndexTakeTheirCommonCases) {
    // b holds a's array without owning it once a holds something else.
    const std::string ownerless =
        StoreAt(0, kOne) + "push.l.v a\npop.v.v local.b\npush.i 0\nconv.i.v\npop.v.v local.a\n";
    ExpectCases({
        {"appended, changed and summed", Fill("5") + StoreAt(2, "push.i 10\nconv.i.v") + SumOfElements("5"), "real 18"},
        {"a gap within the block reads real 0", StoreAt(0, kOne) + StoreAt(5, "push.i 2\nconv.i.v") + SumOfElements("6"),
         "real 3"},
        {"rows past the first", Fill("32003") + SumOfElements("32003"), "real 512080003"},
        {"a write through a second holder copies",
         StoreAt(0, kOne) + "push.l.v a\npop.v.v local.b\npush.i 5\nconv.i.v\npush.i 0\npop.v.v local.b[]\n"
                            "push.i 0\nconv.i.v\npop.v.v local.j\npush.i 6\nconv.i.v\npush.l.v j\nconv.v.i\n"
                            "pop.v.v local.b[]\npush.i 0\npush.v local.a[]\nret.v",
         "real 1"},
        {"an array read gives its only holder the ownership",
         ownerless + "push.i 0\nconv.i.v\npop.v.v local.i\npush.l.v i\npush.l.v i\nconv.v.i\npush.v local.b[]\n"
                     "add.v.v\npop.v.v local.i\npush.l.v b\npop.v.v local.c\npush.i 9\nconv.i.v\npush.i 0\n"
                     "pop.v.v local.b[]\npush.i 0\npush.v local.c[]\nret.v",
         "real 9"},
        {"texts stored over texts", StoreAt(0, "push.s \"ab\"\nconv.s.v") + StoreAt(0, "push.s \"cd\"\nconv.s.v") +
                                        "push.i 0\npush.v local.a[]\nret.v",
         "string cd"},
        {"a text local stored by a local index twice",
         "push.s \"ab\"\nconv.s.v\npop.v.v local.t\npush.i 0\nconv.i.v\npop.v.v local.j\npush.l.v t\npush.l.v j\n"
         "conv.v.i\npop.v.v local.a[]\npush.l.v t\npush.l.v j\nconv.v.i\npop.v.v local.a[]\npush.i 0\n"
         "push.v local.a[]\nret.v",
         "string ab"},
        {"an unset local stored by a local index",
         "push.i 0\nconv.i.v\npop.v.v local.j\npush.l.v u\npush.l.v j\nconv.v.i\npop.v.v local.a[]\n"
         "push.i 0\nconv.i.v\nret.v",
         "error: local variable u(100001, -2147483648) not set before reading it."},
        {"an array stored in an element", StoreAt(0, kOne) + "push.l.v a\npush.i 1\npop.v.v local.a[]\npush.i 1\n"
                                                              "push.v local.a[]\nret.v",
         "array"},
        {"a negative index", StoreAt(-1, kOne) + "push.i 0\nconv.i.v\nret.v",
         "error: Pop :: Execution Error - Variable Index [0,-1] out of range [0,-1] - -7.a(100000,-1)"},
        {"a negative local index", "push.i -32001\nconv.i.v\npop.v.v local.j\npush.l.v j\npush.l.v j\nconv.v.i\n"
                                   "pop.v.v local.a[]\npush.i 0\nconv.i.v\nret.v",
         "error: Pop :: Execution Error - Variable Index [-1,-1] out of range [0,-1] - -7.a(100001,-32001)"},
        {"an element past the end in a sum", StoreAt(0, kOne) + SumOfElements("2"),
         "error: Push :: Execution Error - Variable Index [0,1] out of range [1,1] - -7.a(100000,1)"},
        {"a text element in a sum", StoreAt(0, "push.s \"ab\"\nconv.s.v") + SumOfElements("1"),
         "error: DoAdd :: Execution Error"},
        {"a local that holds no array in a sum", "push.i 4\nconv.i.v\npop.v.v local.a\n" + SumOfElements("1"),
         "error: trying to index a variable which is not an array"},
        {"an element and a constant through the fused handlers",
         Fill("3") + "push.i 2\nconv.i.v\npop.v.v local.j\npush.l.v j\nconv.v.i\npush.v local.a[]\npush.i 2\n"
                     "set.i.v eq\nbf no\npush.l.v j\nconv.v.i\npush.v local.a[]\npush.i 1\nadd.i.v\nret.v\nno:\n"
                     "push.i 0\nconv.i.v\nret.v",
         "real 3"},
        {"a text index", Fill("3") + "push.s \"2\"\nconv.s.v\npop.v.v local.j\npush.i 0\nconv.i.v\npush.l.v j\n"
                                     "conv.v.i\npush.v local.a[]\nadd.v.v\nret.v",
         "real 2"},
    });
}

// twice(x): x * 2 through a fused run on argument0; below(x): whether x < 1.
const char* kTwice = "push.b.v argument0\npush.i 2\nmul.i.v\nret.v";
const char* kBelow = "push.b.v argument0\npush.i 1\nset.i.v lt\nbf no\npush.i 1\nconv.i.v\nret.v\nno:\npush.i 0\nconv.i.v\nret.v";

TEST(VMFastLoop, ArgumentsThatHoldNoNumberGoThroughTheGetter) {
    std::vector<tarn::test::BytecodeCase> cases = {
        {"a number", "push.d 21\nconv.d.v\ncall.i twice 1\nret.v", "real 42"},
        {"a text", "push.s \"ab\"\nconv.s.v\ncall.i twice 1\nret.v", "error: DoMul :: Execution Error"},
        {"none given", "call.i twice 0\nret.v", "error: undefined value"},
        {"compared", "push.d 0.5\nconv.d.v\ncall.i below 1\nret.v", "real 1"},
        {"a text compared", "push.s \"ab\"\nconv.s.v\ncall.i below 1\nret.v", "real 0"},
    };
    const int first = static_cast<int>(cases.size());
    cases.push_back({"twice", kTwice, ""});
    cases.push_back({"below", kBelow, ""});
    ExpectCases(cases, [first](GameDataBuilder& builder) {
        builder.Scripts({ScriptDef{.name = "twice", .code = first},
                         ScriptDef{.name = "below", .code = first + 1}});
    });
}
} // namespace
