// The time-line builtins: queries, adding and deleting time lines, and their moments.
#include <iterator>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Base/Console.h"
#include "Files/Function/Function_ResourceBuiltins.h"
#include "Files/Timeline/Timeline_Main.h"

namespace {
// Scripts name a time line by its index. Clearing and measuring go through this lookup to the
// CTimeLine itself, while existence, names, adding, deleting and script moments are left to
// functions that take or give the index. The clear builtins pass over an unknown index silently,
// but deleting one raises an error.
CTimeLine* TimeLineArgument(const ScriptValue* args) {
    return TimeLine_Get(GetArgInt32(args, 0));
}

RESOURCE_BUILTIN(F_TimeLineExists) {
    result = Resource_Truth(TimeLine_Exists(GetArgInt32(args, 0)));
}

RESOURCE_BUILTIN(F_TimeLineGetName) {
    result = MakeString(TimeLine_GetName(GetArgInt32(args, 0)));
}

RESOURCE_BUILTIN(F_TimeLineAdd) {
    result = MakeReal(TimeLine_Add());
}

RESOURCE_BUILTIN(F_TimeLineDelete) {
    const int index = GetArgInt32(args, 0);
    // Checked first so that a wrong index gives both an error and 0; when TimeLine_Delete itself
    // fails, the script sees only the result.
    if (!TimeLine_Exists(index)) {
        ShowRuntimeError("Trying to delete non-existing timeline.", false);
        result = MakeReal(0);
        return;
    }
    result = Resource_Truth(TimeLine_Delete(index));
}

RESOURCE_BUILTIN(F_TimeLineMomentClear) {
    if (CTimeLine* line = TimeLineArgument(args)) line->ClearMoment(GetArgInt32(args, 1));
}

RESOURCE_BUILTIN(F_TimeLineClear) {
    if (CTimeLine* line = TimeLineArgument(args)) line->Clear();
}

RESOURCE_BUILTIN(F_TimeLineSize) {
    Resource_Answer(result, TimeLineArgument(args), -1, [](const CTimeLine& line) { return line.GetMomentCount(); });
}

// Moments are kept in time order: the last one's time, 0 without moments.
RESOURCE_BUILTIN(F_TimeLineMaxMoment) {
    Resource_Answer(result, TimeLineArgument(args), -1, [](const CTimeLine& line) {
        const int count = line.GetMomentCount();
        // With moments at 0, 30 and 90 the count is 3, and the one at position 2 answers 90. A 0
        // can mean no moments or a last moment at time 0.
        return count > 0 ? line.GetMomentTime(count - 1) : 0;
    });
}

// Only reports: no moment is added, and result is left as it came.
RESOURCE_BUILTIN(F_TimeLineMomentAdd) {
    ErrorConsole->Output("timeline_moment_add :: deprecated function\n");
}

RESOURCE_BUILTIN(F_TimeLineMomentAddScript) {
    TimeLine_MomentAddScript(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2));
}

// timeline_name and timeline_get_name are two names for the same function.
constexpr BuiltinRow kTimeLineRows[] = {
    {"timeline_exists", F_TimeLineExists, 1, false},
    {"timeline_name", F_TimeLineGetName, 1, false},
    {"timeline_get_name", F_TimeLineGetName, 1, false},
    {"timeline_add", F_TimeLineAdd, 0, true},
    {"timeline_delete", F_TimeLineDelete, 1, true},
    {"timeline_moment_clear", F_TimeLineMomentClear, 2, true},
    {"timeline_clear", F_TimeLineClear, 1, true},
    {"timeline_size", F_TimeLineSize, 1, true},
    {"timeline_max_moment", F_TimeLineMaxMoment, 1, true},
    {"timeline_moment_add", F_TimeLineMomentAdd, 3, true},
    {"timeline_moment_add_script", F_TimeLineMomentAddScript, 3, true},
};
} // namespace

void Resource_AddTimeLineFunctions() {
    Function_AddRows(kTimeLineRows);
}
