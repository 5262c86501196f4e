// Cameras: a view and a projection matrix with their product and inverses, the view rectangle they
// were built from, and the follow logic and scripts of a camera that moves by itself. The manager
// keeps every camera sorted by id; layer-mode views draw through them and the default camera stands
// in for the views of the room draw and the surface stack. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Files/Graphics_API/Graphics_Matrix.h"
#include "Platform/MemoryManager.h"

class CInstance;
struct CRoomView;
struct SavedCamera;

class CCamera {
public:
    // Each sets its matrix, its inverse, the product view x projection and its inverse, then the
    // 2D flag.
    void SetViewMat(const Matrix4& matrix);
    void SetProjMat(const Matrix4& matrix);
    // Both matrices from the view size and angle around the centre: orthographic from z -16000, or
    // perspective from z -view width (the view width seen at the distance of the target).
    void Build2D(float centreX, float centreY);
    void BuildFromViewSize(float centreX, float centreY);
    // Rebuilds around the view rectangle's centre, the way the projection is made (_34).
    void RebuildAroundView();
    // The per-frame follow: the update script, else the target within the borders and speeds.
    void Update();
    void Begin() const;
    void End() const;
    bool IsPerspective() const { return projection.m[2][3] != 0.0f; }

    int32_t id = -1;
    Matrix4 projection = Matrix_Identity();
    Matrix4 view = Matrix_Identity();
    Matrix4 viewProjection{};
    Matrix4 inverseProjection = Matrix_Identity();
    Matrix4 inverseView = Matrix_Identity();
    Matrix4 inverseViewProjection{};
    float viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    float speedX = 0, speedY = 0; // negative: unlimited
    float borderX = 0, borderY = 0;
    float angle = 0;     // degrees
    int32_t target = -1; // an object index, an instance id above 99999, or -1
    int32_t beginScript = -1, endScript = -1, updateScript = -1;
    bool is2D = true;
    bool rebuild = false; // the view rectangle changed: a camera without target rebuilds on update

private:
    void Combine();
};

class CCameraManager {
public:
    CCamera* CreateCamera();
    // A camera over the view's rectangle with its speeds, borders and target, built 2D.
    CCamera* CreateFromView(const CRoomView& view);
    // A new camera with the source's rectangle, speeds, borders, angle, target, scripts and matrices.
    CCamera* CloneCamera(int id);
    void DestroyCamera(int id);
    // The position of the camera with that id (ascending ids), -1 when absent.
    int FindIndex(int id);
    CCamera* GetCamera(int id);
    // -1: no camera is active; an unknown id leaves the active camera as it was.
    void SetActive(int id);
    CCamera* GetActiveCamera() const { return active_; }
    // Frees every camera; the next id starts at 0 again. The script instance is forgotten.
    void Clear();
    void FreeAll() { Clear(); }
    // The instance camera scripts run on: made at room start, destroyed at room end.
    void EnsureScriptInstance();
    void DestroyScriptInstance();
    CInstance* ScriptInstance() const { return scriptInstance_.get(); }
    int Count() const { return static_cast<int>(cameras_.size()); }
    CCamera* At(int index) const { return cameras_[static_cast<size_t>(index)].get(); }

    // The saved game's camera block: every camera, and back (replacing them all).
    void Serialise(std::vector<std::unique_ptr<SavedCamera>>& out) const;
    void DeSerialise(std::vector<std::unique_ptr<SavedCamera>>& saved);

private:
    CCamera* Append(MemPtr<CCamera> camera);

    std::vector<MemPtr<CCamera>> cameras_; // ascending ids
    int32_t nextId_ = 0;
    int32_t cachedIndex_ = 0;
    CCamera* active_ = nullptr;
    MemPtr<CInstance> scriptInstance_;
};

CCameraManager& Camera_Manager();
// The camera the room draw's views and the surface stack drive in layer mode (-1: none).
int32_t& Camera_DefaultId();
// The game data's reset: every camera freed, then the default camera (id 0) made.
void Camera_ResetForGame();

// Applies the camera to the device, the legacy view rectangle and the current view bounds.
void Camera_UpdateVisibleArea(CCamera& camera);
// Drives the default camera from a view rectangle and makes it the active camera.
void Camera_ApplyView(float x, float y, float width, float height, float angle);
// The mapping, tiling, outside-view and saved-game services the cameras fill.
void Camera_InstallServices();
// camera_* and view_* builtins.
void InitCameraFunctions();
