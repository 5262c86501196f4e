// The bytecode interpreter's machine: the code buffer with its prepared instructions, the
// execution context of one run, the call frame, the handler table, the two dispatch loops and the
// process-wide state they share (the current context, the current arguments, the pending
// exception). Main thread only.
//
// A run owns a stack block that grows downward from its end. Its bottom holds the run's own
// arguments and below them a zeroed bottom frame; every script call writes a frame just below its
// callee's arguments. Values on the stack own their references.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"
#include "Files/Code/VM_Types.h"

class CCode;
class CInstance;
class TNObjectBase;
struct VMExecContext;
struct VMFusedSite;
struct VMScriptCallSite;

// Every handler takes (instruction word, stack pointer, the operand's bytes, context) and returns
// the new stack pointer.
using VMHandler = uint8_t* (*)(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx);

// One instruction of a prepared buffer. The array ends with an entry at the code's end whose
// handler is null.
struct VMInstruction {
    VMHandler handler;
    const uint8_t* operand;
    uint32_t word;
    uint32_t offset;   // of the word, in bytes
    uint8_t topType;   // the type of the top slot before the instruction (kVMSlotNone: none)
    uint8_t sharedTop; // every path agrees on the top (only the end entry can differ)
    // The fast loop's own (VM_FastLoop.h): how it runs the instruction in place (0: through the
    // handler), the instructions a fused run covers, and a branch's target.
    uint8_t form;
    uint8_t length;
    int32_t stackState; // the verified stack before the instruction (a VMStackNode), -1 unreached
    union {
        int32_t target;    // a branch's, or a fused run's branch's
        int32_t storeCell; // a fused run's store to a local: the cell's byte offset in the slots
    };
    int32_t localCell; // the fast loop's, for an instruction on a local: the cell's byte offset in the slots
};

// The verified stack layouts of a buffer as a tree: a node is the top slot of a layout and its
// parent the layout below it; node 0 is the empty stack. A slot begins `depth` bytes below the
// frame. What a throw unwinds is released by these layouts.
struct VMStackNode {
    uint8_t type; // a value type or kVMSlotWith
    int32_t depth;
    int32_t parent;
};
inline constexpr uint8_t kVMSlotWith = 14; // a with-block's iteration record
inline constexpr uint8_t kVMSlotNone = 0xFF;
inline constexpr uint8_t kVMResultOpen = 0xFE; // a run whose end has not decided its result

// Offset-to-line entries of a code record's debug information.
struct VMLineEntry {
    int32_t offset;   // code byte offset
    int32_t position; // character position in the debug text
};

// The bytes of one code block and, once prepared, its instructions and the map from word offset
// to instruction index. A record's line buffer is a buffer of the same kind holding only the line
// information.
struct VMCodeBuffer {
    uint8_t* code = nullptr;
    uint32_t size = 0;
    uint32_t start = 0;    // where runs of the block begin
    bool ownsCode = false; // else the bytes lie in the game data (or the debugger's packet)
    // Preparation.
    bool prepared = false;
    bool valid = false;
    VMInstruction* instructions = nullptr; // count + 1
    int32_t* offsetMap = nullptr;          // size / 4 + 1 entries, -1 where no instruction starts
    int32_t count = 0;
    int32_t startIndex = -1;     // the instruction at `start`, as the offset map gives it
    int32_t maxDepth = 0;        // the most bytes the block's operands take above its frame
    VMFusedSite* fusedSites = nullptr; // the data of the fused runs (VM_Fused.h)
    int32_t fusedCount = 0;
    int32_t localSpan = 0; // the local slots that the fast loop's in-place forms reach (VM_FastLoop.h)
    RefString** strings = nullptr; // the texts its push.s instructions push, a reference each
    int32_t stringCount = 0;
    VMScriptCallSite* callSites = nullptr; // what its direct script calls found (VM_CallSite.h)
    VMStackNode* stackNodes = nullptr;
    const char* fault = nullptr; // why preparation refused the block
    int32_t faultOffset = -1;
    // A debugger block's own string table (".ds" operands).
    const char* const* debugStrings = nullptr;
    int32_t debugStringCount = 0;
    // Line information.
    const VMLineEntry* lines = nullptr;
    int32_t lineCount = 0;
    const char* debugText = nullptr;
};

