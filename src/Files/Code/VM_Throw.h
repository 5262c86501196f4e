// What the script-object runtime's throw asks of the interpreter: the search for the innermost try
// handler through the running contexts and their call frames, the pending exception that takes the
// thrown value there, the try records of the running frame and the check of a handler's offset.
// While an exception is pending every context unwinds by itself as its instruction returns
// (VM_CatchThrow): what each frame's stack still holds is released by its verified layout.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"

struct VMExecContext;

struct VMHandlerTarget {
    VMExecContext* ctx = nullptr;
    uint8_t* frame = nullptr;
    int32_t offset = -1;
};

// From the running context outward, and in each from its current frame through its callers, the
// first frame whose try records give a handler: offsetOf reads a record list (the head) and answers
// the offset the handler's code begins at, or -1 for none. False when no frame has one.
bool VM_FindHandler(VMHandlerTarget& out, int32_t (*offsetOf)(const void* records));
// Makes the value (a copy) the pending exception for the target.
void VM_ThrowTo(const VMHandlerTarget& target, const ScriptValue& value);
// Ends every running context (an exception that no handler takes).
void VM_StopAll();

// The try-record list of the running context's current frame: null while no interpreter runs.
void* VM_FrameTryRecords();
// False while no interpreter runs.
bool VM_SetFrameTryRecords(void* records);
// True when the running code may resume at the offset with a thrown value: an instruction start
// whose verified stack holds exactly that one value. -1 (no handler) passes.
bool VM_IsHandlerOffset(int32_t offset);
