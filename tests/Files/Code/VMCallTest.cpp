// Calls from bytecode: scripts with arguments and results, script_execute, builtins, extension
// ids, scripts without bytecode, function values, deep recursion and its stack growth, the trace,
// and the frames the calls leave as the debugger lists them.
#include <gtest/gtest.h>

#include <string>

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/VM_Buffer.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Debug/Debug_Snapshot.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Option/Option_Runner.h"
#include "Files/Script/Script_Table.h"
#include "Files/Variable/Variable_Names.h"
#include "VMCases.h"
#include "support/DebuggerClient.h"
#include "support/ErrorCapture.h"

namespace {
using namespace tarn::test;

// The scripts the cases call: add2(a, b) and deep(n), which recurses n times and adds its own
// argument to what the inner call returns (so every argument must survive the stack's moves).
void AddScripts(GameDataBuilder& builder, int firstScript) {
    builder.Scripts({ScriptDef{.name = "add2", .code = firstScript},
                     ScriptDef{.name = "deep", .code = firstScript + 1},
                     ScriptDef{.name = "empty", .code = 999}});
}

const char* kAdd2 = "push.b.v argument0\npush.b.v argument1\nadd.v.v\nret.v";
const char* kDeep = R"(
    push.b.v argument0
    push.i 0
    conv.i.v
    set.v.v le
    bf recurse
    push.i 0
    conv.i.v
    ret.v
recurse:
    push.d 0.5
    pop.v.d local.unused
    push.b.v argument0
    push.i 1
    conv.i.v
    sub.v.v
    call.i deep 1
    push.b.v argument0
    add.v.v
    ret.v
)";

TEST(VMCall, ScriptsBuiltinsAndScriptExecute) {
    std::vector<BytecodeCase> cases = {
        {"script", "push.d 2\nconv.d.v\npush.d 40\nconv.d.v\ncall.i add2 2\nret.v", "real 42"},
        {"script_execute",
         "push.d 1\nconv.d.v\npush.d 2\nconv.d.v\npush.d 0\nconv.d.v\ncall.i script_execute 3\nret.v",
         "real 3"},
        {"builtin", "push.d 1\nconv.d.v\npush.d 2\nconv.d.v\npush.d 3\nconv.d.v\ncall.i sum 3\nret.v",
         "real 6"},
        {"builtin without arguments", "call.i sum 0\nret.v", "real 0"},
        {"extension id", "push.d 1\nconv.d.v\ncall.i #500000 1\nret.v", "real 0"},
        {"script without bytecode", "push.d 1\nconv.d.v\ncall.i empty 1\nret.v", "real 0"},
        {"deep recursion", "push.d 3000\nconv.d.v\ncall.i deep 1\nret.v", "real 4501500"},
        {"script_execute of no script", "push.d 50\nconv.d.v\ncall.i script_execute 1\nret.v",
         "error: call to non-existent script\n"},
        {"an unset function value", "push.b.v pointer_null\npush.v global.never\ncall.v 0\nret.v",
         "error: Variable global.never(100000, -2147483648) not set before reading it."},
        {"a function value that is no function", "push.b.v pointer_null\npush.d 1\nconv.d.v\ncall.v 0\nret.v",
         "error: Unable to find a handler for exception TypeError: Invalid callv target #2\nNO CALLSTACK\n"},
        {"a builtin through its method reference",
         "push.d 5\nconv.d.v\npush.b.v pointer_null\npush.v global.sum\ncall.v 1\nret.v", "real 5"},
    };
    const int first = static_cast<int>(cases.size());
    cases.push_back({"add2", kAdd2, ""});
    cases.push_back({"deep", kDeep, ""});
    ExpectCases(cases, [first](GameDataBuilder& builder) {
        Function_Add("sum", BytecodeSum, -1, false);
        AddScripts(builder, first);
    });
}

// Each argument weighted by its place (1, 2, 3, ...), so a value out of place or missing shows.
void Weighted(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    double total = 0;
    for (int i = 0; i < argc; ++i)
        total += (i + 1) * args[i].real;
    result = MakeReal(total);
}

