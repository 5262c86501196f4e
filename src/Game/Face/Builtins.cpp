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
} // namespace

bool CallDirect(BuiltinIndex builtin, const Context& context, int argc, ScriptValue** args, Value& result) {
    int32_t n = 0;
    if (argc != 1 || !IntOfNumber(*args[0], n)) return false;
    switch (builtin) {
    case BuiltinIndex::keyboard_check:
        result.raw() = MakeReal(Keyboard_Check(n)); // the result is still undefined here
        return true;
    case BuiltinIndex::instance_exists:
        result.raw() = MakeReal(Instance_Exists(context.self, context.other, n) ? 1 : 0);
        return true;
    default:
        return false;
    }
}

void CallUnusual(BuiltinIndex builtin, int id, int argc, ScriptValue** args, Value& result) {
    const Context& context = Current();
    if (id >= kExtensionFunctionBase) {
        ExtensionFunction_Call(context.self, context.other, result.raw(), argc, id, args);
        return;
    }
    // Only before a game is linked: a linked game's names all have their ids.
    RaiseError("%s() - the builtin is not linked", link::builtinNames[static_cast<int>(builtin)].name);
}

void Observe(BuiltinIndex builtin, int argc, ScriptValue** args, const Value& result) {
    Observer().onCall(link::builtinNames[static_cast<int>(builtin)].name, argc, args, result.raw());
}

} // namespace game::face
