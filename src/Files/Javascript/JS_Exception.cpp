// The throw and its handlers: the try records of the running frame, the thrown value, the search
// for the handler and the uncaught error.
#include "Files/Javascript/JS_Exception.h"

#include "Files/Code/Code_Error.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Code/VM_Throw.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Object.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr const char* kNoCallstack = "NO CALLSTACK";

// The newest handler of a frame gives its catch code, else its finally code.
int32_t HandlerOffset(const void* records) {
    const auto* handler = static_cast<const TryHandler*>(records);
    return handler->catchOffset != -1 ? handler->catchOffset : handler->finallyOffset;
}

// No handler anywhere: the runtime error with the thrown value's text and its "callstack" (an
// object's own text, else "NO CALLSTACK"); the running code ends.
void RaiseUncaught() {
    const ScriptValue thrown = JS_Runtime().thrown;
    ScopedValue text;
    if (JS_ToString(*text, thrown) != 0 || !Value_GetStringText(*text)) return;
    ScopedValue callstack;
    if (thrown.Kind() == VALUE_OBJECT && thrown.obj) JS_Get(thrown.obj, &*callstack, "callstack");
    const char* trace = Value_GetStringText(*callstack);
    RaiseError("Unable to find a handler for exception %s\n%s\n", Value_GetStringText(*text),
               trace ? trace : kNoCallstack);
    VM_StopAll();
}
} // namespace

void JS_FreeTryHandlers(void* records) {
    for (auto* handler = static_cast<TryHandler*>(records); handler;) {
        TryHandler* next = handler->next;
        MemDelete(handler);
        handler = next;
    }
}

void JS_TryHook(int32_t catchOffset, int32_t finallyOffset) {
    VMExecContext* ctx = VMCurrentContext();
    if (!ctx || !ctx->frame) return;
    if (!VM_IsHandlerOffset(catchOffset) || !VM_IsHandlerOffset(finallyOffset)) {
        RaiseErrorAbort(ctx, "Bad try handler in %s: offsets %d and %d are no handler entries", VM_CodeName(ctx),
                        catchOffset, finallyOffset);
        VM_Stop(ctx);
        return;
    }
    auto* head = static_cast<TryHandler*>(VM_FrameTryRecords());
    VM_SetFrameTryRecords(MemNew<TryHandler>(TryHandler{head, catchOffset, finallyOffset}));
}

void JS_TryUnhook() {
    auto* head = static_cast<TryHandler*>(VM_FrameTryRecords());
    if (!head) return;
    VM_SetFrameTryRecords(head->next);
    MemDelete(head);
}

void JS_Throw(const ScriptValue& value) {
    JSRuntime& runtime = JS_Runtime();
    AssignValue(runtime.thrown, value);
    runtime.inFlight = true;
    JS_DispatchException();
}

void JS_DispatchException() {
    VMHandlerTarget target;
    if (VM_FindHandler(target, HandlerOffset))
        VM_ThrowTo(target, JS_Runtime().thrown);
    else
        RaiseUncaught();
}

void JS_FinishCatch() {
    JS_Runtime().inFlight = false;
}

void JS_FinishFinally(ScriptValue& result) {
    if (!JS_Runtime().inFlight) return;
    JS_DispatchException();
    AssignValue(result, JS_Runtime().thrown);
}

void JS_ThrowError(JSErrorType type, const char* message) {
    ScopedValue text(MakeString(message));
    ScopedValue error;
    JS_MakeTypedError(type, *error, 1, &*text);
    JS_Throw(*error);
}

void JS_ThrowTypeError(const char* message) {
    JS_ThrowError(kJSTypeError, message);
}

void JS_ThrowSyntaxError(const char* message) {
    JS_ThrowError(kJSSyntaxError, message);
}

void JS_ThrowRangeError(const char* message) {
    JS_ThrowError(kJSRangeError, message);
}

void JS_ThrowReferenceError(const char* message) {
    JS_ThrowError(kJSReferenceError, message);
}
