#include "Game/Face/Builtins.h"

#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Code/VM_Call.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Function_Motion.h"

namespace game::face {

void CallUnusual(BuiltinIndex builtin, int id, int argc, ScriptValue* copies, Value& result) {
    const Context& context = Current();
    if (id >= kExtensionFunctionBase) {
        // On the stack up to the registry's own count, else on the heap.
        ScriptValue* local[function_builtin_detail::kStackArguments];
        std::vector<ScriptValue*> heap;
        if (argc > function_builtin_detail::kStackArguments) heap.resize(static_cast<size_t>(argc));
        ScriptValue** args = heap.empty() ? local : heap.data();
        for (int i = 0; i < argc; ++i)
            args[i] = &copies[i];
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
