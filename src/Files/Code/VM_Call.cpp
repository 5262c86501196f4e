// The call instruction: builtins, scripts (by id and through script_execute), extension functions
// and function values; the frame a script call writes; and the extension call of compiled code.
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Object.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Code/VM_Buffer.h"
#include "Files/Code/VM_Call.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_Frame.h"
#include "Files/Code/VM_Handlers.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Code/VM_ScriptObjects.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Option/Option_Runner.h"
#include "Files/Script/Script_Main.h"
#include "Files/Script/Script_Table.h"
#include "Files/Variable/Variable_Names.h"

namespace {
constexpr int32_t kScriptBase = kVMScriptBase;
constexpr int32_t kScriptExecute = 499999;
constexpr uint32_t kLocalsValueFlags = 5;
constexpr uint32_t kNeedsArguments = 1;
constexpr uint32_t kDropsLocals = 2;
constexpr uint32_t kNoLocals = kVMCodeNoLocals;
constexpr int kCopiedOnStack = 16;

// Copies `count` stack slots to aligned values; up to four with no library call (the common calls).
void CopyArguments(ScriptValue* values, const uint8_t* sp, int count) {
    switch (count) {
    case 4:
        values[3] = VM_Load<ScriptValue>(sp + 48);
        [[fallthrough]];
    case 3:
        values[2] = VM_Load<ScriptValue>(sp + 32);
        [[fallthrough]];
    case 2:
        values[1] = VM_Load<ScriptValue>(sp + 16);
        [[fallthrough]];
    case 1:
        values[0] = VM_Load<ScriptValue>(sp);
        [[fallthrough]];
    case 0:
        return;
    default:
        if (count > 0) std::memcpy(static_cast<void*>(values), sp, 16 * static_cast<size_t>(count));
    }
}

// The call's arguments as an aligned array of bit-for-bit copies (stack slots are not aligned);
// past kCopiedOnStack they go to the heap.
class ArgumentCopies {
public:
    ArgumentCopies(const uint8_t* sp, int count)
        : count_(count),
          heap_(count > kCopiedOnStack ? std::make_unique<ScriptValue[]>(static_cast<size_t>(count))
                                       : nullptr),
          values_(heap_ ? heap_.get() : local_) {
        CopyArguments(values_, sp, count);
    }
    ScriptValue* Get() { return values_; }
    // Releases the originals (the copies hold the same references).
    void Release() {
        for (int i = 0; i < count_; ++i)
            FreeValue(values_[i]);
    }

private:
    int count_;
    ScriptValue local_[kCopiedOnStack];
    std::unique_ptr<ScriptValue[]> heap_;
    ScriptValue* values_;
};

// The result takes the deepest argument's slot (with no arguments it is pushed).
uint8_t* PlaceResult(uint8_t* sp, int count, const ScriptValue& result) {
    return Stack_PushValue(sp + 16 * static_cast<intptr_t>(count), result);
}

void ProfilerPush(int type, int id) {
    if (VM_ProfilerOn()) Profiler().Push(type, id);
}
void ProfilerPop() {
    if (VM_ProfilerOn()) Profiler().Pop();
}

uint8_t* CallBuiltin(int32_t id, int count, uint8_t* sp, VMExecContext* ctx) {
    const BuiltinFunction* entry = Function_Get(id);
    ArgumentCopies args(sp, count);
    ScriptValue result = MakeUndefined();
    ProfilerPush(0, id);
    {
        const CurrentBuiltinScope current(entry->name);
        const ScriptCallScope frame(entry->name);
        entry->function(result, ctx->self, ctx->other, count, args.Get());
    }
    VMCurrentContext() = ctx;
    ProfilerPop();
    if (VM_PendingException().pending) {
        FreeValue(result);
        return sp;
    }
    args.Release();
    return PlaceResult(sp, count, result);
}

uint8_t* CallExtension(int32_t id, int count, uint8_t* sp, VMExecContext* ctx) {
    ArgumentCopies args(sp, count);
    ScriptValue result = MakeReal(0);
    Extension_CallFunction(id - kExtensionFunctionBase, count, args.Get(), result);
    VMCurrentContext() = ctx;
    args.Release();
    return PlaceResult(sp, count, result);
}

// script_execute: the first argument names the script, the rest are its arguments.
uint8_t* CallScriptExecute(int count, uint8_t* sp, VMExecContext* ctx) {
    int32_t index = -1;
    if (count > 0) {
        ArgumentCopies first(sp, 1);
        const CurrentBuiltinScope current("script_execute");
        index = GetArgInt32(first.Get(), 0);
        first.Release();
        sp += 16;
        --count;
    }
    return VM_CallScript(Script_Get(index), count, sp, ctx, nullptr, nullptr);
}

// The supplied value becomes the locals' slot 0 while the collector runs.
void SetLocalsValue(TNObjectBase* locals, const ScriptValue* value) {
    if (!value || !locals || !GC_IsEnabled()) return;
    GC_PushRoot(locals);
    ScriptValue& slot = *locals->GetSlot(0);
    FreeValue(slot);
    slot = *value;
    slot.kind = VALUE_OBJECT;
    slot.flags = kLocalsValueFlags;
    GC_PopRoot();
}

// CallThis past its two common answers: the value as the script-object runtime converts it to an
// object, or the error.
TNObjectBase* ConvertedThis(const ScriptValue& thisValue, ScriptValue& converted, bool acceptPointer,
                            VMExecContext* ctx, bool& refused) {
    TNObjectBase* self =
        VM_ToObject(converted, thisValue) == 0 && converted.Kind() == VALUE_OBJECT ? converted.obj : nullptr;
    if (!self && !(acceptPointer && thisValue.Kind() == VALUE_PTR)) {
        VM_RaiseError(ctx, "could not convert rvalue of kind=%d to object",
                      static_cast<int>(thisValue.Kind()));
        refused = true;
    }
    return self;
}

// The this-object of a call of a function value: a bound function's own, else the value below the
// function on the stack. A value that converts to no object raises the error (refused); a pointer
// value gives no this-object, which only a native function accepts.
[[gnu::always_inline]] inline TNObjectBase* CallThis(const CScriptRef* function, const ScriptValue& thisValue,
                                                     ScriptValue& converted, bool acceptPointer,
                                                     VMExecContext* ctx, bool& refused) {
    refused = false;
    if (function->boundThis.Kind() == VALUE_OBJECT && function->boundThis.obj) return function->boundThis.obj;
    if (thisValue.Kind() == VALUE_OBJECT && thisValue.obj) return thisValue.obj;
    return ConvertedThis(thisValue, converted, acceptPointer, ctx, refused);
}

// Releases n stack slots of values from sp.
void DropValues(uint8_t* sp, int count) {
    for (int i = 0; i < count; ++i) {
        ScriptValue dropped = VM_Load<ScriptValue>(sp + 16 * i);
        FreeValue(dropped);
    }
}

// Hands a primitive this-value to a native that reads it itself, for the length of its call; the
// outer call's value comes back afterwards.
class PrimitiveThisScope {
public:
    explicit PrimitiveThisScope(const ScriptValue& value) : saved_(VM_PrimitiveThis()) {
        CopyValue(VM_PrimitiveThis(), value);
    }
    ~PrimitiveThisScope() {
        FreeValue(VM_PrimitiveThis());
        VM_PrimitiveThis() = saved_;
    }
    PrimitiveThisScope(const PrimitiveThisScope&) = delete;
    PrimitiveThisScope& operator=(const PrimitiveThisScope&) = delete;

private:
    ScriptValue saved_;
};

bool TakesPrimitiveThis(const CScriptRef* function, const ScriptValue& thisValue) {
    return function->primitiveThis && function->boundThis.Kind() != VALUE_OBJECT && VM_IsWrappedPrimitive(thisValue);
}

uint8_t* CallNativeFunction(CScriptRef* function, int count, uint8_t* sp, VMExecContext* ctx) {
    const ScriptValue thisValue = VM_Load<ScriptValue>(sp + 16);
    ScopedValue converted;
    bool refused = false;
    const bool primitive = TakesPrimitiveThis(function, thisValue);
    TNObjectBase* self = primitive ? nullptr : CallThis(function, thisValue, *converted, true, ctx, refused);
    if (refused) return sp;
    std::optional<PrimitiveThisScope> primitiveThis;
    if (primitive) primitiveThis.emplace(thisValue);
    ArgumentCopies args(sp + 32, count);
    ScriptValue result = MakeUndefined();
    // No root of its own: a null root marks nothing, and the natives leave the root stack as they found it.
    function->nativeFunction(result, Instance_ForNative(function, self),
                             Instance_ForNative(function, Instance_SelfObject(ctx->other)), count, args.Get());
    VMCurrentContext() = ctx;
    if (VM_PendingException().pending) {
        FreeValue(result);
        return sp;
    }
    args.Release();
    DropValues(sp, 2); // the function and the this-value
    return PlaceResult(sp, count + 2, result);
}

// A function object's "length" property, made when the object has the name's slot but no cell
// (as FindProperty does), with the slot looked up once by name and kept.
ScriptValue* LengthProperty(CScriptRef* function) {
    static uint32_t generation = 0;
    static int32_t slot = -1;
    if (slot < 0 || generation != Variable_NameGeneration()) {
        generation = Variable_NameGeneration();
        slot = Variable_FindSlot(function, "length");
    }
    return slot < 0 ? nullptr : function->GetSlot(slot);
}

// A function object with script code: its locals (within its closure, with the function's prototype),
// the missing arguments its "length" asks for, its arguments object, then the frame.
uint8_t* CallScriptFunction(CScriptRef* function, int count, uint8_t* sp, VMExecContext* ctx) {
    CCode* code = function->code;
    const ScriptValue thisValue = VM_Load<ScriptValue>(sp + 16);
    ScopedValue converted;
    bool refused = false;
    TNObjectBase* self = CallThis(function, thisValue, *converted, false, ctx, refused);
    if (refused) return sp;
    // The function value and the this-value go; the arguments stay for the frame.
    DropValues(sp, 2);
    sp += 32;
    int32_t wanted = 0;
    if (ScriptValue* length = LengthProperty(function)) {
        double number = 0;
        if (VM_ToNumber(number, *length) == 0 && number > count && number < 65536)
            wanted = static_cast<int32_t>(number);
    }
    if (wanted > count) { // missing arguments read as undefined
        const int missing = wanted - count;
        sp = VM_GrowStack(sp, ctx, 16 * missing + kVMFrameSize);
        std::memmove(sp - 16 * missing, sp, 16 * static_cast<size_t>(count));
        sp -= 16 * missing;
        for (int i = count; i < wanted; ++i)
            VM_Store(sp + 16 * i, MakeUndefined());
        count = wanted;
    }
    TNObjectBase* locals = nullptr;
    if (!(code->argumentFlags & kNoLocals)) {
        locals = VM_NewLocals(code);
        if (function->scope.Kind() == VALUE_OBJECT) locals->outerScope = function->scope.obj;
        const ScriptValue* prototype = function->slots || function->map ? function->GetSlot(0) : nullptr;
        if (prototype && prototype->Kind() == VALUE_OBJECT) locals->prototype = prototype->obj;
    }
    ScopedValue arguments;
    if ((code->argumentFlags & kNeedsArguments) && VM_ScriptObjectServices().createArguments)
        VM_ScriptObjectServices().createArguments(*arguments, function, count,
                                                  reinterpret_cast<ScriptValue*>(sp), 0);
    sp = VM_CallCode(code, count, sp, ctx, locals, arguments->Kind() == VALUE_OBJECT ? &*arguments : nullptr);
    // Locals made here go when the call returns unless a function made during the call holds them
    // (its capture raises the kept count), as in the runtime's own calls: nothing else can reach
    // them. A call with an arguments object keeps them for the collector unless its code drops them.
    const bool drops = (code->argumentFlags & kDropsLocals) || !(code->argumentFlags & kNeedsArguments);
    if (locals && drops) ctx->localsKept = 0;
    ctx->self = Instance_AsSelf(self);
    return sp;
}

// A call of a bound function becomes its target's: the bound this replaces the this-value and the
// bound arguments go ahead of the call's own (the function and this-value move down to make room).
uint8_t* Unbind(CScriptRef*& callee, int& count, uint8_t* sp, VMExecContext* ctx) {
    const ScriptValue* bound = nullptr;
    int extra = 0;
    while (CScriptRef* target = VM_ScriptObjectServices().boundTarget(callee, bound, extra)) {
        if (extra > 0) {
            sp = VM_GrowStack(sp, ctx, 16 * extra + kVMFrameSize);
            std::memmove(sp - 16 * extra, sp, 32);
            sp -= 16 * extra;
            for (int i = 0; i < extra; ++i) {
                ScriptValue copy;
                CopyValue(copy, bound[i]);
                VM_Store(sp + 32 + 16 * i, copy);
            }
            count += extra;
        }
        VM_Store(sp, MakeObjectValue(target));
        if (TNObjectBase* self = callee->boundThis.obj) {
            DropValues(sp + 16, 1);
            VM_Store(sp + 16, MakeObjectValue(self));
        }
        callee = target;
    }
    return sp;
}

uint8_t* CallValue(uint32_t word, uint8_t* sp, VMExecContext* ctx) {
    int count = VM_Immediate(word);
    ScriptValue function = VM_Load<ScriptValue>(sp);
    if (function.Kind() == VALUE_OBJECT && function.obj &&
        function.obj->objectKind == TNObjectBase::kKindCallable) {
        auto* callee = static_cast<CScriptRef*>(function.obj);
        if (callee->boundThis.Kind() == VALUE_OBJECT && VM_ScriptObjectServices().boundTarget) [[unlikely]]
            sp = Unbind(callee, count, sp, ctx);
        if (callee->code && callee->code->codeBuffer) return CallScriptFunction(callee, count, sp, ctx);
        if (callee->nativeFunction) return CallNativeFunction(callee, count, sp, ctx);
        VM_ThrowTypeError("Invalid callv target #1");
    } else if (function.Kind() == VALUE_UNSET) {
        VM_ThrowReferenceError("Invalid callv target");
    } else if (!VM_Settings().badRefsIgnore) {
        VM_ThrowTypeError("Invalid callv target #2");
    } else {
        // Ignored: the call gives undefined in place of its value, this-value and arguments.
        DropValues(sp, count + 2);
        return PlaceResult(sp, count + 2, MakeUndefined());
    }
    return sp;
}

// The bodies of VM_CallCode and VM_CallScript, inline: the direct script call runs them without
// two calls of its own on every script call.
[[gnu::always_inline]] inline uint8_t* CallCode(CCode* code, int count, uint8_t* sp, VMExecContext* ctx,
                                                TNObjectBase* locals, const ScriptValue* localsValue) {
    VMCodeBuffer* buffer = code->codeBuffer;
    if (!(buffer->prepared ? buffer->valid : VMBuffer_Prepare(buffer))) [[unlikely]] {
        VM_RaiseError(ctx, "Bad bytecode in %s at offset %d: %s", code->codeName, buffer->faultOffset,
                      buffer->fault);
        return sp;
    }
    // The callee's arguments start 8-byte aligned: builtins and variables read them in place.
    int32_t pad = 0;
    if (reinterpret_cast<uintptr_t>(sp) & 7) {
        pad = 4;
        std::memmove(sp - pad, sp, 16 * static_cast<size_t>(count));
        sp -= pad;
    }
    const int32_t room = VM_CallRoom(buffer);
    if (sp - ctx->stack < room) [[unlikely]]
        sp = VM_GrowStack(sp, ctx, room);
    if (code->argumentFlags & kNoLocals) return VM_EnterCode(code, buffer, count, sp, pad, ctx, nullptr, 1);
    if (!locals) return VM_EnterCode(code, buffer, count, sp, pad, ctx, VM_NewLocals(code), 0);
    uint8_t* at = VM_EnterCode(code, buffer, count, sp, pad, ctx, locals, 1);
    SetLocalsValue(locals, localsValue);
    return at;
}

[[gnu::always_inline]] inline uint8_t* CallScript(CScript* script, int count, uint8_t* sp, VMExecContext* ctx,
                                                  TNObjectBase* locals, const ScriptValue* localsValue) {
    if (!script) [[unlikely]] {
        VM_RaiseError(ctx, "call to non-existent script\n");
        return sp;
    }
    CCode* code = script->GetCode();
    if (!code || !code->codeBuffer) {
        DropValues(sp, count);
        return PlaceResult(sp, count, MakeReal(0));
    }
    if (Option_Runner().trace) [[unlikely]]
        ErrorConsole->Output("script call = %s\n", script->name ? script->name : "");
    return CallCode(code, count, sp, ctx, locals, localsValue);
}
} // namespace

