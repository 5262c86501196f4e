/*
 * Keeps a camera's matrices consistent and moves the camera each frame. Every change of view or
 * projection goes through SetViewMat or SetProjMat, which refresh the inverse and then the
 * combined matrices. Update picks one way to move, and the rebuild functions turn the resulting
 * view rectangle back into matrices.
 */
#include "Files/Graphics/Graphics_Camera.h"

#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Value.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics_API/Graphics_TransformViews.h"
#include "Files/Run/Run_Event.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_Global.h"

namespace {

constexpr float kNear = 1.0f, kFar = 32000.0f;

Matrix4 Inverse(const Matrix4& matrix) {
    Matrix4 inverse = matrix;
    Matrix_Invert(inverse);
    return inverse;
}

// True when x, y and z do not mix and there is no perspective term.
bool ProjectionIs2D(const Matrix4& p) {
    return p.m[2][3] == 0.0f && p.m[1][0] == 0.0f && p.m[2][0] == 0.0f && p.m[0][1] == 0.0f &&
           p.m[2][1] == 0.0f && p.m[0][2] == 0.0f && p.m[1][2] == 0.0f;
}

// With event_object the camera's id; self and other are the global object with script objects on,
// else the manager's script instance (nothing runs without one).
void RunCameraScript(int script, int cameraId) {
    if (script == -1) return;
    CInstance* self = Runner_Game().header.scriptObjects ? Instance_AsSelf(Variable_GlobalObject())
                                                         : Camera_Manager().ScriptInstance();
    if (!self) return;
    // The running event's type and number are carried over, so the script sees only the event
    // object changed.
    const EventGlobals current = Event_Globals();
    const EventGlobalsScope scope(cameraId, current.type, current.number);
    ScopedValue result;
    Script_Perform(script, self, self, 0, &result.Get(), nullptr);
}

} // namespace

void CCamera::Combine() {
    // The order matters: view comes first, then projection.
    Matrix_Multiply(viewProjection, view, projection);
    inverseViewProjection = Inverse(viewProjection);
    is2D = ProjectionIs2D(projection) && view.m[0][2] == 0.0f && view.m[1][2] == 0.0f;
}

void CCamera::SetViewMat(const Matrix4& matrix) {
    view = matrix;
    inverseView = Inverse(matrix);
    Combine();
}

void CCamera::SetProjMat(const Matrix4& matrix) {
    projection = matrix;
    inverseProjection = Inverse(matrix);
    Combine();
}

void CCamera::Build2D(float centreX, float centreY) {
    Matrix4 lookAt, ortho;
    // With the eye at z -16000 and planes at 1 and 32000, depths from -15999 to 16000 are visible.
    Matrix_BuildLookAt(lookAt, {centreX, centreY, -16000.0f}, {centreX, centreY, 0},
                       Transform_UpVector(angle));
    Matrix_BuildOrtho(ortho, viewWidth, viewHeight, kNear, kFar);
    SetViewMat(lookAt);
    SetProjMat(ortho);
}

void CCamera::BuildFromViewSize(float centreX, float centreY) {
    Matrix4 lookAt, perspective;
    Matrix_BuildLookAt(lookAt, {centreX, centreY, -viewWidth}, {centreX, centreY, 0},
                       Transform_UpVector(angle));
    // The frustum is 1 wide at distance 1, so it is viewWidth wide at the target: a 640 x 480 view
    // has ratio 0.75 and spans 640 x 480 at distance 640. viewWidth divides, so it must not be
    // zero.
    Matrix_BuildPerspective(perspective, 1.0f, -(viewHeight / viewWidth), kNear, kFar);
    SetViewMat(lookAt);
    SetProjMat(perspective);
}

void CCamera::RebuildAroundView() {
    const float centreX = viewX + viewWidth * 0.5f, centreY = viewY + viewHeight * 0.5f;
    // Read before the projection is replaced, so a camera keeps its kind across rebuilds.
    if (IsPerspective())
        BuildFromViewSize(centreX, centreY);
    else
        Build2D(centreX, centreY);
}

void CCamera::Update() {
    // An update script replaces both following and rebuilding. With a target, only a true result
    // from View_Follow rebuilds, and the rebuild flag is not consulted.
    if (updateScript != -1) {
        RunCameraScript(updateScript, id);
        return;
    }
    if (target >= 0) {
        if (View_Follow(target, viewX, viewY, viewWidth, viewHeight, borderX, borderY, speedX, speedY))
            RebuildAroundView();
        return;
    }
    if (rebuild) RebuildAroundView();
}

void CCamera::Begin() const {
    RunCameraScript(beginScript, id);
}

void CCamera::End() const {
    RunCameraScript(endScript, id);
}
