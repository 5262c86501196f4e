// Code records: the runnable form of one piece of game code (an object event, a time-line moment,
// a room's or an instance's creation code). In this runner the game's code is native: a record
// points at an entry of the compiled-function table and running it calls that function. A record
// can instead carry bytecode for the interpreter, or a constant value.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Settings.h"
#include "Files/Code/Code_Value.h"
#include "Files/Debug/Profiler.h"

class CInstance;
struct VMCodeBuffer; // the interpreter's code buffer

// Every compiled code block (scripts, object events, room creation code) has this signature:
// (self, other, result, argument count, arguments). It pushes a call-stack frame with its own name
// on entry and pops it on return.
using TCodeFunction = void (*)(CInstance* self, CInstance* other, ScriptValue& result, int argc,
                               ScriptValue** args);

// One entry of the compiled-function table of the game link record, indexed by code index.
struct CompiledFunctionEntry {
    const char* name; // "tsl_Script_...", "tsl_Object_..." or "tsl_Room_..."
    TCodeFunction function;
};

class CCode {
public:
    static constexpr int32_t kKindNothing = 0;
    static constexpr int32_t kKindCode = 1;
    static constexpr int32_t kKindCodeFlagged = 2; // made with flag 1
    static constexpr int32_t kKindConstant = 3;

    // With native game code the native entry is entry `index` of the compiled-function table (none
    // for an index outside it). A record with index >= 0 joins the global list.
    CCode(int index, int flag);
    virtual ~CCode();
    CCode(const CCode&) = delete;
    CCode& operator=(const CCode&) = delete;

    CCode* next = nullptr; // the global list
    int32_t kind;
    int32_t reserved = 1;
    const char* debugName = ""; // empty for native code
    uint8_t workArea[44] = {};
    ScriptValue constant = MakeReal(0); // what a kind-3 record yields
    VMCodeBuffer* codeBuffer = nullptr;
    VMCodeBuffer* lineBuffer = nullptr;
    char* displayName = nullptr; // copy of the debug name
    const char* codeName = "";
    int32_t index;
    const CompiledFunctionEntry* native = nullptr;
    int32_t unlisted = 0; // non-zero: the destructor leaves the global list alone
    uint32_t entryWord = 0;
    uint16_t localsCount = 0;
    uint16_t argumentCount = 0;
    uint32_t argumentFlags = 0;

private:
    void TakeBytecode();
};

// The global list of records made with an index of 0 or more, newest first.
CCode* CCode_ListHead();
int CCode_ListCount();

// The code table: records by table position. Create appends a record (or null when the game has
// neither native code nor bytecode, or index is -1) and returns its position; the table owns it.
int CCode_Create(int index, int flag);
CCode* CCode_Get(int position);
int CCode_TableCount();
// Deletes every record of the table and frees it.
void CCode_FreeTable();

// Runs the record (nothing when code execution is off, "-oldexec"): clears the raised-error flag;
// a native entry runs with the arguments as the script-call arguments; bytecode goes to the
// interpreter; a constant is copied into result. True in every case.
bool CodeExecute(CInstance* self, CInstance* other, CCode* code, ScriptValue* result, int argc = 0,
                 ScriptValue** args = nullptr);
bool CodeExecuteChecked(CInstance* self, CInstance* other, CCode* code, ScriptValue* result, int argc = 0,
                        ScriptValue** args = nullptr);
bool CodeExecuteOrReport(CInstance* self, CInstance* other, CCode* code, ScriptValue* result, int argc = 0,
                         ScriptValue** args = nullptr);

// The interpreter's side of the code records (VM_Execute.cpp, VM_DebugInfo.cpp, VM_Prepare.cpp).
VMCodeBuffer* VM_MakeCodeBuffer(uint8_t* bytes, uint32_t length, uint32_t start);
VMCodeBuffer* VM_MakeLineBuffer(int codeIndex);
void VMBuffer_Free(VMCodeBuffer* buffer);
bool VM_ExecuteCode(CInstance* self, CInstance* other, CCode* code, ScriptValue* result, int argc,
                    ScriptValue** args);