// The record a call writes below its callee's arguments. Pointer fields are full width; the frame
// is stored in stack memory byte for byte. Its distances are from the frame itself: they stay when
// the stack moves, and the return needs nothing but the frame to follow them. The callee's
// arguments begin just above its frame, and so the caller's just above the caller's frame (the
// bottom frame's are the run's own).
struct VMCallFrame {
    int32_t returnIndex;    // the caller's instruction to go on at (its offset is the return pc)
    int32_t argCount;       // the caller's argument count
    int32_t callerDistance; // from this frame up to the caller's frame, -1 in the bottom frame
    int32_t calleeSpan;     // bytes from the frame up past its callee's arguments (and the bytes
                            // they were moved down by to align them)
    CInstance* self;
    CInstance* other;
    VMCodeBuffer* buffer; // null in the bottom frame
    const CCode* record;  // the caller's code record (VMExecContext::record)
    void* tryRecord; // attached by the script-object runtime's try hook; freed with the frame
    TNObjectBase* locals;
    int32_t localsKept;
};
static_assert(sizeof(VMCallFrame) % 8 == 0, "frames keep the stack's alignment");
inline constexpr int32_t kVMFrameSize = sizeof(VMCallFrame);

struct VMExecContext {
    VMExecContext* inner = nullptr; // a run started from this one while it runs
    VMExecContext* outer = nullptr; // the run that was current when this one started
    uint8_t* stack = nullptr;
    int32_t localsKept = 0;
    TNObjectBase* locals = nullptr;
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    ScriptValue* args = nullptr; // the run's own arguments, as copied at entry
    int32_t argCount = 0;
    const uint8_t* code = nullptr;
    uint8_t* frame = nullptr;
    VMCodeBuffer* buffer = nullptr;
    // The running code's record, whose name and line buffer are the running code's; null while
    // the run's own code runs, named by the two fields below (VM_CodeName, VM_LineBuffer).
    const CCode* record = nullptr;
    const char* runName = "";
    const VMCodeBuffer* runLineBuffer = nullptr; // the line table and the debug text
    int32_t stackSize = 0;
    int32_t next = 0; // index of the next instruction; its offset is the pc
    int32_t callDepth = 0;
    int32_t codeSize = 0;
    int32_t current = 0; // index of the instruction being executed
    const VMInstruction* instructions = nullptr;
    const int32_t* offsetMap = nullptr;
    int32_t count = 0;
    // How the run ended, for its result: the type of the value left on top (kVMSlotNone: none).
    uint8_t resultType = kVMResultOpen;
    bool stopped = false; // a runtime error ended it
};

// The record a with-block keeps on the stack while it runs (pushenv to popenv): the saved self and
// other and the instances still to visit.
struct VMWithRecord {
    int64_t mode;       // 0 the last target runs, 1 `second` runs next, -1 the block is walked
    CInstance* second;  // the second of two targets
    CInstance** block;  // a block of targets: null, then the targets still to run
    CInstance** cursor; // just past the next target in the block
    CInstance* other;
    CInstance* self;
};
inline constexpr int32_t kVMWithRecordSize = sizeof(VMWithRecord);

// The pc: the offset of the next instruction (the code size at the end).
inline int32_t VM_Pc(const VMExecContext* ctx) {
    return static_cast<int32_t>(ctx->instructions[ctx->next].offset);
}
inline int32_t VM_CurrentOffset(const VMExecContext* ctx) {
    return static_cast<int32_t>(ctx->instructions[ctx->current].offset);
}
// Moves the pc to an instruction start (or the end); the offset was checked by the preparation.
inline void VM_Jump(VMExecContext* ctx, int32_t offset) {
    ctx->next = ctx->offsetMap[offset >> 2];
}
// Ends the run: nothing more is executed at any depth.
void VM_Stop(VMExecContext* ctx);

VMExecContext*& VMCurrentContext();

// The current arguments (the innermost running call's) live in the code records' module:
// Script_SetValueArguments / Script_CurrentArguments (Code_Record.h).

// The handler table, by handler index.
extern const VMHandler VMHandlerTable[32];

