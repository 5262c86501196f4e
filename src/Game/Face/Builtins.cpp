#include "Game/Face/Builtins.h"

#include "Files/Code/Code_Error.h"
#include "Files/Code/VM_Call.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Function/Function_Builtin.h"

namespace game::face {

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
    else
        ::CallBuiltin(context.self, context.other, result.raw(), argc, id, args);
    if (const auto observe = Observer().onCall) observe(link::builtinNames[index].name, argc, args, result.raw());
    return result;
}

} // namespace game::face
