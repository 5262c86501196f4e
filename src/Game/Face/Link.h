// The link record's name tables as the game's code reads them: the runner writes each name's id
// when it links the game (Game_Link.cpp holds the tables).
#pragma once

#include "Files/Runner/Runner_Link.h"

namespace game::link {

// By record: the globals, then the instance names, then the builtin variables (GameVars.h).
extern LinkVariableName variableNames[];
// By the builtin's line in Builtins.def.
extern LinkBuiltinName builtinNames[];

inline int VariableId(int record) {
    return variableNames[record].id;
}
inline int BuiltinId(int index) {
    return builtinNames[index].id;
}

} // namespace game::link
