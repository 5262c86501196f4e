/*
 * Owns the cameras, hands out their ids and converts them to and from saved-game records. The
 * array stays in ascending id order: new ids come from a rising counter and loading sorts at the
 * end, and FindIndex depends on that order to stop early. The active camera is a plain pointer
 * into the same array, so whatever removes cameras must also clear it.
 */
#include <algorithm>
#include <cstring>

#include "Files/Code/Code_Instance.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_SaveFormat.h"

namespace {

// The saved matrices' order.
Matrix4 CCamera::*const kSavedMatrices[6] = {&CCamera::projection,     &CCamera::view,
                                             &CCamera::viewProjection, &CCamera::inverseProjection,
                                             &CCamera::inverseView,    &CCamera::inverseViewProjection};
// The order is the layout of SavedCamera's view array, so moving an entry would load old values
// into the wrong fields. CopySettings walks the same list, which means a field added here is
// cloned too, but the literal 9 in both save loops must follow.
float CCamera::*const kSavedFields[9] = {&CCamera::viewX,      &CCamera::viewY,   &CCamera::viewWidth,
                                         &CCamera::viewHeight, &CCamera::speedX,  &CCamera::speedY,
                                         &CCamera::borderX,    &CCamera::borderY, &CCamera::angle};
// Saved by position as well: begin, end, update.
int32_t CCamera::*const kSavedScripts[3] = {&CCamera::beginScript, &CCamera::endScript,
                                            &CCamera::updateScript};

// The view rectangle, speeds, borders, angle, target and scripts.
void CopySettings(CCamera& to, const CCamera& from) {
    // The id, matrices, is2D and rebuild flag are left alone; CloneCamera sets the matrices
    // itself, which also settles is2D.
    for (float CCamera::*field : kSavedFields)
        to.*field = from.*field;
    to.target = from.target;
    for (int32_t CCamera::*script : kSavedScripts)
        to.*script = from.*script;
}

} // namespace

CCameraManager& Camera_Manager() {
    static CCameraManager manager;
    return manager;
}

int32_t& Camera_DefaultId() {
    static int32_t id = -1;
    return id;
}

void Camera_ResetForGame() {
    CCameraManager& manager = Camera_Manager();
    manager.Clear();
    // Clear has just put the counter back to 0, so this camera receives id 0.
    Camera_DefaultId() = manager.CreateCamera()->id;
}

// Adds at the end without sorting, so the caller must pass a higher id than those present or sort
// afterwards, as DeSerialise does.
CCamera* CCameraManager::Append(MemPtr<CCamera> camera) {
    cameras_.push_back(std::move(camera));
    return cameras_.back().get();
}

CCamera* CCameraManager::CreateCamera() {
    MemPtr<CCamera> camera = MakeMem<CCamera>();
    // The counter does not go back when a camera is destroyed, so an old id is not handed to a new
    // camera until Clear.
    camera->id = nextId_++;
    return Append(std::move(camera));
}

CCamera* CCameraManager::CreateFromView(const CRoomView& view) {
    CCamera* camera = CreateCamera();
    camera->viewX = view.x;
    camera->viewY = view.y;
    camera->viewWidth = view.width;
    camera->viewHeight = view.height;
    camera->speedX = static_cast<float>(view.hspeed);
    camera->speedY = static_cast<float>(view.vspeed);
    camera->borderX = static_cast<float>(view.borderX);
    camera->borderY = static_cast<float>(view.borderY);
    camera->target = view.follow;
    // The rectangle is given by its top-left corner and the matrices need its centre: x 100 with
    // width 640 gives 420.
    camera->Build2D(view.x + view.width * 0.5f, view.y + view.height * 0.5f);
    return camera;
}

CCamera* CCameraManager::CloneCamera(int id) {
    const CCamera* source = GetCamera(id);
    if (!source) return nullptr;
    const Matrix4 view = source->view, projection = source->projection;
    CCamera* camera = CreateCamera(); // may move the array: source is not used after this
    // The source is looked up again by id, since creating the clone may have grown the array.
    CopySettings(*camera, *GetCamera(id));
    // Setting the two matrices through these calls also recomputes the inverses, the product and
    // the 2D flag for the clone.
    camera->SetViewMat(view);
    camera->SetProjMat(projection);
    return camera;
}