// Runs a context to its end through the prepared instructions; used when no debugger is attached.
void VMLoopFast(VMExecContext* ctx, ScriptValue* out);
// The same with the debugger's hooks: words are decoded as they are read, breakpoints, stepping
// and polling apply. freeLocals: the locals are freed at the end when they are kept.
void VMLoop(VMExecContext* ctx, ScriptValue* out, bool freeLocals);
// Pops the current frame and its callee's arguments; returns the stack pointer above them.
uint8_t* VM_ReturnFromCall(uint8_t* sp, VMExecContext* ctx);
// Makes sure `room` bytes are free below the stack pointer, moving the stack into a larger block
// when they are not; every pointer into the stack that the context holds moves with it. Returns
// the moved stack pointer; `moved` receives the distance.
uint8_t* VM_GrowStack(uint8_t* sp, VMExecContext* ctx, int32_t room, intptr_t* moved = nullptr);

// The pending exception of the script-object runtime's throw: while it is pending, every context
// inside the target unwinds to its end, and the target unwinds to the handler's frame and goes on at
// the handler's code with the value on top of the stack.
struct VMPendingException {
    bool pending = false;
    VMExecContext* target = nullptr;
    uint8_t* frame = nullptr;            // the frame whose try record holds the handler
    int32_t offset = 0;                  // the handler's code
    ScriptValue value = MakeUndefined(); // owned until it is placed on the handler's stack
};
VMPendingException& VM_PendingException();

// Process-wide switches.
struct VMSettings {
    bool debuggerAttached = false; // selects VMLoop
    bool badRefsIgnore = false;    // "VMBadRefsIgnore" / "VMBadRefsCrash" of debug_event
    bool trace = false;              // "VMTraceOn" / "VMTraceOff"
    bool threadedCollection = false; // "MultithreadGCOn" / "MultithreadGCOff"
};
VMSettings& VM_Settings();

// Reads a stack slot of the type as a value: reals, integers and bools become reals (bools keep
// their kind), a variable slot is taken as it is, a string slot becomes a string value (the
// reference moves); type 9 gives undefined, any other type an unset value. Returns the stack
// pointer after the slot.
uint8_t* Stack_PopOtherValue(uint8_t* sp, int type, ScriptValue& out); // any type but a variable
inline uint8_t* Stack_PopValue(uint8_t* sp, int type, ScriptValue& out) {
    if (type != kVMVariable) return Stack_PopOtherValue(sp, type, out);
    out = VM_Load<ScriptValue>(sp);
    return sp + 16;
}
// Writes a 16-byte value slot below sp (the value's references move onto the stack).
inline uint8_t* Stack_PushValue(uint8_t* sp, const ScriptValue& value) {
    sp -= 16;
    VM_Store(sp, value);
    return sp;
}

// A new locals object for a code record: a slot array of its locals count (at least one slot; a
// store past it grows it).
TNObjectBase* VM_NewLocals(const CCode* code);

// The code record's interpreter entry (Part of the code records' services).
bool VMExecute(CCode* code, CInstance* self, CInstance* other, ScriptValue* result, TNObjectBase* locals,
               int argc, ScriptValue** args, const ScriptValue* localsValue);
// The same with the arguments as a run of values, copied as the pointed-to ones are (the
// script-object runtime's calls).
void VMExecuteValues(CCode* code, CInstance* self, CInstance* other, ScriptValue* result, TNObjectBase* locals,
                     int argc, const ScriptValue* args, const ScriptValue* localsValue);
// Runs a prepared buffer as a run of its own; the debugger's evaluations and the tests use it.
struct VMRunRequest {
    VMCodeBuffer* buffer = nullptr;
    const char* name = "";
    const VMCodeBuffer* lineBuffer = nullptr;
    int32_t localsCount = 0;
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    TNObjectBase* locals = nullptr; // kept; null makes a new one
    int argc = 0;
    ScriptValue* args = nullptr; // copied
    bool debugLoop = false;      // VMLoop even without a debugger
    int32_t stackBytes = 0;      // a stack block of its own of this size (grown as needed); 0: the pool's
};
void VM_Run(const VMRunRequest& request, ScriptValue* result);
