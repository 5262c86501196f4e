// debug_get_callstack: the script call stack as a one-row array, innermost call first, each entry
// "name:line" (the line counted from 1) or the name alone for a builtin, then a final real 0.
#include <string>

#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_MiscBuiltins.h"

MISC_BUILTIN(F_DebugGetCallstack) {
    int count = 0;
    for (const ScriptCallFrame* frame = CallStack_Top(); frame; frame = frame->outer)
        ++count;
    result = MakeKind(VALUE_ARRAY);
    result.arr = RefArray_New(&result);
    for (int32_t n = count; n >= 0; --n) // the row is made at its full length by the first store
        Array_SetElement(result, MakeReal(0), n);
    int32_t n = 0;
    for (const ScriptCallFrame* frame = CallStack_Top(); frame; frame = frame->outer, ++n) {
        std::string text = frame->name ? frame->name : "";
        if (frame->line >= 0) text += ":" + std::to_string(frame->line + 1);
        ScriptValue entry = MakeString(text.c_str());
        Array_SetElement(result, entry, n);
        FreeValue(entry);
    }
}
