#include "Game/Face/Builtins.h"

#include "Files/Code/Code_Error.h"
#include "Files/Code/VM_Call.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Function_Motion.h"

namespace game::face {

namespace {
// The argument as its builtin's int reader takes a real or a bool (no error can arise); false for
// any other kind, which the registry's builtin reads (and reports) itself.
bool IntOfNumber(const ScriptValue& v, int32_t& out) {
    if (!IsNumberKind(v)) return false;
    out = IsFiniteReal(v.real) ? TruncToInt32(v.real) : 0;
    return true;
}

// The runner's direct entries for compiled code, where they give exactly the registry builtin's
// result: keyboard_check and instance_exists with a number.
bool CallDirect(BuiltinIndex builtin, const Context& context, int argc, ScriptValue** args, Value& result) {
    int32_t n = 0;
    if (argc != 1 || !IntOfNumber(*args[0], n)) return false;
    switch (builtin) {
    case BuiltinIndex::keyboard_check:
        result = Value(static_cast<double>(Keyboard_Check(n)));
        return true;
    case BuiltinIndex::instance_exists:
        result = Value(Instance_Exists(context.self, context.other, n) ? 1.0 : 0.0);
        return true;
    default:
        return false;
    }
}
} // namespace

CallObserver& Observer() {
    static constinit CallObserver observer;
    return observer;
}

Value CallBuiltin(BuiltinIndex builtin, int line, int argc, ScriptValue** args) {
    Context& context = Current();
    if (context.frame) context.frame->line = line;
    const int index = static_cast<int>(builtin);
    const int id = link::BuiltinId(index);
    Value result;
    if (id < 0) {
        // Only before a game is linked: a linked game's names all have their ids.
        RaiseError("%s() - the builtin is not linked", link::builtinNames[index].name);
        return result;
    }
    if (id >= kExtensionFunctionBase)
        ExtensionFunction_Call(context.self, context.other, result.raw(), argc, id, args);
    else if (!CallDirect(builtin, context, argc, args, result))
        ::CallBuiltin(context.self, context.other, result.raw(), argc, id, args);
    if (const auto observe = Observer().onCall) observe(link::builtinNames[index].name, argc, args, result.raw());
    return result;
}

} // namespace game::face
