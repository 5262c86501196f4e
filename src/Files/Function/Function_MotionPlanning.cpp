// The motion-planning builtins: the linear and potential planners (steps need a self instance) and
// the grids. The route builtins check their path first.
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Collision/Collision_Query.h"
#include "Files/Function/Function_MotionBuiltins.h"
#include "Files/Graphics/Graphics_Shapes.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Motion/Motion_Planner.h"
#include "Files/Path/Path_Main.h"

namespace {
// Unpacks script arguments from fixed slots and hands them to the motion planners and the grid
// operations, turning yes/no answers into a real 1 or 0. The plain and object forms of a planner
// share one helper, and a flag tells that helper how to read the last argument. Route builtins
// resolve their path before any planning starts, and when a check fails they return with the
// result left as the caller set it. The grid builtins mostly forward their values unchanged, with
// two templates covering the common argument shapes.
ScriptValue Flag(bool b) {
    return MakeReal(b ? 1 : 0);
}

// The path argument of a route builtin; null after reporting a missing one.
CPath* RoutePath(const ScriptValue* args, int n) {
    // The index is tested before Path_Get, so callers need only one null test to cover a missing
    // path.
    const int index = GetArgInt32(args, n);
    if (!Path_Exists(index)) {
        ShowRuntimeError("Trying to assign to a non-existing path.", false);
        return nullptr;
    }
    return Path_Get(index);
}

// The last argument of a planner: the object form's target, else whether every instance or only
// the solid ones block the way.
struct PlannerTarget {
    // Holds kTargetAll in the plain form and the script's own value, unchanged, in the object
    // form.
    int target;
    // Comes from the script in the plain form and is fixed to true in the object form.
    bool checkAll;
};
// The slot n differs by caller: 3 for steps, 4 for linear paths, 5 for potential paths. A last
// argument of 1 gives {kTargetAll, true} in the plain form, while 7 in the object form gives {7,
// true}.
PlannerTarget ReadTarget(const ScriptValue* args, int n, bool objectForm) {
    if (objectForm) return PlannerTarget{GetArgInt32(args, n), true};
    return PlannerTarget{kTargetAll, GetArgBool(args, n)};
}

// mp_linear_step, mp_potential_step and their object forms: (x, y, step, check all or target).
template <bool (*Planner)(CInstance*, float, float, float, int, bool)>
void Step(ScriptValue& result, CInstance* self, ScriptValue* args, bool objectForm) {
    // Without an instance no argument is read and the result stays untouched.
    if (!self) return;
    const PlannerTarget t = ReadTarget(args, 3, objectForm);
    // The planner is a template argument, so both step functions must keep this same parameter
    // list.
    result = Flag(Planner(self, GetArgFloat(args, 0), GetArgFloat(args, 1), GetArgFloat(args, 2), t.target,
                          t.checkAll));
}

// mp_linear_path and its object form: (path, x, y, step, check all or target).
void LinearPath(ScriptValue& result, CInstance* self, ScriptValue* args, bool objectForm) {
    // The path is looked up before self is tested, so a missing path is reported even when there
    // is no instance to move.
    CPath* path = RoutePath(args, 0);
    if (!path || !self) return;
    const PlannerTarget t = ReadTarget(args, 4, objectForm);
    result = Flag(Motion_LinearPath(self, path, GetArgFloat(args, 1), GetArgFloat(args, 2),
                                    GetArgFloat(args, 3), t.target, t.checkAll));
}

// mp_potential_path and its object form: (path, x, y, step, factor, check all or target).
void PotentialPath(ScriptValue& result, CInstance* self, ScriptValue* args, bool objectForm) {
    CPath* path = RoutePath(args, 0);
    if (!path || !self) return;
    // The factor takes slot 4, which pushes the check-all or target value to slot 5, one further
    // than in LinearPath.
    const PlannerTarget t = ReadTarget(args, 5, objectForm);
    result = Flag(Motion_PotentialPath(self, path, GetArgFloat(args, 1), GetArgFloat(args, 2),
                                       GetArgFloat(args, 3), GetArgFloat(args, 4), t.target, t.checkAll));
}

// The grid builtins that take an id and four ints.
template <void (*Operation)(int, int, int, int, int)>
void GridRectangle(ScriptValue* args) {
    Operation(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2), GetArgInt32(args, 3),
              GetArgInt32(args, 4));
}