void CCameraManager::DestroyCamera(int id) {
    const int index = FindIndex(id);
    if (index < 0) return;
    // Must come before the erase, which frees the camera and would leave active_ dangling.
    if (active_ == cameras_[static_cast<size_t>(index)].get()) active_ = nullptr;
    cameras_.erase(cameras_.begin() + index);
    cachedIndex_ = 0;
}

int CCameraManager::FindIndex(int id) {
    const int count = Count();
    // Repeated lookups of one camera skip the search. The id is compared again, so an index that
    // no longer fits costs a search but never returns the wrong camera.
    if (cachedIndex_ < count && cameras_[static_cast<size_t>(cachedIndex_)]->id == id) return cachedIndex_;
    for (int i = 0; i < count; ++i) {
        const int32_t current = cameras_[static_cast<size_t>(i)]->id;
        // Ids ascend, so none after this one can match.
        if (current > id) break;
        if (current == id) return cachedIndex_ = i;
    }
    return -1;
}

CCamera* CCameraManager::GetCamera(int id) {
    const int index = FindIndex(id);
    return index < 0 ? nullptr : At(index);
}

void CCameraManager::SetActive(int id) {
    if (id == -1) {
        active_ = nullptr;
        return;
    }
    // An unknown id keeps the current camera rather than switching to none.
    if (CCamera* camera = GetCamera(id)) active_ = camera;
}

void CCameraManager::Clear() {
    cameras_.clear();
    nextId_ = 0;
    cachedIndex_ = 0;
    active_ = nullptr;
}

void CCameraManager::EnsureScriptInstance() {
    if (!scriptInstance_) scriptInstance_ = MakeMem<CInstance>(0.0f, 0.0f, -1, -1, false);
}

void CCameraManager::DestroyScriptInstance() {
    scriptInstance_.reset();
}

void CCameraManager::Serialise(std::vector<std::unique_ptr<SavedCamera>>& out) const {
    out.clear();
    for (const MemPtr<CCamera>& camera : cameras_) {
        auto saved = std::make_unique<SavedCamera>();
        saved->id = camera->id;
        for (int i = 0; i < 6; ++i)
            std::memcpy(saved->matrices[i], &((*camera).*kSavedMatrices[i]).m, sizeof saved->matrices[i]);
        for (int i = 0; i < 9; ++i)
            saved->view[i] = (*camera).*kSavedFields[i];
        saved->target = camera->target;
        for (int i = 0; i < 3; ++i)
            saved->scripts[i] = (*camera).*kSavedScripts[i];
        saved->is2D = camera->is2D;
        saved->rebuild = camera->rebuild;
        out.push_back(std::move(saved));
    }
}

// The ids read raise the next id past the highest of them, and the array stays sorted, so new
// cameras never repeat an id and the ascending lookup holds.
void CCameraManager::DeSerialise(std::vector<std::unique_ptr<SavedCamera>>& saved) {
    cameras_.clear();
    cachedIndex_ = 0;
    // The camera it pointed to has just been freed; no camera is active until SetActive is called
    // again.
    active_ = nullptr;
    // This pass finishes before any camera is made, so a record with id -1 gets a number above all
    // the saved ones. With the counter at 1 and records 0, -1 and 5, it rises to 6, the -1 record
    // becomes 6 and the next new camera gets 7.
    for (const std::unique_ptr<SavedCamera>& record : saved)
        if (record && record->id >= nextId_) nextId_ = record->id + 1;
    for (const std::unique_ptr<SavedCamera>& record : saved) {
        if (!record) continue;
        MemPtr<CCamera> camera = MakeMem<CCamera>();
        camera->id = record->id == -1 ? nextId_++ : record->id;
        for (int i = 0; i < 6; ++i)
            std::memcpy(&((*camera).*kSavedMatrices[i]).m, record->matrices[i], sizeof record->matrices[i]);
        for (int i = 0; i < 9; ++i)
            (*camera).*kSavedFields[i] = record->view[i];
        camera->target = record->target;
        for (int i = 0; i < 3; ++i)
            (*camera).*kSavedScripts[i] = record->scripts[i];
        camera->is2D = record->is2D;
        camera->rebuild = record->rebuild;
        Append(std::move(camera));
    }
    // Renumbered records may sit in the middle: 0, 6, 5 from the example above must become 0, 5,
    // 6, or FindIndex would stop at 6 and miss 5.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const MemPtr<CCamera>& a, const MemPtr<CCamera>& b) { return a->id < b->id; });
}
