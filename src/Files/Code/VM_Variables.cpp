/*
 * Resolves a variable reference, already split into scope, id and index, to the storage it names,
 * then reads or writes it. VM_GetVariable and VM_SetVariable switch on the scope: instance and
 * global scopes go to the Variable_ functions, local and argument scopes to slots of the context's
 * locals objects, and property and element scopes to a prototype chain walk or the runtime's
 * hooks. The outcome travels back as a VMAccess value. An array access out of range leaves a
 * pending index error behind, which the caller turns into a raised error by calling
 * VM_RaiseIndexError after the failed access.
 */
#include "Files/Code/VM_Variables.h"

#include <cstdio>
#include <cstring>

#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Object.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Code/VM_ScriptObjects.h"
#include "Files/Object/Object_Main.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Main.h"
#include "Files/Variable/Variable_Names.h"

namespace {
constexpr int kArgumentsSlot = 0; // a locals object's arguments object
// The slot of the arguments object that holds the array of argument values; ArgumentSlot goes
// through kArgumentsSlot first and then this one.
constexpr int kArgumentValuesSlot = 1;

// An object value can hold a null pointer, so the pointer is tested before objectKind is read
// through it.
bool IsAccessor(const ScriptValue& value) {
    return value.Kind() == VALUE_OBJECT && value.obj && value.obj->objectKind == TNObjectBase::kKindAccessor;
}

// Declared ids start at 100,000, so id 100,003 is slot 3. A smaller id gives a negative slot (42
// gives -99,958), which the lookups below take to mean that there is no such slot.
int32_t SlotOf(int32_t id) {
    return id - static_cast<int32_t>(kVMDeclaredBase);
}

// The object behind a value: only object values are objects here (a pointer value is never taken
// as an address).
TNObjectBase* ObjectOf(const ScriptValue& value) {
    return value.Kind() == VALUE_OBJECT ? value.obj : nullptr;
}

// A set slot of the object or, along its prototype chain, of the first object that has one.
ScriptValue* FindInChain(TNObjectBase* object, int slot) {
    const int limit = Code_ObjectTable().capacity + 1; // a chain cannot be longer than the table
    // The step limit also ends the walk when prototypes form a loop.
    for (int steps = 0; object && steps < limit; ++steps, object = object->prototype) {
        // An object with a slot array is indexed directly, and a slot past its capacity counts as
        // absent there; an object without the array is asked through its slot map.
        ScriptValue* cell = object->slots ? (slot < object->slotCapacity ? &object->slots[slot] : nullptr)
                                          : object->FindMapSlot(slot);
        // An unset cell does not stop the walk, but a cell that holds undefined does, so an own
        // undefined hides an inherited value.
        if (cell && cell->Kind() != VALUE_UNSET) return cell;
    }
    return nullptr;
}

void ReadProperty(TNObjectBase* object, int slot, ScriptValue& out) {
    // A negative slot skips the walk and reads as undefined, the same as a property that no object
    // of the chain has.
    ScriptValue* cell = slot >= 0 ? FindInChain(object, slot) : nullptr;
    if (!cell) {
        out = MakeUndefined();
        return;
    }
    if (IsAccessor(*cell)) {
        // Undefined is stored first so that the read still has a result when no getter service is
        // installed. The getter receives the object the read began on, not the prototype where the
        // accessor was found.
        out = MakeUndefined();
        if (TNObject_Services().accessorGet) TNObject_Services().accessorGet(cell->obj, object, &out);
        return;
    }
    CopyValue(out, *cell);
}

// A script object (one with property hooks) keeps its attributes as a non-strict [[Put]] does: a
// read-only data property, own or inherited, or a new name on an object that is not extensible
// (a frozen one, say) leaves the object as it was.
bool RefusesWrite(const TNObjectBase* object, const ScriptValue* found) {
    // Without the hook the object is not a script object, and neither the cell's flags nor
    // extensibility are consulted.
    if (!object->defineOwnPropertyHook) return false;
    return found ? !(found->flags & kValueWritableBit) : !object->IsExtensible();
}

// Stores by slot in three steps whose order matters: a setter found anywhere on the chain takes
// the write, then the attributes may refuse it, and what is left goes to the object's own slot.
void WriteProperty(TNObjectBase* object, int slot, ScriptValue& value) {
    if (slot < 0) return; // an id below the declared variables names no property
    // An accessor, own or inherited, takes the write through its setter.
    ScriptValue* found = FindInChain(object, slot);
    if (found && IsAccessor(*found)) {
        if (TNObject_Services().accessorSet) TNObject_Services().accessorSet(found->obj, object, &value);
        return;
    }
    // The refusal comes before GetSlot is called for the object's own cell, so a refused write
    // leaves the object's slots untouched.
    if (RefusesWrite(object, found)) return;
    // Holds the object as a root until the function returns, so a collection during the slot
    // lookup or the store does not take it.
    const GCRootScope root(object);
    // The cell written belongs to the object itself even when the value was found on a prototype:
    // the inherited value is shadowed, not changed.
    Array_SetValueKeepingFlags(*object->GetSlot(slot), value, kNoIndex);
}

// The object of a -9 or -10 scope; null after the throw (or when bad references are ignored).
TNObjectBase* ScopeObject(const ScriptValue& value, int32_t id, int32_t index, const char* format,
                          ScriptValue& converted) {
    // An object value is used as it stands, and converted stays untouched.
    if (TNObjectBase* object = ObjectOf(value)) return object;
    // Null comes back here without a throw, so callers must look at the same setting to tell an
    // ignored reference from a raised error.
    if (VM_Settings().badRefsIgnore) return nullptr;
    char message[512];
    const char* name = Variable_GetName(nullptr, -1, id);
    std::snprintf(message, sizeof message, format, "<object>", name, id, index);
    // The kind of the value picks the error: unset gives a reference error, undefined a type
    // error, and other kinds are first given the chance to convert to an object.
    if (value.Kind() == VALUE_UNSET) {
        VM_ThrowReferenceError(message);
        return nullptr;
    }
    if (value.Kind() == VALUE_UNDEFINED) {
        VM_ThrowTypeError(message);
        return nullptr;
    }
    // The object returned is the one held in converted, so the caller must keep that value alive
    // for as long as it uses the pointer.
    if (VM_ToObject(converted, value) != 0 || !ObjectOf(converted)) {
        VM_ThrowTypeError("unable to convert to object");
        return nullptr;
    }
    return ObjectOf(converted);
}

// The text of an element key, or false after the throw.
bool KeyText(const ScriptValue& key, ScopedValue& text) {
    // The characters belong to text, which is why callers keep the ScopedValue until the named
    // read or write is over.
    if (VM_ToString(*text, key) == 0 && Value_GetStringText(*text)) return true;
    VM_ThrowTypeError("could not convert array-style access key to a string");
    return false;
}

// A key that does not convert gives -1, which the array branches pass on as the index.
int32_t KeyIndex(const ScriptValue& key) {
    int32_t index = 0;
    return VM_ToInt32(index, key) == 0 ? index : -1;
}

// The set cell of a local slot in the innermost locals object that has one, from the running
// call's outward (each one's outer scope).
ScriptValue* ChainCell(TNObjectBase* locals, int32_t slot) {
    if (slot < 0) return nullptr;
    const int limit = Code_ObjectTable().capacity + 1; // a chain cannot be longer than the table
    // A locals object with no slot array, too few slots or an unset cell is passed over. If slot 2
    // is unset in the running call but set in the enclosing one, the enclosing cell is returned,
    // and a write through it changes the outer variable.
    for (int steps = 0; locals && steps < limit; ++steps, locals = locals->outerScope)
        if (locals->slots && slot < locals->slotCapacity && locals->slots[slot].Kind() != VALUE_UNSET)
            return &locals->slots[slot];
    return nullptr;
}

// Looks in this one locals object and does not go outward. The cell returned may be unset; null
// means that the object has no such slot at present.
ScriptValue* LocalSlot(TNObjectBase* locals, int32_t slot) {
    if (!locals || !locals->slots || slot < 0 || slot >= locals->slotCapacity) return nullptr;
    return &locals->slots[slot];
}

// The bound is the fixed limit of 65,536 slots instead of the current capacity, so that a store
// can reach a slot the object has not grown to yet. Slot 65,535 is the last one accepted, which is
// id 165,535.
ScriptValue* LocalSlotForWrite(TNObjectBase* locals, int32_t slot) {
    if (!locals || !locals->slots || slot < 0 || slot >= kVMLocalSlotLimit) return nullptr;
    return locals->GetSlot(slot);
}

// Argument n of the call `level` locals objects out; null when it does not exist.
ScriptValue* ArgumentSlot(VMExecContext* ctx, int32_t id, bool& scopeMissing) {
    // The low byte is the argument number and the next byte the level. Id 515 is 0x0203: argument
    // 3 of the call two locals objects out.
    const int number = id & 0xFF;
    const int level = (id >> 8) & 0xFF;
    scopeMissing = false;
    // The running call's arguments are reached directly, without going through its arguments
    // object.
    if (level == 0) return VMArgument(number);
    TNObjectBase* locals = ctx->locals;
    for (int i = 0; i < level && locals; ++i)
        locals = locals->outerScope;
    // LocalSlot accepts null, so a walk that ran off the end of the outer scopes is caught by the
    // test below it.
    ScriptValue* arguments = LocalSlot(locals, kArgumentsSlot);
    if (!locals || !arguments) {
        // Tells a missing scope from a missing argument: VM_SetVariable reports the first as
        // kNoArgumentScope and the second as kRefused.
        scopeMissing = true;
        return nullptr;
    }
    TNObjectBase* object = ObjectOf(*arguments);
    ScriptValue* values = object ? object->GetSlot(kArgumentValuesSlot) : nullptr;
    if (!values || values->Kind() != VALUE_ARRAY) return nullptr;
    return ArrayElementForWrite(*values, number);
}

VMAccess Read(bool done) {
    return done ? VMAccess::kDone : VMAccess::kFailed;
}

VMAccess ReadTarget(int32_t target, int32_t id, int32_t index, ScriptValue& out) {
    if (Variable_GetValueOf(target, id, index, &out)) return VMAccess::kDone;
    // Asked just after the failed read, to tell a target that names no instance from an instance
    // that could not supply the value.
    return Variable_NotFound() ? VMAccess::kNoInstance : VMAccess::kFailed;
}

// A named read on a string, number or boolean that the runtime answers without making the wrapper:
// what the wrapper holds itself, or a data property along its prototype's chain (a getter is
// called with the wrapper as this, so that read takes the wrapper).
bool ReadPrimitiveProperty(const ScriptValue& base, int32_t slot, ScriptValue& out) {
    // A false result from this function is not an error. It tells ReadObjectScope to go on and
    // convert the value to an object.
    const auto hook = VM_ScriptObjectServices().readPrimitive;
    TNObjectBase* prototype = nullptr;
    if (!hook || slot < 0) return false;
    // The hook either fills out itself, hands back a prototype from which the search continues
    // here, or declines, which sends the read to the wrapper.
    const VMPrimitiveRead answer = hook(base, slot, out, prototype);
    if (answer != VMPrimitiveRead::kAlongChain) return answer == VMPrimitiveRead::kAnswered;
    const ScriptValue* cell = FindInChain(prototype, slot);
    if (!cell) {
        // A name found nowhere on the chain is a finished answer, undefined, so no wrapper is made
        // for it.
        out = MakeUndefined();
        return true;
    }
    if (IsAccessor(*cell)) return false;
    CopyValue(out, *cell);
    return true;
}

// A property read or written by its name: through the runtime's hooks when it has them (a cv lookup,
// an instance's variables), else by the name's slot.
void ReadNamed(TNObjectBase* object, const char* name, ScriptValue& out) {
    // A hook that leaves out untouched thus yields undefined, and the last line does the same for
    // a hook that leaves it unset.
    out = MakeUndefined();
    if (VM_ScriptObjectServices().getProperty)
        VM_ScriptObjectServices().getProperty(object, out, name);
    else
        ReadProperty(object, Variable_FindSlot(object, name), out);
    if (out.Kind() == VALUE_UNSET) out = MakeUndefined();
}

// Without a hook the slot comes from the find-or-add lookup, since a write may bring in a new
// name, while ReadNamed just looks the name up.
void WriteNamed(TNObjectBase* object, const char* name, ScriptValue& value) {
    if (VM_ScriptObjectServices().putProperty)
        VM_ScriptObjectServices().putProperty(object, name, value);
    else
        WriteProperty(object, Variable_FindOrAddSlot(object, name), value);
}

// A dotted name that is a builtin variable's carries that variable's id, not a slot: it is the
// property of that name.
bool IsBuiltinId(int32_t id) {
    return id >= 0 && id < kBuiltinVariableIdLimit;
}

VMAccess ReadObjectScope(int32_t scope, int32_t id, int32_t index, ScriptValue* objects, ScriptValue& out) {
    // Keeps an object made by ScopeObject alive until the read has finished.
    ScopedValue converted;
    if (scope == kVMScopeProperty) {
        // Tried before ScopeObject so that a plain read on a primitive needs no wrapper. An id
        // below 100,000 gives a negative slot, which ReadPrimitiveProperty declines.
        if (VM_IsWrappedPrimitive(objects[0]) && ReadPrimitiveProperty(objects[0], SlotOf(id), out))
            return VMAccess::kDone;
        TNObjectBase* object =
            ScopeObject(objects[0], id, index, "Variable %s.%s(%d, %d) cannot be resolved.", *converted);
        // No object means either that bad references are ignored, and the read counts as done with
        // undefined, or that ScopeObject has thrown.
        if (!object) {
            out = MakeUndefined();
            return VM_Settings().badRefsIgnore ? VMAccess::kDone : VMAccess::kRaised;
        }
        if (IsBuiltinId(id))
            ReadNamed(object, Variable_BuiltIn_Name(id), out);
        else
            ReadProperty(object, SlotOf(id), out);
        return VMAccess::kDone;
    }
    // For the element scope the key comes first and the holder second; for the property scope
    // above, objects[0] is the holder itself.
    ScriptValue& key = objects[0];
    ScriptValue& holder = objects[1];
    // An array takes the key as an integer index, so it is handled before the object paths, which
    // take keys as names.
    if (holder.Kind() == VALUE_ARRAY) return Read(Array_GetValue(out, holder, KeyIndex(key)));
    if (const auto readPrimitive = VM_ScriptObjectServices().readPrimitiveElement;
        readPrimitive && VM_IsWrappedPrimitive(holder) && readPrimitive(holder, key, out))
        return VMAccess::kDone;
    TNObjectBase* object =
        ScopeObject(holder, id, index, "Variable %s.%s(%d, %d) cannot be resolved.", *converted);
    if (!object) {
        out = MakeUndefined();
        return VM_Settings().badRefsIgnore ? VMAccess::kDone : VMAccess::kRaised;
    }
    // The hook sees the key before it is turned into text; when it declines, the key's text is
    // used as a property name.
    if (const auto getElement = VM_ScriptObjectServices().getElement; getElement && getElement(object, key, out))
        return VMAccess::kDone;
    ScopedValue text;
    if (!KeyText(key, text)) return VMAccess::kRaised;
    ReadNamed(object, Value_GetStringText(*text), out);
    return VMAccess::kDone;
}

VMAccess WriteObjectScope(int32_t scope, int32_t id, int32_t index, ScriptValue* objects,
                          ScriptValue& value) {
    ScriptValue& holder = scope == kVMScopeProperty ? objects[0] : objects[1];
    if (scope == kVMScopeElement && holder.Kind() == VALUE_ARRAY) {
        Array_SetValue(holder, value, KeyIndex(objects[0]));
        return VMAccess::kDone;
    }
    // Unlike a read, a write does not convert a primitive holder to an object: a holder that is
    // not an object is a type error, or is skipped as done when bad references are ignored.
    TNObjectBase* object = ObjectOf(holder);
    if (!object) {
        if (VM_Settings().badRefsIgnore) return VMAccess::kDone;
        char message[512];
        const char* name = Variable_GetName(nullptr, -1, id);
        if (scope == kVMScopeProperty)
            std::snprintf(message, sizeof message, "Variable %s.%s(%d, %d) cannot be resolved.", "<object>",
                          name, id, index);
        else
            std::snprintf(message, sizeof message, "Variable %s[%s](%d, %d) cannot be resolved.", "<object>",
                          name, id, index);
        VM_ThrowTypeError(message);
        return VMAccess::kRaised;
    }
    if (scope == kVMScopeProperty) {
        if (IsBuiltinId(id))
            WriteNamed(object, Variable_BuiltIn_Name(id), value);
        else
            WriteProperty(object, SlotOf(id), value);
        return VMAccess::kDone;
    }
    // As in the read, the hook is offered the raw key first, and a false answer falls back to the
    // key's text as a name.
    if (const auto putElement = VM_ScriptObjectServices().putElement;
        putElement && putElement(object, objects[0], value))
        return VMAccess::kDone;
    ScopedValue text;
    if (!KeyText(objects[0], text)) return VMAccess::kRaised;
    WriteNamed(object, Value_GetStringText(*text), value);
    return VMAccess::kDone;
}
} // namespace