// A builtin sees its arguments in order at every count: the few copied one by one, the more in
// one block, the many on the heap.
TEST(VMCall, ABuiltinSeesEveryArgumentInItsPlace) {
    std::vector<BytecodeCase> cases;
    for (const int count : {1, 2, 3, 4, 5, 16, 17, 40}) {
        std::string code;
        double expected = 0;
        for (int i = 0; i < count; ++i) {
            code += "push.d " + std::to_string(i + 3) + "\nconv.d.v\n";
            expected += (count - i) * (i + 3); // the last pushed is the first argument
        }
        code += "call.i weighted " + std::to_string(count) + "\nret.v";
        const std::string result = "real " + std::to_string(static_cast<int>(expected));
        cases.push_back({std::to_string(count) + " arguments", code, result});
    }
    ExpectCases(cases, [](GameDataBuilder&) { Function_Add("weighted", Weighted, -1, false); });
}

// The fast loop enters most script calls in place and leaves the rest to the call's handler; both
// ways and the debug loop's must agree. The callees: twice(a) calls add2 twice from its own
// buffer, noret(a) runs off its end, and fib(n) recurses within one buffer.
TEST(VMCall, ScriptCallsEnteredInPlaceComeOutAsTheHandlersCalls) {
    std::vector<BytecodeCase> cases = {
        {"between buffers", "push.d 5\nconv.d.v\ncall.i twice 1\nret.v", "real 12"},
        {"below an int (arguments moved to align them)",
         "push.i 7\npush.d 2\nconv.d.v\npush.d 40\nconv.d.v\ncall.i add2 2\npop.v.v local.r\nconv.i.v\n"
         "push.l.v r\nadd.v.v\nret.v",
         "real 49"},
        {"a callee that runs off its end", "push.d 1\nconv.d.v\ncall.i noret 1\npush.d 1\nconv.d.v\nadd.v.v\nret.v",
         "real 1"},
        {"recursion within one buffer", "push.i 15\nconv.i.v\ncall.i fib 1\nret.v", "real 610"},
    };
    const int first = static_cast<int>(cases.size());
    cases.push_back({"add2", kAdd2, ""});
    cases.push_back({"twice", "push.b.v argument0\npush.d 1\nconv.d.v\ncall.i add2 2\npush.b.v argument0\n"
                              "push.d 1\nconv.d.v\ncall.i add2 2\nadd.v.v\nret.v", ""});
    cases.push_back({"noret", "push.b.v argument0\npop.v.v local.x", ""});
    cases.push_back({"fib", "push.b.v argument0\npush.i 2\nset.i.v lt\nbf recurse\npush.b.v argument0\nret.v\n"
                            "recurse:\npush.b.v argument0\npush.i 1\nsub.i.v\ncall.i fib 1\npush.b.v argument0\n"
                            "push.i 2\nsub.i.v\ncall.i fib 1\nadd.v.v\nret.v", ""});
    ExpectCases(cases, [first](GameDataBuilder& builder) {
        builder.Scripts({ScriptDef{.name = "add2", .code = first}, ScriptDef{.name = "twice", .code = first + 1},
                         ScriptDef{.name = "noret", .code = first + 2}, ScriptDef{.name = "fib", .code = first + 3}});
    });
}

// put_add2(code): the script in add2's slot replaced by a new one of that code, its buffer prepared
// (so that a call may enter it in place), removed at -1, or replaced by a script without code at -2.
void PutAdd2(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const int code = static_cast<int>(args[0].real);
    if (code == -1) {
        Script_State().table.Delete(0);
    } else {
        MemPtr<CScript> script = MakeMem<CScript>();
        if (code >= 0) {
            script->codeIndex = code;
            script->Prepare();
            VMBuffer_Prepare(script->GetCode()->codeBuffer);
        }
        Script_State().table.Set(0, std::move(script), "add2");
    }
    result = MakeReal(0);
}