// How a bytecode record reaches the interpreter (tests may put stand-ins in its place).
struct CodeServices {
    // Makes the interpreter's buffer over a code entry's bytecode, which stays in the game data; runs
    // start at `start`.
    VMCodeBuffer* (*makeCodeBuffer)(uint8_t* bytes, uint32_t length, uint32_t start) = VM_MakeCodeBuffer;
    // The line information of a code index from the debug symbols; null without any.
    VMCodeBuffer* (*makeLineBuffer)(int codeIndex) = VM_MakeLineBuffer;
    bool (*vmExecute)(CInstance* self, CInstance* other, CCode* code, ScriptValue* result, int argc,
                      ScriptValue** args) = VM_ExecuteCode;
    void (*freeCodeBuffer)(VMCodeBuffer* buffer) = VMBuffer_Free;
};
CodeServices& Code_Services();

// The arguments of the innermost running script call (argument0... and argument_count read them):
// compiled calls pass an array of pointers, the interpreter a run of values on its stack.
struct ScriptArguments {
    ScriptValue** pointers = nullptr;
    ScriptValue* values = nullptr;
    int count = 0;
};
// Inline: every script call, compiled or interpreted, saves, sets and restores them.
inline ScriptArguments& Script_CurrentArguments() {
    static constinit ScriptArguments arguments;
    return arguments;
}
inline ScriptValue** VMArgs() {
    return Script_CurrentArguments().pointers;
}
inline int VMArgCount() {
    return Script_CurrentArguments().count;
}
// The current argument n; null past the arguments given.
inline ScriptValue* VMArgument(int n) {
    const ScriptArguments& arguments = Script_CurrentArguments();
    if (n < 0 || n >= arguments.count) return nullptr;
    return arguments.values ? &arguments.values[n] : arguments.pointers ? arguments.pointers[n] : nullptr;
}
// Saves the arguments of the enclosing call, makes these the current ones, restores on exit.
class ScriptArgsScope {
public:
    ScriptArgsScope(int argc, ScriptValue** args) : saved_(ReadApart(Script_CurrentArguments())) {
        Script_CurrentArguments() = {args, nullptr, argc};
    }
    ~ScriptArgsScope() { Script_CurrentArguments() = ReadApart(saved_); }
    ScriptArgsScope(const ScriptArgsScope&) = delete;
    ScriptArgsScope& operator=(const ScriptArgsScope&) = delete;

private:
    // Read apart, as they were just written: one wider read of both pointers would wait for those
    // writes (the saving reads what the last call wrote, the restoring what the saving wrote).
    static ScriptArguments ReadApart(const ScriptArguments& from) {
        ScriptValue** pointers = from.pointers;
        ScriptValue* values = from.values;
        asm("" : "+r"(pointers), "+r"(values));
        return {pointers, values, from.count};
    }
    ScriptArguments saved_;
};
// Calls a compiled function as a script call: the arguments are current for its duration. A null
// result is given a scratch value that is released afterwards. Inline: every native record runs
// through here.
inline void Script_CallNative(TCodeFunction function, CInstance* self, CInstance* other, ScriptValue* result,
                              int argc, ScriptValue** args) {
    const ScriptArgsScope arguments(argc, args);
    if (result) {
        function(self, other, *result, argc, args);
        return;
    }
    ScopedValue scratch;
    function(self, other, scratch.Get(), argc, args);
}

// A record that runs a native entry (the entry's function may still be null).
inline bool Code_IsNative(const CCode& code) {
    return code.native && (code.kind == CCode::kKindCode || code.kind == CCode::kKindCodeFlagged);
}
// Calls the native record's function as a script call, with the profiler's node for the record
// around it; inline so that event dispatch runs it in place.
[[gnu::always_inline]] inline void Code_RunNative(const CCode& code, CInstance* self, CInstance* other,
                                                  ScriptValue* result, int argc, ScriptValue** args) {
    const ProfilerScope profiled(kProfileCode, code.index);
    if (const TCodeFunction function = code.native->function)
        Script_CallNative(function, self, other, result, argc, args);
}
// CodeExecute's own steps for every record that is not native or not to run in place.
bool CodeExecuteOther(CInstance* self, CInstance* other, CCode* code, ScriptValue* result, int argc,
                      ScriptValue** args);
// CodeExecute with a native record run in place (inline: every event runs through here); the one
// opening of every run of a record.
[[gnu::always_inline]] inline bool CodeExecuteInPlace(CInstance* self, CInstance* other, CCode* code,
                                                      ScriptValue* result, int argc = 0,
                                                      ScriptValue** args = nullptr) {
    if (!code || !Code_IsNative(*code) || !Code_Settings().execution)
        return CodeExecuteOther(self, other, code, result, argc, args);
    Error_ClearRaised();
    Code_RunNative(*code, self, other, result, argc, args);
    return true;
}