VMAccess VM_GetVariable(VMExecContext* ctx, int32_t scope, int32_t id, int32_t index, ScriptValue* objects,
                        ScriptValue& out) {
    // Paths that find nothing return with out still unset, which is how an empty variable is told
    // from one that holds undefined.
    out = MakeKind(VALUE_UNSET);
    switch (scope) {
    case kTargetSelf:
        return Read(Variable_GetValue(ctx->self, id, index, &out));
    case kTargetOther:
        return Read(Variable_GetValue(ctx->other, id, index, &out));
    case kTargetAll:
        return ReadTarget(scope, id, index, out);
    case kTargetNoone:
        return VMAccess::kNoInstance;
    case kTargetGlobal:
        return Read(Variable_Global_Get(id, index, &out));
    // The flag is looked up by id: a name flagged global goes to the global object, another one to
    // self.
    case kTargetSelfAlias:
        if (GlobalFlags_Get(id)) return Read(Variable_Global_Get(id, index, &out));
        return Read(Variable_GetValue(ctx->self, id, index, &out));
    case kTargetLocal: {
        ScriptValue* slot = LocalSlot(ctx->locals, SlotOf(id));
        // A slot the locals object does not have is no failure here: the result is kDone with out
        // unset. The local chain scope below reports kFailed instead.
        return slot ? Read(Array_GetValue(out, *slot, index)) : VMAccess::kDone;
    }
    case kVMScopeLocalOrSelf: {
        // An id under 100,000 cannot be a local and goes straight to self. Id 100,002 reads slot 2
        // when that is set, and self's variable when it is unset or missing.
        ScriptValue* slot =
            id >= static_cast<int32_t>(kVMDeclaredBase) ? LocalSlot(ctx->locals, SlotOf(id)) : nullptr;
        if (slot && slot->Kind() != VALUE_UNSET) return Read(Array_GetValue(out, *slot, index));
        return Read(Variable_GetValue(ctx->self, id, index, &out));
    }
    case kVMScopeProperty:
    case kVMScopeElement:
        return ReadObjectScope(scope, id, index, objects, out);
    case kVMScopeChain:
        return Read(ScopeChain_GetVariable(id, index, &out));
    case kVMScopeLocalChain: {
        ScriptValue* cell = ChainCell(ctx->locals, SlotOf(id));
        if (!cell) return VMAccess::kFailed;
        return Read(Array_GetValue(out, *cell, index));
    }
    case kVMScopeArgument: {
        bool missing = false;
        ScriptValue* argument = ArgumentSlot(ctx, id, missing);
        return argument ? Read(Array_GetValue(out, *argument, index)) : VMAccess::kFailed;
    }
    case kVMScopeUnset:
        return VMAccess::kDone;
    default:
        if (scope >= 0) return ReadTarget(scope, id, index, out);
        return VMAccess::kNoInstance;
    }
}

