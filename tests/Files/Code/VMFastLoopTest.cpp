// The fast loop's own ways with common instructions (fused runs, in-place forms, direct forms, kept
// texts) against the debug loop, which runs every instruction through its handler: each case runs
// in both and must come out the same. The cases put what the fast ways do not take (a local or
// argument that holds no number, a cell that holds a text, a branch into the middle of a run) on
// their paths, next to the numbers that they do take.
#include <gtest/gtest.h>

#include "Files/Code/VM_Interrupt.h"
#include "VMCases.h"
#include "support/FakeClock.h"

namespace {
using tarn::test::BytecodeCase;
using tarn::test::BytecodeProgram;
using tarn::test::DescribeValue;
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
// x compared with y by each comparison, as the loops' fused forms take them (x in a local; y a
// constant, another local or, through a call, x an argument), each with bf and with bt.
struct Comparison {
    const char* op;
    const char* holds; // for each pair of kPairs: 1 where x op y holds
};
const Comparison kComparisons[] = {
    {"lt", "10000"}, {"le", "11100"}, {"eq", "01100"}, {"ne", "10011"}, {"ge", "01110"}, {"gt", "00010"},
};
// 1 and 2; equal; within the epsilon; above; a NaN (only not equal).
const std::pair<const char*, const char*> kPairs[] = {
    {"1", "2"}, {"2", "2"}, {"2.00000000001", "2"}, {"3", "2"}, {"nan", "1"},
};
// Runs `cases` with `called` added as scripts of their own names.
void ExpectCasesCalling(std::vector<BytecodeCase> cases, const std::vector<BytecodeCase>& called) {
    const int first = static_cast<int>(cases.size());
    cases.insert(cases.end(), called.begin(), called.end());
    ExpectCases(cases, [&called, first](GameDataBuilder& builder) {
        std::vector<std::optional<ScriptDef>> scripts;
        for (size_t n = 0; n < called.size(); ++n)
            scripts.push_back(ScriptDef{.name = called[n].name, .code = first + static_cast<int>(n)});
        builder.Scripts(scripts);
    });
}

std::string PushReal(const std::string& x) {
    return x == "nan" ? "push.d 0\nconv.d.v\npush.d 0\ndiv.d.v\n" : "push.d " + x + "\nconv.d.v\n";
}
// `compare` then the comparison `set` (with its operand types) and its branch: 1 when the branch
// jumps, else 0.
std::string Branched(const std::string& compare, const std::string& set, bool onTrue) {
    return compare + set + (onTrue ? "\nbt yes\n" : "\nbf yes\n") +
           "push.i 0\nconv.i.v\nret.v\nyes:\npush.i 1\nconv.i.v\nret.v";
}

TEST(VMFastLoop, EveryComparisonBranchesAsItsInstructions) {
    std::vector<BytecodeCase> cases;
    std::vector<BytecodeCase> called;
    for (const Comparison& c : kComparisons)
        for (size_t k = 0; k < std::size(kPairs); ++k) {
            const std::string x = kPairs[k].first;
            const std::string y = kPairs[k].second;
            const std::string name = x + " " + c.op + " " + y;
            const std::string holds = c.holds[k] == '1' ? "real 1" : "real 0";
            const std::string fails = c.holds[k] == '1' ? "real 0" : "real 1";
            const std::string toConstant = std::string("set.d.v ") + c.op;
            const std::string local = PushReal(x) + "pop.v.v local.x\npush.l.v x\n";
            cases.push_back({name + " (bt)", Branched(local + "push.d " + y + "\n", toConstant, true), holds});
            cases.push_back({name + " (bf)", Branched(local + "push.d " + y + "\n", toConstant, false), fails});
            cases.push_back({name + " (two locals)",
                             Branched(PushReal(y) + "pop.v.v local.y\n" + local + "push.l.v y\n",
                                      std::string("set.v.v ") + c.op, false),
                             fails});
            const std::string script = std::string("compare_") + c.op + "_" + std::to_string(k);
            cases.push_back({name + " (an argument)", PushReal(x) + "call.i " + script + " 1\nret.v", fails});
            called.push_back({script, Branched("push.b.v argument0\npush.d " + y + "\n", toConstant, false), ""});
        }
    ExpectCasesCalling(cases, called);
}

// 7 op 2 by each arithmetic operator in each shape of fused run that has forms of its own: the
// operands pushed, the operator's operand types, and what takes the result.
struct ArithmeticShape {
    const char* name;
    const char* operands;
    const char* types;
    const char* result;
};
const ArithmeticShape kArithmeticShapes[] = {
    {"a local and a constant, stored", "push.l.v x\npush.i 2", ".i.v", "pop.v.v local.z\npush.l.v z\nret.v"},
    {"two locals, stored", "push.l.v x\npush.l.v y", ".v.v", "pop.v.v local.z\npush.l.v z\nret.v"},
    {"a local and a constant, pushed", "push.l.v x\npush.i 2", ".i.v", "ret.v"},
    {"two locals, pushed", "push.l.v x\npush.l.v y", ".v.v", "ret.v"},
    {"a local and an element, stored", "push.l.v x\npush.l.v j\nconv.v.i\npush.v local.a[]", ".v.v",
     "pop.v.v local.z\npush.l.v z\nret.v"},
    {"self's variable and a constant, stored", "push.v self.s\npush.i 2", ".i.v",
     "pop.v.v self.s\npush.v self.s\nret.v"},
    {"two stacked variables, stored", "push.l.v x\npush.i 0\nadd.i.v\npush.l.v y\npush.i 0\nadd.i.v", ".v.v",
     "pop.v.v local.z\npush.l.v z\nret.v"},
};
// x, self.s 7, y and a[0] 2, j 0.
const char* kArithmeticOperands = "push.i 7\nconv.i.v\npop.v.v local.x\npush.i 7\nconv.i.v\npop.v.v self.s\n"
                                  "push.i 2\nconv.i.v\npop.v.v local.y\npush.i 2\nconv.i.v\npush.i 0\n"
                                  "pop.v.v local.a[]\npush.i 0\nconv.i.v\npop.v.v local.j\n";

TEST(VMFastLoop, EveryArithmeticOperatorComputesAsItsInstructions) {
    const std::pair<std::string, const char*> operators[] = {
        {"add", "real 9"}, {"sub", "real 5"}, {"mul", "real 14"}, {"div", "real 3.5"}};
    std::vector<BytecodeCase> cases;
    std::vector<BytecodeCase> called;
    for (const auto& [op, result] : operators) {
        for (const ArithmeticShape& shape : kArithmeticShapes)
            cases.push_back({op + " of " + shape.name,
                             kArithmeticOperands + (shape.operands + ("\n" + op) + shape.types + "\n") + shape.result,
                             result});
        const std::string script = "compute_" + op;
        cases.push_back({op + " of an argument and a constant", "push.i 7\nconv.i.v\ncall.i " + script + " 1\nret.v",
                         result});
        called.push_back({script, "push.b.v argument0\npush.i 2\n" + op + ".i.v\nret.v", ""});
    }
    ExpectCasesCalling(cases, called);
}

// The constant of a run pushed in each way that makes the run longer or shorter: an int or a
// double, with its conversion to a variable or without (the operator's operand types).
const std::pair<const char*, const char*> kConstantTwo[] = {
    {"push.i 2", ".i.v"}, {"push.i 2\nconv.i.v", ".v.v"}, {"push.d 2", ".d.v"}, {"push.d 2\nconv.d.v", ".v.v"}};
// What comes before the constant and what takes the result, in each shape of run with a constant.
struct ConstantShape {
    const char* name;
    const char* left;
    const char* result;
    const char* expected; // of the left operand less 2
};
const ConstantShape kConstantShapes[] = {
    {"a local, stored", "push.l.v x", "pop.v.v local.z\npush.l.v z\nret.v", "real 5"},
    {"a local, pushed", "push.l.v x", "ret.v", "real 5"},
    {"self's variable, stored", "push.v self.s", "pop.v.v self.s\npush.v self.s\nret.v", "real 5"},
    {"a sum on the stack, stored", "push.l.v x\npush.l.v y\nadd.v.v", "pop.v.v local.z\npush.l.v z\nret.v", "real 7"},
    {"a sum on the stack, pushed", "push.l.v x\npush.l.v y\nadd.v.v", "ret.v", "real 7"},
};

TEST(VMFastLoop, ARunWithAConstantGoesOnAfterItsLastInstructionConvertedOrNot) {
    std::vector<BytecodeCase> cases;
    std::vector<BytecodeCase> called;
    int n = 0;
    for (const auto& [constant, types] : kConstantTwo) {
        const std::string two = std::string(constant) + "\n";
        const std::string kind = std::string(" (") + constant + ")";
        for (const ConstantShape& shape : kConstantShapes)
            cases.push_back({shape.name + kind,
                             kArithmeticOperands + (shape.left + ("\n" + two) + "sub" + types + "\n") + shape.result,
                             shape.expected});
        const std::string above = std::string("set") + types + " gt";
        for (const bool onTrue : {false, true})
            cases.push_back({std::string("a local above it, ") + (onTrue ? "bt" : "bf") + kind,
                             kArithmeticOperands + Branched("push.l.v x\n" + two, above, onTrue),
                             onTrue ? "real 1" : "real 0"});
        const std::string less = "less_" + std::to_string(n);
        const std::string compared = "compared_" + std::to_string(n++);
        cases.push_back({"an argument less it" + kind, "push.i 7\nconv.i.v\ncall.i " + less + " 1\nret.v", "real 5"});
        called.push_back({less, "push.b.v argument0\n" + two + "sub" + types + "\nret.v", ""});
        cases.push_back({"an argument above it" + kind, "push.i 7\nconv.i.v\ncall.i " + compared + " 1\nret.v",
                         "real 0"});
        called.push_back({compared, Branched("push.b.v argument0\n" + two, above, false), ""});
    }
    ExpectCasesCalling(cases, called);
}

// Counting to 6143 with the test's branch taken in each way the loops take one: a fused run in
// place (bf and bt), a bf in place after a comparison that is not fused, a fused run through its
// handler (self's variable). Each run branches 12,288 times (the test and b each turn, the last
// test and a b after the loop): three pumps, wherever the count stood.
struct CountingLoop {
    const char* name;
    const char* counter; // the counter's push
    const char* test;    // what leaves the loop at 6143
    const char* store;   // the counter's store
};
const CountingLoop kCountingLoops[] = {
    {"fused, bf", "push.l.v i", "push.i 6143\nset.i.v lt\nbf done", "pop.v.v local.i"},
    {"fused, bt", "push.l.v i", "push.i 6143\nset.i.v ge\nbt done", "pop.v.v local.i"},
    {"bf alone", "push.l.v i", "conv.v.i\npush.i 6143\nset.i.i lt\nbf done", "pop.v.v local.i"},
    {"fused through the handler", "push.v self.i", "push.i 6143\nset.i.v lt\nbf done", "pop.v.v self.i"},
};
std::string Counting(const CountingLoop& loop) {
    const std::string counter = loop.counter;
    const std::string store = loop.store;
    return "push.i 0\nconv.i.v\n" + store + "\nloop:\n" + counter + "\n" + loop.test + "\n" + counter +
           "\npush.i 1\nadd.i.v\n" + store + "\nb loop\ndone:\nb end\nend:\n" + counter + "\nret.v";
}

class VMBranchCount : public ::testing::Test {
protected:
    void SetUp() override {
        BytecodeProgram program;
        for (const CountingLoop& loop : kCountingLoops)
            program.Add(loop.name, Counting(loop));
        GameDataBuilder builder;
        builder.Header({.name = "Branches"}).Objects({ObjectDef{.name = "oCount"}});
        ASSERT_TRUE(world.Load(builder, program));
        self = world.World().Spawn(0);
    }
    void TearDown() override { VM_ClearStopRequest(); }
    // Runs loop k; its result described, and the pumps it made.
    std::pair<std::string, int> Run(size_t k, bool debug) {
        const int before = clock.Pumps();
        ScriptValue result = world.Run(static_cast<int>(k), self, {}, debug);
        const std::string described = DescribeValue(result);
        FreeValue(result);
        return {described, clock.Pumps() - before};
    }
    tarn::test::FakeClock clock;
    tarn::test::BytecodeWorld world;
    CInstance* self = nullptr;
};

TEST_F(VMBranchCount, EveryWayOfBranchingPumpsOnceEvery4096Branches) {
    for (const bool debug : {false, true})
        for (size_t k = 0; k < std::size(kCountingLoops); ++k)
            for (int run = 0; run < 2; ++run)
                EXPECT_EQ(Run(k, debug), std::make_pair(std::string("real 6143"), 3))
                    << kCountingLoops[k].name << (debug ? " (debug loop)" : " (fast loop)");
}

TEST_F(VMBranchCount, AStopDueAtAPumpStopsTheRunAndEachLaterRunAtItsFirstBranchUntilCleared) {
    for (const bool debug : {false, true})
        for (size_t k = 0; k < std::size(kCountingLoops); ++k) {
            SCOPED_TRACE(std::string(kCountingLoops[k].name) + (debug ? " (debug loop)" : " (fast loop)"));
            clock.onPump = [](tarn::test::FakeClock&) { VM_RequestStop(0); };
            EXPECT_EQ(Run(k, debug), std::make_pair(std::string("undefined"), 1));
            clock.onPump = nullptr;
            EXPECT_EQ(Run(k, debug), std::make_pair(std::string("undefined"), 0));
            VM_ClearStopRequest();
            EXPECT_EQ(Run(k, debug), std::make_pair(std::string("real 6143"), 3));
        }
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

// Code whose record declares fewer locals than it names (the locals' slots do not reach every
// slot the fast loop's in-place forms take) runs through the handlers, as the debug loop runs it.
TEST(VMFastLoop, LocalsShorterThanTheCodeNamesRunThroughTheHandlers) {
    const std::string sum = "push.l.v sum\npush.l.v i\npush.i 2\nmul.i.v\nadd.v.v\npop.v.v local.sum\n";
    const std::pair<std::string, std::string> programs[] = {
        {CountedLoop("10", sum), "real 90"},
        {Fill("5") + SumOfElements("5"), "real 10"},
    };
    BytecodeProgram program;
    for (const auto& [code, expected] : programs)
        program.Add("short_" + std::to_string(program.Count()), code, {.localsCount = 1});
    tarn::test::BytecodeWorld world;
    GameDataBuilder builder;
    builder.Header({.name = "Short"}).Objects({ObjectDef{.name = "oShort"}});
    ASSERT_TRUE(world.Load(builder, program));
    CInstance* self = world.World().Spawn(0);
    for (size_t k = 0; k < std::size(programs); ++k)
        for (const bool debug : {false, true}) {
            ScriptValue result = world.Run(static_cast<int>(k), self, {}, debug);
            EXPECT_EQ(DescribeValue(result), programs[k].second) << k << (debug ? " (debug loop)" : " (fast loop)");
            FreeValue(result);
        }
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
