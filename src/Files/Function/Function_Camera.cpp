// The camera builtins (a camera id first; an id no camera has changes nothing and gives the default
// result) and the view builtins, which read and write the room's view slots through the builtin view
// variables.
#include <cstdio>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Variable/Variable_BuiltIn.h"

namespace {

// The macro supplies the whole signature, so the bodies below can use result, argc and args
// without declaring them.
#define CAMERA_BUILTIN(name) GRAPHICS_BUILTIN(name)

// "<builtin>() - <what>" through the error dialog.
void ReportForBuiltin(const char* what, bool fatal) {
    // The name is that of the entry being called, set by CurrentBuiltinScope. This lets one
    // template serve several builtins and still report the right one, such as camera_set_view_mat.
    const char* name = Code_CurrentBuiltinName();
    char message[160];
    // Text beyond 159 characters is cut, and the message stays terminated.
    std::snprintf(message, sizeof message, "%s() - %s", name ? name : "", what);
    ShowRuntimeError(message, fatal);
}

// A count other than expected is reported, non-fatal.
bool CountIs(int argc, int expected) {
    if (argc == expected) return true;
    ReportForBuiltin("wrong number of arguments", false);
    return false;
}

// The camera that the first argument names, with the count checked; null after a wrong count or
// for an unknown id. The result starts as -1.
CCamera* CameraArg(ScriptValue& result, int argc, const ScriptValue* args, int expected) {
    // Setters leave this -1 in place even when they succeed. Getters overwrite it once the camera
    // is found.
    result = MakeReal(-1);
    // The count is tested first, so args[0] is not read when no argument was given.
    return CountIs(argc, expected) ? Camera_Manager().GetCamera(GetArgInt32(args, 0)) : nullptr;
}

CAMERA_BUILTIN(F_CameraCreate) {
    result = MakeReal(-1);
    if (argc != 0) {
        ShowRuntimeError("camera_create() - doesn't take any arguments", false);
        return;
    }
    // The camera keeps the field values that CreateCamera gave it, and only its id goes back to
    // the script.
    result = MakeReal(Camera_Manager().CreateCamera()->id);
}

// Takes four required values and up to six optional ones: angle, target, two speeds and two
// borders, in that order. Arguments after the tenth are ignored.
CAMERA_BUILTIN(F_CameraCreateView) {
    result = MakeReal(-1);
    if (argc < 4) {
        ShowRuntimeError("camera_create_view() - must have at least 4 arguments", false);
        return;
    }
    // Gives argument n when the call has it, else the stated default. With argc 6 the last index
    // is 5, so the speeds fall back to -1 and the borders to 0.
    const auto optional = [argc, args](int n, float absent) {
        return n < argc ? GetArgFloat(args, n) : absent;
    };
    // Created only after the count check, so a refused call leaves no camera behind.
    CCamera* camera = Camera_Manager().CreateCamera();
    camera->viewX = GetArgFloat(args, 0);
    camera->viewY = GetArgFloat(args, 1);
    camera->viewWidth = GetArgFloat(args, 2);
    camera->viewHeight = GetArgFloat(args, 3);
    camera->angle = optional(4, 0);
    // Read as an integer instead of through the helper above, whose float would round ids beyond
    // 16,777,216. -1 stands for no target.
    camera->target = argc > 5 ? GetArgInt32(args, 5) : -1;
    camera->speedX = optional(6, -1);
    camera->speedY = optional(7, -1);
    camera->borderX = optional(8, 0);
    camera->borderY = optional(9, 0);
    // Build2D takes the centre, while the script gives the top left corner. With x 100 and width
    // 640 the centre is 420, and with y 50 and height 360 it is 230. The fields are stored first
    // because the sums read them.
    camera->Build2D(camera->viewX + camera->viewWidth * 0.5f, camera->viewY + camera->viewHeight * 0.5f);
    result = MakeReal(camera->id);
}

CAMERA_BUILTIN(F_CameraDestroy) {
    // An unknown id skips the destroy without an error. The script sees -1 either way, so it
    // cannot tell the two cases apart.
    if (CCamera* camera = CameraArg(result, argc, args, 1)) Camera_Manager().DestroyCamera(camera->id);
}

CAMERA_BUILTIN(F_CameraApply) {
    // Applying recomputes the visible area of this camera. Nothing here makes it the active one.
    if (CCamera* camera = CameraArg(result, argc, args, 1)) Camera_UpdateVisibleArea(*camera);
}

CAMERA_BUILTIN(F_CameraGetActive) {
    result = MakeReal(-1);
    if (!CountIs(argc, 0)) return;
    // Without an active camera the preset -1 is the answer.
    if (const CCamera* camera = Camera_Manager().GetActiveCamera()) result = MakeReal(camera->id);
}

CAMERA_BUILTIN(F_CameraGetDefault) {
    result = MakeReal(-1);
    if (!CountIs(argc, 0)) return;
    // The stored default is only an id, so it is looked up again. If no camera has it any longer,
    // the script gets -1 instead of a stale number.
    if (Camera_Manager().GetCamera(Camera_DefaultId())) result = MakeReal(Camera_DefaultId());
}

CAMERA_BUILTIN(F_CameraSetDefault) {
    if (!CountIs(argc, 1)) return;
    // An unknown id leaves the previous default in force. The result is not written at all, so it
    // stays undefined, unlike that of the setters built on CameraArg.
    if (const CCamera* camera = Camera_Manager().GetCamera(GetArgInt32(args, 0)))
        Camera_DefaultId() = camera->id;
}

// The matrix setters: the array's first row of 16 values; the two checks are runtime errors.
template <void (CCamera::*set)(const Matrix4&)>
CAMERA_BUILTIN(F_CameraSetMatrix) {
    // The member function to call is a template argument, so the view and projection setters share
    // these checks and differ only in the last step.
    CCamera* camera = CameraArg(result, argc, args, 2);
    if (!camera) return;
    // The kind comes first, since arr is meaningful only in an array value. An array value with a
    // null pointer is refused too.
    if (args[1].Kind() != VALUE_ARRAY || !args[1].arr) {
        ReportForBuiltin("array invalid (has it been created properly?)", true);
        return;
    }
    // Filled as a local, so a failed conversion leaves the camera's matrix as it was.
    Matrix4 matrix;
    if (!Array_ToMatrix(args[1], matrix)) {
        ReportForBuiltin("must be 16 entries in array", true);
        return;
    }
    (camera->*set)(matrix);
}

template <Matrix4 CCamera::*matrix>
CAMERA_BUILTIN(F_CameraGetMatrix) {
    // The array is built only for a camera that was found. Otherwise the script receives the real
    // -1, not an array.
    if (const CCamera* camera = CameraArg(result, argc, args, 1)) Array_FromMatrix(result, camera->*matrix);
}

template <int32_t CCamera::*field>
CAMERA_BUILTIN(F_CameraSetInt) {
    // The number is stored unchecked, so a target or script id that names nothing is accepted
    // here.
    if (CCamera* camera = CameraArg(result, argc, args, 2)) camera->*field = GetArgInt32(args, 1);
}

template <int32_t CCamera::*field>
CAMERA_BUILTIN(F_CameraGetInt) {
    // Each int32 value is exact as a real, so a script reads back the id it stored.
    if (const CCamera* camera = CameraArg(result, argc, args, 1)) result = MakeReal(camera->*field);
}

template <float CCamera::*field>
CAMERA_BUILTIN(F_CameraGetFloat) {
    // The fields are floats, so a script that set 0.1 reads back the nearest float, slightly off
    // its own double.
    if (const CCamera* camera = CameraArg(result, argc, args, 1)) result = MakeReal(camera->*field);
}

// Two fields from two arguments; the view's position and size also ask for a rebuild.
template <float CCamera::*first, float CCamera::*second, bool rebuild>
CAMERA_BUILTIN(F_CameraSetPair) {
    // Three counts the camera id and the two values. A wrong count is reported and neither field
    // changes.
    CCamera* camera = CameraArg(result, argc, args, 3);
    if (!camera) return;
    camera->*first = GetArgFloat(args, 1);
    camera->*second = GetArgFloat(args, 2);
    // A compile-time choice per builtin: true for position and size, false for speed and border.
    // Only the flag is raised here and the matrices are not touched.
    if (rebuild) camera->rebuild = true;
}

CAMERA_BUILTIN(F_CameraSetViewAngle) {
    CCamera* camera = CameraArg(result, argc, args, 2);
    if (!camera) return;
    camera->angle = GetArgFloat(args, 1);
    // The angle affects the built view as position and size do, so it raises the same flag.
    camera->rebuild = true;
}

// The view builtins go through the builtin view variable of that name, the view as its index
// (missing arguments do nothing).
template <const char* const& variable>
CAMERA_BUILTIN(F_ViewGet) {
    // The default here is 0, where the camera builtins use -1. It remains when the variable has no
    // getter or no view was given.
    result = MakeReal(0);
    const BuiltinVariable* entry = Variable_BuiltIn_Get(Variable_BuiltIn_Find(variable));
    // view_get_xport(2) thus reads view_xport[2]. The getter writes straight into the result, and
    // any check of the index is left to it.
    if (argc >= 1 && entry && entry->getter) entry->getter(nullptr, GetArgInt32(args, 0), &result);
}

template <const char* const& variable>
CAMERA_BUILTIN(F_ViewSet) {
    const BuiltinVariable* entry = Variable_BuiltIn_Get(Variable_BuiltIn_Find(variable));
    // The value is passed on as the script gave it, unconverted, so the setter decides how to read
    // it. The result stays undefined.
    if (argc >= 2 && entry && entry->setter) entry->setter(nullptr, GetArgInt32(args, 0), &args[1]);
}

// A string literal cannot be a template argument, but a reference to a named constant can. Each
// name below therefore gives its own F_ViewGet and F_ViewSet.
constexpr const char* kVisible = "view_visible";
constexpr const char* kXPort = "view_xport";
constexpr const char* kYPort = "view_yport";
constexpr const char* kWPort = "view_wport";
constexpr const char* kHPort = "view_hport";
constexpr const char* kSurface = "view_surface_id";
constexpr const char* kCamera = "view_camera";

using C = CCamera;
// Row order fixes the ids, as each row takes the next free index. camera_create_view is entered
// with -1 because its count varies, and it checks the minimum itself.
const BuiltinRow kCameraBuiltins[] = {
    {"camera_create", F_CameraCreate, 0, false},
    {"camera_create_view", F_CameraCreateView, -1, false},
    {"camera_destroy", F_CameraDestroy, 1, false},
    {"camera_apply", F_CameraApply, 1, false},
    {"camera_get_active", F_CameraGetActive, 0, false},
    {"camera_get_default", F_CameraGetDefault, 0, false},
    {"camera_set_default", F_CameraSetDefault, 1, false},
    {"camera_set_view_mat", F_CameraSetMatrix<&C::SetViewMat>, 2, false},
    {"camera_set_proj_mat", F_CameraSetMatrix<&C::SetProjMat>, 2, false},
    {"camera_set_view_target", F_CameraSetInt<&C::target>, 2, false},
    {"camera_set_update_script", F_CameraSetInt<&C::updateScript>, 2, false},
    {"camera_set_begin_script", F_CameraSetInt<&C::beginScript>, 2, false},
    {"camera_set_end_script", F_CameraSetInt<&C::endScript>, 2, false},
    {"camera_set_view_pos", F_CameraSetPair<&C::viewX, &C::viewY, true>, 3, false},
    {"camera_set_view_size", F_CameraSetPair<&C::viewWidth, &C::viewHeight, true>, 3, false},
    {"camera_set_view_speed", F_CameraSetPair<&C::speedX, &C::speedY, false>, 3, false},
    {"camera_set_view_border", F_CameraSetPair<&C::borderX, &C::borderY, false>, 3, false},
    {"camera_set_view_angle", F_CameraSetViewAngle, 2, false},
    {"camera_get_view_mat", F_CameraGetMatrix<&C::view>, 1, false},
    {"camera_get_proj_mat", F_CameraGetMatrix<&C::projection>, 1, false},
    {"camera_get_view_target", F_CameraGetInt<&C::target>, 1, false},
    {"camera_get_update_script", F_CameraGetInt<&C::updateScript>, 1, false},
    {"camera_get_begin_script", F_CameraGetInt<&C::beginScript>, 1, false},
    {"camera_get_end_script", F_CameraGetInt<&C::endScript>, 1, false},
    {"camera_get_view_x", F_CameraGetFloat<&C::viewX>, 1, false},
    {"camera_get_view_y", F_CameraGetFloat<&C::viewY>, 1, false},
    {"camera_get_view_width", F_CameraGetFloat<&C::viewWidth>, 1, false},
    {"camera_get_view_height", F_CameraGetFloat<&C::viewHeight>, 1, false},
    {"camera_get_view_speed_x", F_CameraGetFloat<&C::speedX>, 1, false},
    {"camera_get_view_speed_y", F_CameraGetFloat<&C::speedY>, 1, false},
    {"camera_get_view_border_x", F_CameraGetFloat<&C::borderX>, 1, false},
    {"camera_get_view_border_y", F_CameraGetFloat<&C::borderY>, 1, false},
    {"camera_get_view_angle", F_CameraGetFloat<&C::angle>, 1, false},
    {"view_get_visible", F_ViewGet<kVisible>, 1, false},
    {"view_set_visible", F_ViewSet<kVisible>, 2, false},
    {"view_get_xport", F_ViewGet<kXPort>, 1, false},
    {"view_set_xport", F_ViewSet<kXPort>, 2, false},
    {"view_get_yport", F_ViewGet<kYPort>, 1, false},
    {"view_set_yport", F_ViewSet<kYPort>, 2, false},
    {"view_get_wport", F_ViewGet<kWPort>, 1, false},
    {"view_set_wport", F_ViewSet<kWPort>, 2, false},
    {"view_get_hport", F_ViewGet<kHPort>, 1, false},
    {"view_set_hport", F_ViewSet<kHPort>, 2, false},
    {"view_get_surface_id", F_ViewGet<kSurface>, 1, false},
    {"view_set_surface_id", F_ViewSet<kSurface>, 2, false},
    {"view_get_camera", F_ViewGet<kCamera>, 1, false},
    {"view_set_camera", F_ViewSet<kCamera>, 2, false},
};
// Adding or dropping a row stops the build until this number is changed to match.
static_assert(sizeof kCameraBuiltins / sizeof kCameraBuiltins[0] == 47);

} // namespace

// Must run before these names are looked up. A second run would append all 47 rows again, and name
// lookups would still find the first set.
void InitCameraFunctions() {
    Function_AddRows(kCameraBuiltins);
}