VMAccess VM_SetVariable(VMExecContext* ctx, int32_t scope, int32_t id, int32_t index, ScriptValue* objects,
                        ScriptValue& value) {
    // A false result from an instance write is reported as kRefused, the outcome for a read-only
    // variable.
    const auto written = [](bool done) { return done ? VMAccess::kDone : VMAccess::kRefused; };
    switch (scope) {
    case kTargetSelf:
        return written(Variable_SetValue(ctx->self, id, index, &value));
    case kTargetOther:
        return written(Variable_SetValue(ctx->other, id, index, &value));
    case kTargetGlobal:
        Variable_Global_Set(id, index, &value);
        return VMAccess::kDone;
    case kTargetSelfAlias:
    // A store with scope -8 does not look at the locals, although a read with that scope does; it
    // goes to the global or to self, as for the alias scope.
    case kVMScopeLocalOrSelf:
        if (GlobalFlags_Get(id)) {
            Variable_Global_Set(id, index, &value);
            return VMAccess::kDone;
        }
        return written(Variable_SetValue(ctx->self, id, index, &value));
    case kTargetLocal: {
        ScriptValue* slot = LocalSlotForWrite(ctx->locals, SlotOf(id));
        if (!slot) return VMAccess::kRefused;
        // The cell lives inside the locals object, so that object is rooted while the value is
        // stored into the cell.
        const GCRootScope root(ctx->locals);
        Array_SetValue(*slot, value, index);
        return VMAccess::kDone;
    }
    case kVMScopeProperty:
    case kVMScopeElement:
        return WriteObjectScope(scope, id, index, objects, value);
    case kVMScopeChain:
        ScopeChain_SetVariable(id, index, &value);
        return VMAccess::kDone;
    case kVMScopeLocalChain: {
        // A chain store needs a cell that is already set in some locals object; it does not create
        // one, and is refused when there is none.
        ScriptValue* cell = ChainCell(ctx->locals, SlotOf(id));
        if (!cell) return VMAccess::kRefused;
        if (index == kNoIndex && value.Kind() != VALUE_ARRAY) // as Array_SetValue writes a plain value
            AssignValue(*cell, value);
        else
            Array_SetValue(*cell, value, index);
        return VMAccess::kDone;
    }
    case kVMScopeArgument: {
        bool missing = false;
        ScriptValue* argument = ArgumentSlot(ctx, id, missing);
        // Tested before the null check, because a missing scope also gives a null argument and
        // would otherwise be reported as kRefused.
        if (missing) return VMAccess::kNoArgumentScope;
        if (!argument) return VMAccess::kRefused;
        Array_SetValue(*argument, value, index);
        return VMAccess::kDone;
    }
    default:
        // Negative scopes without a case of their own end up here, among them all, noone and -14:
        // they can be read but not stored to.
        if (scope < 0) return VMAccess::kInvalid;
        if (Variable_SetValueOf(scope, id, index, &value)) return VMAccess::kDone;
        // A target without an instance is kRaised for a write, where ReadTarget gives kNoInstance
        // for a read, so callers must handle the two differently.
        return Variable_NotFound() ? VMAccess::kRaised : VMAccess::kRefused;
    }
}