// A call site keeps the script it found: one replaced or removed between two calls from the same
// site is seen by the second, and so is a script given code after calls that found it without
// (each such call gives 0). Each case puts add2 back first; callsite(a, b) calls add2(b, a).
TEST(VMCall, AScriptReplacedOrRemovedIsSeenByTheNextCallFromTheSameSite) {
    std::vector<BytecodeCase> cases;
    const int first = 3;
    const auto put = [](int code) { return "push.d " + std::to_string(code) + "\nconv.d.v\ncall.i put_add2 1\npopz.v\n"; };
    const std::string call = "push.d 2\nconv.d.v\npush.d 40\nconv.d.v\ncall.i callsite 2\n";
    cases.push_back({"replaced", put(first) + call + put(first + 2) + call + "add.v.v\nret.v", "real 4"});
    cases.push_back({"removed", put(first) + call + put(-1) + call + "add.v.v\nret.v", "error: call to non-existent script\n"});
    cases.push_back({"given code after calls without", put(-2) + call + call + "add.v.v\n" + put(first) + call +
                                                            "add.v.v\nret.v",
                     "real 42"});
    cases.push_back({"add2", kAdd2, ""});
    cases.push_back({"callsite", "push.b.v argument0\npush.b.v argument1\ncall.i add2 2\nret.v", ""});
    cases.push_back({"sub2", "push.b.v argument0\npush.b.v argument1\nsub.v.v\nret.v", ""});
    ExpectCases(cases, [first](GameDataBuilder& builder) {
        Function_Add("put_add2", PutAdd2, 1, false);
        builder.Scripts({ScriptDef{.name = "add2", .code = first}, ScriptDef{.name = "callsite", .code = first + 1}});
    });
}

// code_name(): the running code's name, as the error reports and the debugger read it.
void CodeName(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    MachineLocation location;
    result = VM_MachineLocation(location) && location.codeName ? MakeString(location.codeName) : MakeUndefined();
}

// Each code reads its own name: in a callee, and in its caller again once the callee returned,
// across buffers and within one (a recursion), in the fast loop (in place) and the debug loop.
TEST(VMCall, TheRunningCodesNameIsTheCalleesDuringACallAndTheCallersAfter) {
    const std::string named = "call.i code_name 0\nadd.v.v\nret.v";
    std::vector<BytecodeCase> cases = {
        {"caller", "call.i outer 0\n" + named, "string innerouter,innerouter,outercaller"},
        {"self", "push.d 2\nconv.d.v\ncall.i again 1\n" + named, "string againagainself"},
    };
    const int first = static_cast<int>(cases.size());
    cases.push_back({"outer", "call.i inner 0\ncall.i code_name 0\nadd.v.v\npush.s \",\"\nconv.s.v\nadd.v.v\n"
                              "call.i inner 0\ncall.i code_name 0\nadd.v.v\npush.s \",\"\nconv.s.v\nadd.v.v\n"
                              "add.v.v\ncall.i code_name 0\nadd.v.v\nret.v", ""});
    cases.push_back({"inner", "call.i code_name 0\nret.v", ""});
    cases.push_back({"again", "push.b.v argument0\npush.i 1\nset.i.v le\nbf deeper\ncall.i code_name 0\nret.v\n"
                              "deeper:\npush.b.v argument0\npush.i 1\nsub.i.v\ncall.i again 1\n" + named, ""});
    ExpectCases(cases, [first](GameDataBuilder& builder) {
        Function_Add("code_name", CodeName, 0, false);
        builder.Scripts({ScriptDef{.name = "outer", .code = first}, ScriptDef{.name = "inner", .code = first + 1},
                         ScriptDef{.name = "again", .code = first + 2}});
    });
}

// local_id(name): the id a name has among the running script's locals.
void LocalId(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(Variable_FindByType(Value_GetStringText(args[0]), kVariableTypeLocal));
}

TEST(VMCall, NamesFindTheRunningScriptsLocals) {
    ExpectCases({{"locals",
                  "push.d 1\nconv.d.v\npop.v.v local.first\npush.d 2\nconv.d.v\npop.v.v local.second\n"
                  "push.s \"second\"\nconv.s.v\ncall.i local_id 1\nret.v",
                  "real 100001"}},
                [](GameDataBuilder&) { Function_Add("local_id", LocalId, 1, false); });
}

TEST(VMCall, IgnoringBadReferencesMakesABadCallUndefined) {
    VM_Settings().badRefsIgnore = true;
    ExpectCases({{"ignored", "push.d 1\nconv.d.v\npush.b.v pointer_null\npush.d 1\nconv.d.v\ncall.v 1\nret.v",
                  "undefined"}});
    VM_Settings().badRefsIgnore = false;
}

