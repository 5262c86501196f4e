// The runtime's builtin variables as the game's code reaches them: `self[x]`, `self[alarm][0]`,
// `global[room]`, `global[view_xview][0]`. Every read and write goes through the variable's own
// accessors (x through the instance's position setter, sprite_index through its sprite change, room
// and lives through theirs), by the id the runner gave the name when it linked the game. A
// variable without a setter ignores writes, as the runtime's do.
#pragma once

#include "Files/Variable/Variable_Main.h"
#include "Game/Face/Link.h"
#include "Game/Face/Vars.h"

namespace game {

// One builtin variable (an element of one, for the arrays) of an instance, or of the game.
class BuiltinRef : public face::RefOps<BuiltinRef> {
public:
    BuiltinRef(CInstance* self, int record, int32_t index = kNoIndex)
        : self_(self), id_(link::VariableId(record)), index_(index) {}
    void LoadInto(face::Operand& out) const { Variable_GetValue(self_, id_, index_, &out.Own()); }
    void Store(const ScriptValue& value) const {
        ScriptValue copy = RetainValue(value);
        Variable_SetValue(self_, id_, index_, &copy);
        FreeValue(copy);
    }
    GAME_REF_ASSIGNMENTS(BuiltinRef)

private:
    CInstance* self_;
    int id_;
    int32_t index_;
};

// A builtin array variable: its elements by index.
class BuiltinArrayRef {
public:
    BuiltinArrayRef(CInstance* self, int record) : self_(self), record_(record) {}
    BuiltinRef operator[](int32_t index) const { return BuiltinRef(self_, record_, index); }

private:
    CInstance* self_;
    int record_;
};

} // namespace game
