// The interpreter's debugger side: the breakpoint table and its arming, breaks with and without
// conditions, stepping over a call, polling, the line information and the error report's
// location, and the disassembler's line layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Code_Record.h"
#include "Files/Code/VM_Buffer.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_DebugInfo.h"
#include "Files/Code/VM_Disassemble.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Runner/Runner_Game.h"
#include "support/BytecodeWorld.h"
#include "support/CapturingConsole.h"
#include "support/ErrorCapture.h"

namespace {
using namespace tarn::test;

// What the debugger hooks saw.
struct DebuggerLog {
    int waits = 0;
    int updates = 0;
    std::vector<int32_t> stopLines;
};
// The hooks capture nothing and reach the log through this global; SetUp clears it so that the
// counts start from zero in each test.
DebuggerLog g_debugger;

// Breakpoints, step state, services and the attached flag live outside the fixture, so TearDown
// puts them back for the tests that follow. A test that stops at a breakpoint calls Load, takes
// the code through Buffer, adds and arms the breakpoint, sets the attached flag and then runs in
// the debug loop.
class VMDebug : public ::testing::Test {
protected:
    void SetUp() override {
        g_debugger = DebuggerLog{};
        Debug_ResetBreakpoints();
        VM_StepState() = VMStepState{};
        VMDebuggerServices& services = VM_DebuggerServices();
        // Each stop is logged and the hook returns at once, so the run goes on without anyone at
        // the debugger.
        services.waitWhilePaused = [] {
            ++g_debugger.waits;
            g_debugger.stopLines.push_back(VM_CurrentLine(VMCurrentContext()));
            return false;
        };
        services.gameRunning = [] { return true; };
        services.lastPollTime = [] { return int64_t{-1000000000}; };
        services.update = [] { ++g_debugger.updates; };
    }
    void TearDown() override {
        Debug_ClearBreakpoints();
        VM_StepState() = VMStepState{};
        VM_DebuggerServices() = VMDebuggerServices{};
        VM_Settings().debuggerAttached = false;
    }
    void Load(GameDataBuilder& builder) {
        // Added before the load so that code can call it by name. The disassembler test takes its
        // number as Function_Count() - 1, so it has to stay the last function added.
        Function_Add("sum", BytecodeSum, -1, false);
        ASSERT_TRUE(world_.Load(builder.Header({.name = "Debug"}), program_)) << errors_.LastReport();
    }
    // Prepares the code before the first run, because the tests read words and place breakpoints
    // at addresses inside it.
    VMCodeBuffer* Buffer(int code) {
        VMCodeBuffer* buffer = world_.Record(code)->codeBuffer;
        EXPECT_TRUE(VMBuffer_Prepare(buffer));
        return buffer;
    }

    ErrorCapture errors_;
    BytecodeProgram program_;
    BytecodeWorld world_;
};

// A word's bytes as the disassembler prints them.
std::string Bytes(uint32_t word) {
    char text[16];
    // Lowest byte first: 0xC0000000 gives 000000c0. The shifts bind tighter than &, so each byte
    // is moved down before it is masked.
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", word & 0xFF, word >> 8 & 0xFF, word >> 16 & 0xFF,
                  word >> 24);
    return text;
}

// The index of a text in the loaded game's string table.
uint32_t StringNumber(const char* wanted) {
    // Compares the length as well as the characters. A text that is not in the table gives ~0u,
    // which no index below the count can equal.
    for (uint32_t i = 0; i < Runner_Game().stringCount; ++i) {
        const char* text = nullptr;
        uint32_t length = 0;
        if (VM_GameStringText(i, text, length) && std::string(text, length) == wanted) return i;
    }
    return ~0u;
}

// spin(n): a loop of n rounds on lines of its own.
const char* kSpin = R"(push.b.v argument0
pop.v.v local.n
loop:
push.l.v n
push.d 1
conv.d.v
sub.v.v
dup.v 0
pop.v.v local.n
push.d 0
conv.d.v
set.v.v gt
bt loop
ret.e)";

const char* kCounting = R"(push.d 1
conv.d.v
push.d 2
conv.d.v
add.v.v
ret.v)";

