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

// A handler from the spare ones, else a new one.
TryHandler* NewHandler(const TryHandler& made) {
    JSRuntime& runtime = JS_Runtime();
    TryHandler* handler = runtime.spareTryHandlers;
    if (!handler) return MemNew<TryHandler>(made);
    runtime.spareTryHandlers = handler->next;
    *handler = made;
    return handler;
}

void DeleteHandler(TryHandler* handler) {
    MemDelete(handler);
}

// Kept while the runtime is set up; a frame that goes after it was emptied frees its handlers.
void KeepHandler(TryHandler* handler) {
    JSRuntime& runtime = JS_Runtime();
    if (!runtime.objectPrototype) return DeleteHandler(handler);
    handler->next = runtime.spareTryHandlers;
    runtime.spareTryHandlers = handler;
}

// Hands each handler of a list to `give`.
void EachHandler(TryHandler* handler, void (*give)(TryHandler*)) {
    while (handler) {
        TryHandler* next = handler->next;
        give(handler);
        handler = next;
    }
}
} // namespace

void JS_FreeTryHandlers(void* records) {
    EachHandler(static_cast<TryHandler*>(records), KeepHandler);
}

void JS_FreeSpareTryHandlers() {
    JSRuntime& runtime = JS_Runtime();
    EachHandler(runtime.spareTryHandlers, DeleteHandler);
    runtime.spareTryHandlers = nullptr;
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
    VM_SetFrameTryRecords(NewHandler(TryHandler{head, catchOffset, finallyOffset}));
}

void JS_TryUnhook() {
    auto* head = static_cast<TryHandler*>(VM_FrameTryRecords());
    if (!head) return;
    VM_SetFrameTryRecords(head->next);
    KeepHandler(head);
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