// This and the next three functions forward to the helpers above, so changing a helper changes
// both the scope reads and writes here and what outside callers see.
ScriptValue* VM_FindInChain(TNObjectBase* object, int slot) {
    return FindInChain(object, slot);
}

ScriptValue* VM_ChainCell(TNObjectBase* locals, int32_t slot) {
    return ChainCell(locals, slot);
}

bool VM_IsAccessorCell(const ScriptValue& cell) {
    return IsAccessor(cell);
}

bool VM_RefusesWrite(const TNObjectBase* object, const ScriptValue* found) {
    return RefusesWrite(object, found);
}

bool VM_RaiseIndexError(VMExecContext* ctx, const char* operation, int32_t scope, int32_t id, int32_t index) {
    ArrayIndexError& pending = Array_PendingIndexError();
    if (!pending.pending) return false;
    // Cleared before the raise, so the same error is not reported again even if VM_RaiseError does
    // not return here. The row, column and bounds stay readable through the reference.
    pending.pending = false;
    VM_RaiseError(ctx, "%s :: Execution Error - Variable Index [%d,%d] out of range [%d,%d] - %d.%s(%d,%d)",
                  operation, pending.row, pending.column, pending.rowCount, pending.rowLength, scope,
                  VM_VariableName(ctx, scope, id), id, index);
    return true;
}

