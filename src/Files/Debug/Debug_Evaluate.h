// Watches and breakpoint conditions: a code block that the debugger compiled, with the references
// it asks the runner to patch in, run by the interpreter. Every patch must lie inside the block on
// a word boundary before anything is written, and the block is verified before it runs.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"

class DebugRequest;

// Reads one watch from its name on (name, code, variable, function, string and constant
// references) and evaluates it into out. A watch that cannot be patched or run, or whose run raised
// an error, gives the string "Unable to evaluate". With no reply (the checking pass) it only reads;
// out is untouched then.
void Debug_EvaluateWatch(DebugRequest& in, bool run, ScriptValue& out);
// A breakpoint condition (the same layout); false when the evaluation failed.
bool Debug_EvaluateCondition(const uint8_t* block, int32_t length, double* out);
// Frees the instance that watches outside code run on (the link's shutdown).
void Debug_FreeSpareInstance();