TEST(VMCall, TheTraceNamesEveryRunAndScriptCall) {
    ErrorCapture errors;
    BytecodeProgram program;
    const int main = program.Add("main", "push.d 2\nconv.d.v\npush.d 40\nconv.d.v\ncall.i add2 2\nret.v");
    program.Add("add2", kAdd2);
    BytecodeWorld world;
    GameDataBuilder builder;
    builder.Header({.name = "Trace"}).Scripts({ScriptDef{.name = "add2", .code = 1}});
    ASSERT_TRUE(world.Load(builder, program));
    Option_Runner().trace = true;
    ScriptValue result = world.Run(main);
    Option_Runner().trace = false;
    EXPECT_EQ(result.real, 42);
    EXPECT_NE(world.Game().console.error.Text().find("script = main\nscript call = add2\n"),
              std::string::npos)
        << world.Game().console.error.Text();
}

// A value of the debugger's snapshot: a real as its number, an unset value as "unset".
std::string SnapshotValue(ReplyReader& state) {
    const uint32_t kind = state.U32();
    if (kind == VALUE_UNSET) return "unset";
    if (kind != VALUE_REAL) return "kind " + std::to_string(kind);
    const double real = state.F64();
    return std::to_string(static_cast<int>(real));
}
// A counted run of values, each followed by ','.
std::string SnapshotValues(ReplyReader& state) {
    std::string text;
    for (uint32_t n = state.U32(); n > 0; --n)
        text += SnapshotValue(state) + ",";
    return text;
}

// caller_arguments(): the arguments of every caller on the call stack, innermost first, each
// caller's ended by '|', as the debugger's state snapshot lists them.
void CallerArguments(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    Buffer_Standard buffer(64, kBufferGrow, 1);
    Debug_WriteVMState(&buffer, kDebugStateCallStack);
    ReplyReader state(std::string(reinterpret_cast<const char*>(buffer.Data()), size_t(buffer.Position())));
    state.U64(); // the code
    state.Bytes(5 * 4); // offset, self, other, no locals, no self
    SnapshotValues(state); // the run's own arguments
    std::string text;
    for (uint32_t frames = state.U32(); frames > 0; --frames) {
        state.U64(); // the caller's code
        state.Bytes(3 * 4); // its return offset, self and other
        text += SnapshotValues(state) + "|";
        for (uint32_t locals = state.U32(); locals > 0; --locals) {
            state.S32();
            SnapshotValue(state);
        }
    }
    result = MakeString(text.c_str());
}

// Each frame leads to its caller's and its caller's arguments, with the arguments moved down to
// align them, between buffers and within one, and after a recursion has moved the stack into a
// larger block (the listing stops at the hundredth frame).
TEST(VMCall, EveryFrameListsItsCallersArguments) {
    std::string hundred;
    for (int n = 1; n <= kDebugMaxFrames; ++n)
        hundred += std::to_string(n) + ",|";
    std::vector<BytecodeCase> cases = {
        {"two callers", "push.d 5\nconv.d.v\npush.d 7\nconv.d.v\ncall.i outer 2\nret.v", "string 7,5,||"},
        {"below an int", "push.i 1\npush.d 5\nconv.d.v\npush.d 7\nconv.d.v\ncall.i outer 2\npop.v.v local.r\n"
                         "popz.i\npush.l.v r\nret.v",
         "string 7,5,||"},
        {"after the stack grew", "push.d 3000\nconv.d.v\ncall.i down 1\nret.v", "string " + hundred},
    };
    const int first = static_cast<int>(cases.size());
    cases.push_back({"outer", "push.d 3\nconv.d.v\ncall.i inner 1\nret.v", ""});
    cases.push_back({"inner", "call.i caller_arguments 0\nret.v", ""});
    cases.push_back({"down", "push.b.v argument0\npush.i 0\nset.i.v le\nbf deeper\ncall.i caller_arguments 0\nret.v\n"
                             "deeper:\npush.b.v argument0\npush.i 1\nsub.i.v\ncall.i down 1\nret.v", ""});
    ExpectCases(cases, [first](GameDataBuilder& builder) {
        Function_Add("caller_arguments", CallerArguments, 0, false);
        builder.Scripts({ScriptDef{.name = "outer", .code = first}, ScriptDef{.name = "inner", .code = first + 1},
                         ScriptDef{.name = "down", .code = first + 2}});
    });
}
} // namespace