TEST_F(VMDebug, TheBreakpointTableKeepsOneEntryPerInstructionStartAndArmsIdempotently) {
    program_.Add("gml_Script_count", kCounting);
    GameDataBuilder builder;
    Load(builder);
    VMCodeBuffer* buffer = Buffer(0);
    uint8_t* start = buffer->code;
    // Read before anything is armed, as arming writes the break word over it.
    const uint32_t first = VM_Load<uint32_t>(start);
    EXPECT_TRUE(Debug_AddBreakpoint(start, 0, nullptr));
    // Adding the same address again succeeds but takes no second entry; the count of used entries
    // below shows it.
    EXPECT_TRUE(Debug_AddBreakpoint(start, 0, nullptr));
    EXPECT_FALSE(Debug_AddBreakpoint(start + 4, 0, nullptr)) << "inside an operand";
    EXPECT_FALSE(Debug_AddBreakpoint(start + 2, 0, nullptr)) << "off a word";
    uint8_t elsewhere[8] = {};
    EXPECT_FALSE(Debug_AddBreakpoint(elsewhere, 0, nullptr)) << "in no buffer";
    int used = 0;
    for (int i = 0; i < kVMBreakpointCount; ++i)
        used += Debug_Breakpoints()[i].address != nullptr;
    EXPECT_EQ(used, 1);
    // If the second arming saved the word it finds, it would save the break word, and disarming
    // could no longer bring back the instruction.
    Debug_ArmBreakpoints();
    Debug_ArmBreakpoints();
    EXPECT_EQ(VM_Load<uint32_t>(start), kVMBreakWord);
    Debug_DisarmBreakpoints();
    EXPECT_EQ(VM_Load<uint32_t>(start), first) << "arming twice still restores the covered word";
    Debug_RemoveBreakpoint(start);
    EXPECT_EQ(Debug_FindBreakpoint(start), nullptr);
}

TEST_F(VMDebug, TheTableHoldsTwoHundredFiftySixEntries) {
    std::string code;
    // Each pair takes 12 bytes, 8 for push.i with its operand and 4 for popz.i, so 12 * i is the
    // start of pair i. The 300 pairs give more starts than the 257 breakpoints asked for.
    for (int i = 0; i < 300; ++i)
        code += "push.i 1\npopz.i\n";
    program_.Add("gml_Script_long", code + "ret.e");
    GameDataBuilder builder;
    Load(builder);
    VMCodeBuffer* buffer = Buffer(0);
    for (int i = 0; i < 257; ++i)
        Debug_AddBreakpoint(buffer->code + 12 * i, 0, nullptr);
    // Counting from zero, pair 255 carries the 256th breakpoint, the last one that fits.
    EXPECT_NE(Debug_FindBreakpoint(buffer->code + 12 * 255), nullptr);
    EXPECT_EQ(Debug_FindBreakpoint(buffer->code + 12 * 256), nullptr) << "the 257th is ignored";
}

TEST_F(VMDebug, ABreakpointStopsAndThenRunsTheInstructionItCovers) {
    program_.Add("gml_Script_count", kCounting);
    GameDataBuilder builder;
    Load(builder);
    VMCodeBuffer* buffer = Buffer(0);
    Debug_AddBreakpoint(buffer->code + 16, 0, nullptr); // the second push
    Debug_ArmBreakpoints();
    VM_Settings().debuggerAttached = true;
    ScriptValue result = world_.Run(0, nullptr, {}, true);
    EXPECT_EQ(result.real, 3);
    // One wait for one pass: the covered push runs after the stop without stopping again, and the
    // result of 3 shows that it did run.
    EXPECT_EQ(g_debugger.waits, 1);
    EXPECT_EQ(g_debugger.stopLines, std::vector<int32_t>{3});
    EXPECT_EQ(VM_Load<uint32_t>(buffer->code + 16), kVMBreakWord)
        << "armed again after the covered instruction";
}

TEST_F(VMDebug, AConditionDecidesWhetherABreakpointStops) {
    program_.Add("gml_Script_count", kCounting);
    GameDataBuilder builder;
    Load(builder);
    VMCodeBuffer* buffer = Buffer(0);
    // Both evaluators below ignore these bytes; the array only gives the breakpoint a condition to
    // hand over.
    static const uint8_t kCondition[4] = {};
    Debug_AddBreakpoint(buffer->code, sizeof kCondition, kCondition);
    Debug_ArmBreakpoints();
    VM_Settings().debuggerAttached = true;
    VMDebuggerServices& services = VM_DebuggerServices();
    services.versionTwoGame = true;
    services.evaluateCondition = [](const uint8_t*, int32_t, double* out) {
        *out = 0.25;
        return true;
    };
    world_.Run(0, nullptr, {}, true);
    EXPECT_EQ(g_debugger.waits, 0) << "a condition of 0.25 lets it pass";
    // The breakpoint is still armed from before the first run, and the wait count carries on from
    // it, so this run has to raise it from 0 to 1.
    services.evaluateCondition = [](const uint8_t*, int32_t, double*) { return false; };
    world_.Run(0, nullptr, {}, true);
    EXPECT_EQ(g_debugger.waits, 1) << "a condition that fails stops";
}

