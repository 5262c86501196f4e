#include "Game/Face/Instance.h"

namespace game {

void TargetRef::LoadInto(face::Operand& out) const {
    ScriptValue& value = out.Own();
    if (builtin_)
        Variable_GetValueOf(target_, slotOrId_, index_, &value);
    else
        Variable_GetInstanceValueOf(target_, slotOrId_, index_, &value);
}

void TargetRef::Store(const ScriptValue& value) const {
    ScriptValue copy = RetainValue(value);
    if (builtin_)
        Variable_SetValueOf(target_, slotOrId_, index_, &copy);
    else
        Variable_SetInstanceValueOf(target_, slotOrId_, index_, &copy);
    FreeValue(copy);
}

} // namespace game
