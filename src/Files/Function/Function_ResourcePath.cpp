// The path builtins: queries with their missing-path answers, and the edits of a path's points.
#include <iterator>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_ResourceBuiltins.h"
#include "Files/Path/Path_Main.h"

namespace {
CPath* PathArgument(const ScriptValue* args) {
    return Path_Get(GetArgInt32(args, 0));
}

// A query of the path: its answer, or `missing`.
template <typename Read>
void AnswerPath(ScriptValue& result, const ScriptValue* args, double missing, Read&& read) {
    Resource_Answer(result, PathArgument(args), missing, read);
}

// An edit of the path; nothing for a missing one.
template <typename Change>
void ChangePath(const ScriptValue* args, Change&& change) {
    if (CPath* path = PathArgument(args)) change(*path);
}

RESOURCE_BUILTIN(F_PathExists) {
    result = Resource_Truth(Path_Exists(GetArgInt32(args, 0)));
}

RESOURCE_BUILTIN(F_PathGetName) {
    result = MakeString(Path_GetName(GetArgInt32(args, 0)));
}

RESOURCE_BUILTIN(F_PathGetLength) {
    AnswerPath(result, args, -1, [](const CPath& path) { return path.GetLength(); });
}

RESOURCE_BUILTIN(F_PathGetTime) {
    AnswerPath(result, args, -1, [args](const CPath& path) { return path.GetTime() * GetArgFloat(args, 1); });
}

RESOURCE_BUILTIN(F_PathGetKind) {
    AnswerPath(result, args, -1, [](const CPath& path) { return path.GetKind(); });
}

RESOURCE_BUILTIN(F_PathGetClosed) {
    AnswerPath(result, args, 0, [](const CPath& path) { return path.GetClosed() ? 1 : 0; });
}

RESOURCE_BUILTIN(F_PathGetPrecision) {
    AnswerPath(result, args, -1, [](const CPath& path) { return path.GetPrecision(); });
}

RESOURCE_BUILTIN(F_PathGetNumber) {
    AnswerPath(result, args, -1, [](const CPath& path) { return path.GetNumber(); });
}

// A field of point n (the shared default point outside the points).
template <float PathPoint::*Field>
RESOURCE_BUILTIN(F_PathGetPoint) {
    AnswerPath(result, args, -1, [args](const CPath& path) { return path.GetPoint(GetArgInt32(args, 1)).*Field; });
}

// The place or speed at a position along the path.
template <float (CPath::*At)(float) const>
RESOURCE_BUILTIN(F_PathGetAt) {
    AnswerPath(result, args, -1, [args](const CPath& path) { return (path.*At)(GetArgFloat(args, 1)); });
}

RESOURCE_BUILTIN(F_PathSetKind) {
    ChangePath(args, [args](CPath& path) { path.SetKind(GetArgInt32(args, 1)); });
}

RESOURCE_BUILTIN(F_PathSetClosed) {
    ChangePath(args, [args](CPath& path) { path.SetClosed(GetArgBool(args, 1)); });
}

RESOURCE_BUILTIN(F_PathSetPrecision) {
    ChangePath(args, [args](CPath& path) { path.SetPrecision(GetArgInt32(args, 1)); });
}

RESOURCE_BUILTIN(F_PathAdd) {
    result = MakeReal(Path_Add());
}

RESOURCE_BUILTIN(F_PathDuplicate) {
    const int index = GetArgInt32(args, 0);
    if (!Path_Exists(index)) {
        ShowRuntimeError("Trying to duplicate non-existing path.", false);
        result = MakeReal(0);
        return;
    }
    result = MakeReal(Path_Duplicate(index));
}

RESOURCE_BUILTIN(F_PathAssign) {
    if (!Path_Assign(GetArgInt32(args, 0), GetArgInt32(args, 1)))
        ShowRuntimeError("Error assigning a path.", false);
}

RESOURCE_BUILTIN(F_PathAppend) {
    CPath* target = PathArgument(args);
    const CPath* source = Path_Get(GetArgInt32(args, 1));
    if (!target)
        ShowRuntimeError("Appending to non-existing path.", false);
    else if (!source)
        ShowRuntimeError("Appending a non-existing path.", false);
    else
        target->Append(source);
}

RESOURCE_BUILTIN(F_PathDelete) {
    const int index = GetArgInt32(args, 0);
    if (!Path_Exists(index)) {
        ShowRuntimeError("Trying to delete non-existing path.", false);
        result = MakeReal(0);
        return;
    }
    result = Resource_Truth(Path_Delete(index));
}

RESOURCE_BUILTIN(F_PathAddPoint) {
    ChangePath(args, [args](CPath& path) {
        path.AddPoint(GetArgFloat(args, 1), GetArgFloat(args, 2), GetArgFloat(args, 3));
    });
}

// path_insert_point and path_change_point: (path, n, x, y, speed).
template <void (CPath::*Edit)(int, float, float, float)>
RESOURCE_BUILTIN(F_PathEditPoint) {
    ChangePath(args, [args](CPath& path) {
        (path.*Edit)(GetArgInt32(args, 1), GetArgFloat(args, 2), GetArgFloat(args, 3), GetArgFloat(args, 4));
    });
}

RESOURCE_BUILTIN(F_PathDeletePoint) {
    ChangePath(args, [args](CPath& path) { path.DeletePoint(GetArgInt32(args, 1)); });
}

// The edits that take nothing but the path.
template <void (CPath::*Edit)()>
RESOURCE_BUILTIN(F_PathEdit) {
    ChangePath(args, [](CPath& path) { (path.*Edit)(); });
}

RESOURCE_BUILTIN(F_PathRotate) {
    ChangePath(args, [args](CPath& path) { path.Rotate(GetArgFloat(args, 1)); });
}

RESOURCE_BUILTIN(F_PathRescale) {
    ChangePath(args, [args](CPath& path) { path.Rescale(GetArgFloat(args, 1), GetArgFloat(args, 2)); });
}

RESOURCE_BUILTIN(F_PathShift) {
    ChangePath(args, [args](CPath& path) { path.Shift(GetArgFloat(args, 1), GetArgFloat(args, 2)); });
}

constexpr BuiltinRow kPathRows[] = {
    {"path_exists", F_PathExists, 1, false},
    {"path_name", F_PathGetName, 1, false},
    {"path_get_name", F_PathGetName, 1, false},
    {"path_get_length", F_PathGetLength, 1, false},
    {"path_get_time", F_PathGetTime, 2, false},
    {"path_get_kind", F_PathGetKind, 1, false},
    {"path_get_closed", F_PathGetClosed, 1, false},
    {"path_get_precision", F_PathGetPrecision, 1, false},
    {"path_get_number", F_PathGetNumber, 1, false},
    {"path_get_point_x", F_PathGetPoint<&PathPoint::x>, 2, false},
    {"path_get_point_y", F_PathGetPoint<&PathPoint::y>, 2, false},
    {"path_get_point_speed", F_PathGetPoint<&PathPoint::speed>, 2, false},
    {"path_get_x", F_PathGetAt<&CPath::GetX>, 2, false},
    {"path_get_y", F_PathGetAt<&CPath::GetY>, 2, false},
    {"path_get_speed", F_PathGetAt<&CPath::GetSpeed>, 2, false},
    {"path_set_kind", F_PathSetKind, 2, true},
    {"path_set_closed", F_PathSetClosed, 2, true},
    {"path_set_precision", F_PathSetPrecision, 2, true},
    {"path_add", F_PathAdd, 0, true},
    {"path_duplicate", F_PathDuplicate, 1, true},
    {"path_assign", F_PathAssign, 2, true},
    {"path_append", F_PathAppend, 2, true},
    {"path_delete", F_PathDelete, 1, true},
    {"path_add_point", F_PathAddPoint, 4, true},
    {"path_insert_point", F_PathEditPoint<&CPath::InsertPoint>, 5, true},
    {"path_change_point", F_PathEditPoint<&CPath::ChangePoint>, 5, true},
    {"path_delete_point", F_PathDeletePoint, 2, true},
    {"path_clear_points", F_PathEdit<&CPath::Free>, 1, true},
    {"path_reverse", F_PathEdit<&CPath::Reverse>, 1, true},
    {"path_mirror", F_PathEdit<&CPath::Mirror>, 1, true},
    {"path_flip", F_PathEdit<&CPath::Flip>, 1, true},
    {"path_rotate", F_PathRotate, 2, true},
    {"path_rescale", F_PathRescale, 3, true},
    {"path_shift", F_PathShift, 3, true},
};
} // namespace

void Resource_AddPathFunctions() {
    Function_AddRows(kPathRows);
}