TEST_F(VMDebug, SteppingOverACallStopsAtTheNextLineOfTheCaller) {
    const int main = program_.Add("gml_Script_main", R"(push.d 3
conv.d.v
call.i spin 1
popz.v
push.d 1
conv.d.v
ret.v)");
    program_.Add("gml_Script_spin", kSpin);
    GameDataBuilder builder;
    builder.Scripts({ScriptDef{.name = "spin", .code = 1}});
    Load(builder);
    // The debugger stops at the call and asks to step over it.
    VM_DebuggerServices().waitWhilePaused = [] {
        g_debugger.stopLines.push_back(VM_CurrentLine(VMCurrentContext()));
        if (g_debugger.stopLines.size() == 1) Debug_BeginStep(kStepOver);
        return false;
    };
    VMCodeBuffer* buffer = Buffer(main);
    Debug_AddBreakpoint(buffer->code + 16, 0, nullptr); // the call
    Debug_ArmBreakpoints();
    VM_Settings().debuggerAttached = true;
    ScriptValue result = world_.Run(main, nullptr, {}, true);
    EXPECT_EQ(result.real, 1);
    EXPECT_EQ(g_debugger.stopLines, (std::vector<int32_t>{3, 4})) << "nothing inside the deeper loop stops";
}

TEST_F(VMDebug, TheDebugLoopPollsTheLinkWhileTheGameRuns) {
    // Spin runs ten instructions a round, so 20000 rounds make about 200,000 instructions with no
    // breakpoint set. The test asks for at least five updates in that time, not an exact number.
    program_.Add("gml_Script_main", "push.d 20000\nconv.d.v\ncall.i spin 1\npopz.v");
    program_.Add("gml_Script_spin", kSpin);
    GameDataBuilder builder;
    builder.Scripts({ScriptDef{.name = "spin", .code = 1}});
    Load(builder);
    VM_Settings().debuggerAttached = true;
    world_.Run(0, nullptr, {}, true);
    EXPECT_GE(g_debugger.updates, 5);
}

TEST(VMDebugLines, LinesCountNewlinesAndFollowLineDirectives) {
    const char* text = "first\nsecond\nthird line\n#line other.txt 40\nforty\nforty-one";
    const VMLineEntry third{0, 14};
    EXPECT_EQ(Debug_LineAtOffset(&third, text, nullptr), 3);
    EXPECT_STREQ(Debug_SourceLineOf(&third, text), "third line");
    const VMLineEntry fortyOne{0, 51};
    // Receives a copy of the file name from the directive, which the caller has to release with
    // std::free. Callers that do not want the name pass nullptr.
    char* name = nullptr;
    EXPECT_EQ(Debug_LineAtOffset(&fortyOne, text, &name), 41);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "other.txt");
    std::free(name);
    const VMLineEntry beyond{0, 9999};
    EXPECT_EQ(Debug_LineAtOffset(&beyond, text, nullptr), 41) << "past the text: its last character";
    EXPECT_EQ(Debug_LineAtOffset(nullptr, text, nullptr), -1);
    EXPECT_STREQ(Debug_SourceLineOf(nullptr, text), "<unknown source line>");

    // Each entry pairs a code offset with a text offset, in rising order of code offset. A lookup
    // gives the last entry that starts at or before the offset asked for: 20 lies between 16 and
    // 40, so it belongs to the entry at 16.
    const VMLineEntry entries[] = {{8, 0}, {16, 6}, {40, 13}};
    VMCodeBuffer* lines = VMBuffer_MakeLines(entries, 3, text);
    EXPECT_EQ(VMDebugInfo_FindEntry(lines, 4), nullptr) << "before the first entry";
    // The result is compared by address, so the buffer points at this array and does not copy it;
    // the array has to outlive the buffer.
    EXPECT_EQ(VMDebugInfo_FindEntry(lines, 20), &entries[1]);
    EXPECT_EQ(VMDebugInfo_FindEntry(lines, 400), &entries[2]);
    VMBuffer_Free(lines);
}

