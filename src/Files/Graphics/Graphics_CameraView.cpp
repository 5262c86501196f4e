// What a camera does to the device and to the views: the visible area read back from its matrices,
// the default camera driven by a view rectangle, and the services of the mapping, the tiling, the
// outside-view events and the saved games.
#include <algorithm>
#include <cmath>

#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Graphics_TransformViews.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_SaveFormat.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Surface/Surface_Main.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

// The clip-space point (x, y, 0) through the inverse view-projection (orthographic: w stays 1).
Vec3 ToRoom(const Matrix4& m, float x, float y) {
    return {x * m.m[0][0] + y * m.m[1][0] + m.m[3][0], x * m.m[0][1] + y * m.m[1][1] + m.m[3][1],
            x * m.m[0][2] + y * m.m[1][2] + m.m[3][2]};
}

float Distance(const Vec3& a, const Vec3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The angle of the view's up direction in degrees, in the sense the views are built with (an angle
// a turns up to (sin -a, cos -a)), so that a camera read back is built again the same way. Rounding
// may push the cosine past 1, and a degenerate matrix gives no direction at all: the cosine is
// clamped, no direction is angle 0.
float UpAngle(const Vec3& down, const Vec3& up) {
    const Vec3 direction = Vec3{up.x - down.x, up.y - down.y, up.z - down.z}.Normalised();
    if (direction.x == 0.0f && direction.y == 0.0f && direction.z == 0.0f) return 0.0f;
    float angle = std::acos(std::clamp(direction.y, -1.0f, 1.0f));
    if (direction.x > 0) angle = kTwoPi - angle;
    return angle / kTwoPi * 360.0f;
}

// The legacy view rectangle and the current view bounds computed from it.
void SetLegacyView(float x, float y, float width, float height, float angle) {
    TransformState& t = GR_Transform_State();
    t.viewX = x, t.viewY = y, t.viewWidth = width, t.viewHeight = height, t.viewAngle = angle;
    GR_D3D_ComputeViewRect(x, y, width, height, angle);
    GR_D3D_InvalidateViewBounds();
}

void SetPerspective(CCamera& camera, float x, float y, float width, float height, float angle) {
    const Vec3 centre{x + width * 0.5f, y + height * 0.5f, 0};
    Matrix4 lookAt, perspective;
    Matrix_BuildLookAt(lookAt, {centre.x, centre.y, -width}, centre, Transform_UpVector(angle));
    Matrix_BuildPerspective(perspective, 1.0f, -(height / width), 1.0f, 32000.0f);
    camera.SetViewMat(lookAt);
    camera.SetProjMat(perspective);
}

bool CameraMatrices(int id, Matrix4& viewProjection, Matrix4& inverse) {
    const CCamera* camera = Camera_Manager().GetCamera(id);
    if (!camera) return false;
    viewProjection = camera->viewProjection;
    inverse = camera->inverseViewProjection;
    return true;
}

bool ActiveIsPlain2D() {
    const CCamera* camera = Camera_Manager().GetActiveCamera();
    return !camera || camera->is2D;
}

// The clip-space corners (-1, 1), (1, 1), (1, -1), (-1, -1) in the room, after a rebuild the
// camera asked for.
bool CameraOutline(int id, ViewCorner corners[4]) {
    CCamera* camera = Camera_Manager().GetCamera(id);
    if (!camera) return false;
    if (camera->rebuild && camera->target < 0) camera->RebuildAroundView();
    const float clip[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    const Matrix4& m = camera->inverseViewProjection;
    for (int k = 0; k < 4; ++k) {
        const float x = clip[k][0], y = clip[k][1];
        const float w = x * m.m[0][3] + y * m.m[1][3] + m.m[3][3];
        const Vec3 p = ToRoom(m, x, y);
        corners[k] = w != 0.0f ? ViewCorner{p.x / w, p.y / w} : ViewCorner{p.x, p.y};
    }
    return true;
}

} // namespace

void Camera_UpdateVisibleArea(CCamera& camera) {
    if (camera.IsPerspective()) {
        const CRoom* room = Run_CurrentRoom();
        SetLegacyView(0, 0, room ? static_cast<float>(room->width) : 1.0f,
                      room ? static_cast<float>(room->height) : 1.0f, 0);
    } else {
        const Matrix4& inverse = camera.inverseViewProjection;
        const float width = Distance(ToRoom(inverse, -1, 0), ToRoom(inverse, 1, 0));
        const float height = Distance(ToRoom(inverse, 0, -1), ToRoom(inverse, 0, 1));
        const float angle = UpAngle(ToRoom(inverse, 0, -1), ToRoom(inverse, 0, 1));
        const float centreX = camera.inverseView.m[3][0], centreY = camera.inverseView.m[3][1];
        SetLegacyView(centreX - width * 0.5f, centreY - height * 0.5f, width, height, angle);
    }
    Matrix4 projection = camera.projection;
    for (auto& row : projection.m) // x diag(1, -1, 1, 1): y points down on the device
        row[1] = -row[1];
    GR_D3D_SetTransform(0, camera.view);
    GR_D3D_SetTransform(1, projection);
}

void Camera_ApplyView(float x, float y, float width, float height, float angle) {
    CCameraManager& manager = Camera_Manager();
    CCamera* camera = manager.GetCamera(Camera_DefaultId());
    if (!camera) return;
    if (camera->is2D) {
        camera->viewX = x, camera->viewY = y, camera->viewWidth = width, camera->viewHeight = height;
        camera->angle = angle;
        camera->Build2D(x + width * 0.5f, y + height * 0.5f);
        Camera_UpdateVisibleArea(*camera);
    } else {
        SetPerspective(*camera, x, y, width, height, angle);
        Camera_UpdateVisibleArea(*camera);
        SetLegacyView(x, y, width, height, angle);
    }
    manager.SetActive(camera->id);
    Camera_UpdateVisibleArea(*camera);
}

void Camera_InstallServices() {
    GR_Camera_Hooks() = CameraHooks{CameraMatrices, ActiveIsPlain2D};
    Step_Services().cameraOutline = CameraOutline;
    Surface_Hooks().applyView = Camera_ApplyView; // the surface stack's views in layer mode
    SaveGameServices& save = SaveGame_Services();
    save.saveCameras = [](std::vector<std::unique_ptr<SavedCamera>>& out) {
        Camera_Manager().Serialise(out);
    };
    save.loadCameras = [](std::vector<std::unique_ptr<SavedCamera>>& in) {
        Camera_Manager().DeSerialise(in);
    };
}