// ... an id and a cell.
template <void (*Operation)(int, int, int)>
void GridCell(ScriptValue* args) {
    Operation(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2));
}
} // namespace

void F_MpLinearStep(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    Step<Motion_LinearStep>(result, self, args, false);
}

void F_MpLinearPath(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    LinearPath(result, self, args, false);
}

void F_MpLinearStepObject(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    Step<Motion_LinearStep>(result, self, args, true);
}

void F_MpLinearPathObject(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    LinearPath(result, self, args, true);
}

void F_MpPotentialSettings(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    // These settings are not among the arguments of the potential step and path calls, so a script
    // passes them here, separately from the planning itself.
    Motion_PotentialSettings(GetArgFloat(args, 0), GetArgFloat(args, 1), GetArgFloat(args, 2),
                             GetArgBool(args, 3));
}

void F_MpPotentialStep(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    Step<Motion_PotentialStep>(result, self, args, false);
}

void F_MpPotentialPath(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    PotentialPath(result, self, args, false);
}

void F_MpPotentialStepObject(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    Step<Motion_PotentialStep>(result, self, args, true);
}

void F_MpPotentialPathObject(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    PotentialPath(result, self, args, true);
}

void F_MpGridCreate(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // The grid's number goes back to the script as a real; the other grid builtins read it again
    // as an integer from slot 0.
    result = MakeReal(MotionGrid_Create(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2),
                                        GetArgInt32(args, 3), GetArgInt32(args, 4), GetArgInt32(args, 5)));
}

void F_MpGridDestroy(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    MotionGrid_Destroy(GetArgInt32(args, 0));
}

void F_MpGridClearAll(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    MotionGrid_ClearAll(GetArgInt32(args, 0));
}

void F_MpGridClearCell(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    GridCell<MotionGrid_ClearCell>(args);
}

void F_MpGridClearRectangle(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    GridRectangle<MotionGrid_ClearRectangle>(args);
}

void F_MpGridAddCell(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    GridCell<MotionGrid_AddCell>(args);
}

void F_MpGridGetCell(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // GridCell does not fit here because it accepts only operations that return void, and this one
    // has a value to hand back.
    result = MakeReal(MotionGrid_GetCell(GetArgInt32(args, 0), GetArgInt32(args, 1), GetArgInt32(args, 2)));
}

void F_MpGridAddRectangle(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    GridRectangle<MotionGrid_AddRectangle>(args);
}

void F_MpGridAddInstances(ScriptValue&, CInstance* self, CInstance* other, int, ScriptValue* args) {
    const int id = GetArgInt32(args, 0);
    const int target = GetArgInt32(args, 1);
    const bool precise = GetArgBool(args, 2);
    // One test before the walk keeps an unknown grid id from visiting any instance. The lambda
    // captures the id rather than the grid.
    if (!MotionGrid_Get(id)) return;
    // Both self and other are passed along so that the target can be resolved relative to the
    // calling pair.
    Collision_ForEachTarget(target, self, other, [id, precise](CInstance* instance) {
        MotionGrid_AddInstance(id, instance, precise);
        return true;
    });
}

void F_MpGridPath(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // Slot 0 holds the grid, so the path sits in slot 1 here, unlike in the planners. No instance
    // is required.
    CPath* path = RoutePath(args, 1);
    if (!path) return;
    result = Flag(MotionGrid_Path(GetArgInt32(args, 0), path, GetArgInt32(args, 2), GetArgInt32(args, 3),
                                  GetArgInt32(args, 4), GetArgInt32(args, 5), GetArgBool(args, 6)));
}

// Every cell a filled rectangle: red when blocked, dark green when free.
void F_MpGridDraw(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    // The grid supplies the corners and the colour of each rectangle, and the callback alone
    // decides how it is drawn. It needs no context, hence the null pointer.
    MotionGrid_Draw(
        GetArgInt32(args, 0),
        [](float x1, float y1, float x2, float y2, int colour, void*) {
            // The same value goes to all four corners, which gives one flat colour without a
            // gradient.
            const auto c = static_cast<uint32_t>(colour);
            Draw_RectangleColour(x1, y1, x2, y2, c, c, c, c, false);
        },
        nullptr);
}

void F_MpGridToDsGrid(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    MotionGrid_ToDsGrid(GetArgInt32(args, 0), GetArgInt32(args, 1));
}