uint8_t* VM_CallCode(CCode* code, int count, uint8_t* sp, VMExecContext* ctx, TNObjectBase* locals,
                     const ScriptValue* localsValue) {
    return CallCode(code, count, sp, ctx, locals, localsValue);
}

uint8_t* VM_CallScript(CScript* script, int count, uint8_t* sp, VMExecContext* ctx, TNObjectBase* locals,
                       const ScriptValue* localsValue) {
    return CallScript(script, count, sp, ctx, locals, localsValue);
}

uint8_t* DoCall(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    const int type = VM_Type1(word);
    if (type == kVMVariable) return CallValue(word, sp, ctx);
    if (type != kVMInt) {
        VM_RaiseError(ctx, "DoCall :: Execution Engine type error");
        return sp;
    }
    const int count = VM_Immediate(word);
    const int32_t id = VM_Load<int32_t>(operand);
    if (id < kScriptBase) return CallBuiltin(id, count, sp, ctx);
    if (id == kScriptExecute) return CallScriptExecute(count, sp, ctx);
    if (id < kExtensionFunctionBase)
        return VM_CallScript(Script_Lookup(id - kScriptBase), count, sp, ctx, nullptr, nullptr);
    return CallExtension(id, count, sp, ctx);
}

uint8_t* DoCallBuiltinDirect(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    return CallBuiltin(VM_Load<int32_t>(operand), VM_Immediate(word), sp, ctx);
}

uint8_t* DoCallScriptDirect(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    CScript* script = VM_SiteScript(VM_CallSiteOf(operand));
    return CallScript(script, VM_Immediate(word), sp, ctx, nullptr, nullptr);
}

void ExtensionFunction_Call(CInstance*, CInstance*, ScriptValue& result, int argc, int id,
                            ScriptValue** args) {
    std::vector<ScriptValue> copies(static_cast<size_t>(argc > 0 ? argc : 0));
    for (int i = 0; i < argc; ++i)
        copies[static_cast<size_t>(i)] = RetainValue(*args[i]);
    if (Extension_GetRoute(id - kExtensionFunctionBase) == 0)
        Extension_CallFunction(id - kExtensionFunctionBase, argc, copies.data(), result);
    for (ScriptValue& copy : copies)
        ClearValue(copy);
}
