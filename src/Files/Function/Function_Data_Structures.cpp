#include "Files/Function/Function_Data_Structures.h"

#include "Files/Code/Code_Arguments.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
struct DsBuiltin {
    const char* name;
    TRoutine function;
    int argumentCount;
};

constexpr DsBuiltin kRows[] = {
    {"ds_set_precision", F_DsSetPrecision, 1},
    {"ds_exists", F_DsExists, 2},
};
} // namespace

void F_DsExists(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(DS_Exists(GetArgInt32(args, 1), GetArgInt32(args, 0)) ? 1 : 0);
}

void F_DsSetPrecision(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    DS_SetPrecision(GetArgReal(args, 0));
}

void InitDSFunctions() {
    for (const DsBuiltin& row : kRows)
        Function_Add(row.name, row.function, row.argumentCount, true);
}

DsGridAccessors& DS_GridAccessors() {
    static DsGridAccessors accessors;
    return accessors;
}

void DS_SetDebugMode(bool checked) {
    const DsGridAccessors& pair = DS_GridAccessors();
    if (TRoutine set = checked ? pair.set : pair.setFast) Function_Replace("ds_grid_set", set);
    if (TRoutine get = checked ? pair.get : pair.getFast) Function_Replace("ds_grid_get", get);
}