int VM_MachineLocalIndex(const char* name) {
    const VMExecContext* ctx = VMCurrentContext();
    if (!ctx || !ctx->locals || !name) return -1;
    // Compares the name of each slot in turn, as slot + 100,000 is the id that names are kept
    // under. The lowest matching slot wins, and -1 stands for no context, no locals, no name or no
    // match.
    for (int32_t slot = 0; slot < ctx->locals->slotCapacity; ++slot)
        if (std::strcmp(
                Variable_GetName(VM_CodeName(ctx), kScopeLocal, slot + static_cast<int32_t>(kVMDeclaredBase)),
                name) == 0)
            return slot;
    return -1;
}

const char* VM_ScopeName(const VMExecContext* ctx, int32_t scope) {
    const CInstance* instance = scope == kTargetSelf    ? ctx->self
                                : scope == kTargetOther ? ctx->other
                                                        : nullptr;
    // Just self and other can supply an instance. When that pointer is null, the switch below
    // chooses the text instead.
    if (instance)
        return instance->object && instance->object->GetName() ? instance->object->GetName()
                                                               : "<unknown_object>";
    switch (scope) {
    case kTargetGlobal:
        return "global";
    case kTargetLocal:
    case kVMScopeLocalChain:
        return "local";
    default:
        return scope >= 0 || scope == kTargetAll ? Variable_GetTargetName(scope) : "<unknown_object>";
    }
}

const char* VM_VariableName(const VMExecContext* ctx, int32_t scope, int32_t id) {
    if (scope == kTargetGlobal) return Variable_GetName(VM_CodeName(ctx), kScopeGlobal, id);
    if (scope == kTargetLocal || scope == kVMScopeLocalChain)
        return Variable_GetName(VM_CodeName(ctx), kScopeLocal, id);
    return Variable_GetName(VM_CodeName(ctx), kScopeInstance, id);
}
