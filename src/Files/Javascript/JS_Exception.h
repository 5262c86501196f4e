// Exceptions: the try handlers of a call frame (a list, newest first, whose head is the frame's
// try record), the throw of a value to the innermost handler through the interpreter's contexts,
// the standard errors the runtime raises, the seven Error types and Error.prototype.toString. An
// exception no handler takes becomes the runtime error "Unable to find a handler for exception".
#pragma once

#include "Files/Code/Code_Object.h"
#include "Files/Javascript/JS_Runtime.h"

// One try statement's handler: the catch and finally code offsets, -1 where there is none.
struct TryHandler {
    TryHandler* next;
    int32_t catchOffset;
    int32_t finallyOffset;
};
// Gives back a frame's whole handler list (the interpreter calls it as the frame goes): the
// handlers are kept for later try statements until the runtime is emptied, which frees them.
void JS_FreeTryHandlers(void* records);
void JS_FreeSpareTryHandlers();

// The try builtins' work: a handler for the running frame (offsets that are no handler entry of
// the running code refuse it with a runtime error), and the removal of its newest one.
void JS_TryHook(int32_t catchOffset, int32_t finallyOffset);
void JS_TryUnhook();
// Makes the value the thrown value (in flight) and sends it to the innermost handler.
void JS_Throw(const ScriptValue& value);
// Finds the handler for the thrown value and has the interpreter resume there; with none anywhere
// the runtime error is raised and every running context ends.
void JS_DispatchException();
// "@@finish_catch@@" and "@@finish_finally@@" (the latter throws again while still in flight and
// then gives the thrown value).
void JS_FinishCatch();
void JS_FinishFinally(ScriptValue& result);

// Builds an error of the type with the message and throws it.
void JS_ThrowError(JSErrorType type, const char* message);
void JS_ThrowTypeError(const char* message);
void JS_ThrowSyntaxError(const char* message);
void JS_ThrowRangeError(const char* message);
void JS_ThrowReferenceError(const char* message);

// A new Error object of a type: "message" (argument 0 as text, or empty), "name", "callstack".
void JS_MakeError(const char* name, TNObjectBase* prototype, ScriptValue& result, int argc,
                  ScriptValue* args);
// The same for one of the seven types, with its name and prototype.
void JS_MakeTypedError(JSErrorType type, ScriptValue& result, int argc, ScriptValue* args);
// Error.prototype.toString (builtin signature): refuses what is not of class "Error".
void JS_ErrorToString(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
// The seven types, defined on the global object (the runtime's set-up step 8).
void JS_InitErrors();
