// Calls from inside the interpreter into code records and scripts, and the extension call that
// compiled code makes.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"

class CCode;
class CInstance;
class CScript;
class TNObjectBase;
struct VMExecContext;

// Enters a code record: the `count` arguments at sp become the callee's, a frame is written below
// them and the context switches to the record's buffer. Locals: none when the code needs none
// (its flag 4), the supplied object (kept), else a new "Locals" object. Returns the new stack
// pointer (the frame's address); a block that fails its verification raises and runs nothing.
uint8_t* VM_CallCode(CCode* code, int count, uint8_t* sp, VMExecContext* ctx, TNObjectBase* locals,
                     const ScriptValue* localsValue);
// A script call: "call to non-existent script\n" without a script; a script without bytecode gives
// the real 0 (its arguments released).
uint8_t* VM_CallScript(CScript* script, int count, uint8_t* sp, VMExecContext* ctx, TNObjectBase* locals,
                       const ScriptValue* localsValue);

// Calls extension function id - 500,000 with copies of the arguments (released afterwards); the
// result stays as the caller left it for a function that no route serves.
void ExtensionFunction_Call(CInstance* self, CInstance* other, ScriptValue& result, int argc, int id,
                            ScriptValue** args);