TEST_F(VMDebug, ARuntimeErrorInBytecodeReportsTheEventTheCodeAndTheLine) {
    program_.Add("gml_Object_oHero_Create_0", "push.i 1\npush.i 0\n\n\ndiv.i.i\nret.i");
    GameDataBuilder builder;
    Load(builder);
    Error_State().eventType = 0;
    Error_State().objectIndex = 0;
    world_.Run(0);
    EXPECT_NE(errors_.LastReport().find(" at gml_Object_oHero_Create_0 (line 5) - div.i.i\n"),
              std::string::npos)
        << errors_.LastReport();
}

TEST_F(VMDebug, TheDisassemblerLaysOutEveryInstructionForm) {
    program_.Add("gml_Script_forms", R"(push.d 1.5
pop.v.d self.hp
push.v global.score
push.v stack.hp
push.s "hi"
push.b true
push.l 5
push.f 2.5
push.e 3
push.i.e 7
call.i sum 2
call.i add2 2
add.i.d
conv.i.v
set.d.d eq
dup.v 0
popz.v
word 0x17000000
pushenv end
body:
popenv body
end:
b body
ret.v)");
    // A script, unlike the builtin sum: the listing shows the call to it as the number 100000 and
    // not by name.
    program_.Add("gml_Script_add2", "ret.e");
    GameDataBuilder builder;
    builder.Scripts({ScriptDef{.name = "add2", .code = 1}});
    Load(builder);
    CapturingConsole console;
    VM_DumpCode("gml_Script_forms", world_.Record(0)->codeBuffer, &console);
    std::vector<std::string> lines = console.Lines();
    // Cuts each line after the first "] ", leaving the offset, bytes and text that are the same in
    // each run.
    for (std::string& line : lines)
        line = line.substr(line.find("] ") + 2); // the address varies from run to run
    // The number of sum depends on how many functions were added before it, so its bytes are
    // worked out here and not written into the table.
    const std::string sumBytes = Bytes(static_cast<uint32_t>(Function_Count() - 1));
    // Offsets grow by 4 for a bare word, 8 with a one-word operand and 12 with an 8-byte one.
    // Branch distances count words from the branch's own address: pushenv at 0x78 holds 2, so it
    // goes to 0x78 + 8 = 0x80, and b at 0x80 holds -1, so it goes back to 0x7c. Some forms print
    // less than their bytes hold: push.i.e leaves out its 7 and set.d.d its eq.
    const std::vector<std::string> expected = {
        "00000000 : 000000c0000000000000f83f push.d    1.500000\n",
        "0000000c : ffff0545a08601a0         pop.v.d   $hp$\n",
        "00000014 : fbff05c0a08601a0         push.v    $score$\n",
        "0000001c : 000005c0a0860180         push.v    $unknown$\n",
        "00000024 : 000006c0" + Bytes(StringNumber("hi")) + "         push.s    \"hi\"\n",
        "0000002c : 000004c001000000         push.b    true\n",
        "00000034 : 000003c00500000000000000 push.l    5\n",
        "00000040 : 000001c000002040         push.f    2.500000\n",
        "00000048 : 03000fc0                 push.e    3\n",
        "0000004c : 07000f84                 push.i.e  \n",
        "00000050 : 020002d9" + sumBytes + "         call.i    sum\n",
        "00000058 : 020002d9a0860100         call.i    100000\n",
        "00000060 : 0000020c                 add.i.d   \n",
        "00000064 : 00005207                 conv.i.v  \n",
        "00000068 : 00030015                 set.d.d   \n",
        "0000006c : 00000586                 dup.v     \n",
        "00000070 : 0000059e                 popz.v    \n",
        "00000074 : 00000017                 unknown.d.d\n",
        "00000078 : 020000ba                 pushenv   0x00000080\n",
        "0000007c : 000000bb                 popenv    0x0000007c\n",
        "00000080 : ffff7fb6                 b         0x0000007c\n",
        "00000084 : 0000059c                 ret.v     \n",
    };
    // Comparing whole vectors also catches a missing or an extra line.
    EXPECT_EQ(lines, expected);
}
} // namespace
