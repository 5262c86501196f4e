#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Animation/Animation_SkeletonKit.h"

#include <algorithm>
#include <cmath>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_GameClock.h"
#include "Files/Run/Run_Instances.h"
#include "Shim/Spine/Spine_Callbacks.h"

namespace {
// The whole file from the save area, else the bundle; empty when it is in neither.
std::string ReadText(const std::string& path) {
    size_t length = 0;
    const MemBlock data = ReadWholeFile(MapExistingPath(path.c_str()), length);
    return data ? std::string(reinterpret_cast<const char*>(data.get()), length) : std::string();
}

// a - floor(a / b) x b, a itself when b <= 0.
float Wrap(float a, float b) {
    return b > 0 ? a - std::floor(a / b) * b : a;
}
int Modulo(int a, int b) {
    const int m = a % b;
    return m < 0 ? m + b : m;
}
} // namespace

float Skeleton_FrameRate() {
    if (GR_Settings().layerMode) return std::trunc(static_cast<float>(Run_GameClock().GetFps()));
    const CRoom* room = Run_CurrentRoom();
    return room ? static_cast<float>(room->speed) : 30.0f;
}

bool CSkeletonSprite::LoadFromFiles(const std::string& name, const std::string& folder) {
    Free();
    const std::string atlasText = ReadText(folder + name + ".atlas");
    const std::string json = ReadText(folder + name + ".json");
    if (atlasText.empty() || json.empty()) return false;
    return Read(atlasText, json, folder, folder + name, true);
}

bool CSkeletonSprite::Read(std::string_view atlasText, std::string_view json, const std::string& folder,
                           const std::string& label, bool describe) {
    Skeleton_InstallKitCallbacks();
    auto readAtlas = std::make_unique<spine::Atlas>();
    std::string error;
    if (!spine::Atlas_Load(atlasText.data(), atlasText.size(), folder, *readAtlas, error)) {
        ErrorConsole->Output("Error: %s\n", error.c_str());
        return false;
    }
    if (describe && !readAtlas->regions.empty()) {
        const spine::AtlasRegion& r = readAtlas->regions.front();
        ErrorConsole->Output("First region name: %s, x: %d, y: %d\n", r.name.c_str(), r.x, r.y);
    }
    if (describe && !readAtlas->pages.empty()) {
        const spine::AtlasPage& p = readAtlas->pages.front();
        ErrorConsole->Output("First page name: %s, size: %d, %d\n", p.name.c_str(), p.width, p.height);
    }
    auto readData = spine::SkeletonJson_Read(json.data(), json.size(), *readAtlas, error);
    if (!readData) {
        ErrorConsole->Output("Error: %s\n", error.c_str());
        Skeleton_ReleaseAtlas(*readAtlas);
        return false;
    }
    for (const std::string& skipped : readData->skipped)
        ErrorConsole->Output("Skeleton %s: not read: %s\n", label.c_str(), skipped.c_str());
    if (describe)
        ErrorConsole->Output("Default skin name: %s\n", readData->defaultSkin >= 0
                                                             ? readData->skins[static_cast<size_t>(readData->defaultSkin)].name.c_str()
                                                             : "");
    atlas = std::move(readAtlas);
    data = std::move(readData);
    return true;
}

bool CSkeletonSprite::LoadFromFile(const char* path) {
    std::string whole = path ? path : "";
    const size_t slash = whole.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? "" : whole.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? whole : whole.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    if (dot != std::string::npos) file.resize(dot);
    return LoadFromFiles(file, folder);
}

void CSkeletonSprite::Free() {
    data.reset();
    if (atlas) Skeleton_ReleaseAtlas(*atlas);
    atlas.reset();
}

void CSkeletonSprite::DrawPose(const spine::Skeleton& skeleton, uint32_t colour, float alpha) const {
    struct Vertex {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    const float z = GR_Transform_State().drawDepth;
    const float tint[3] = {static_cast<float>(colour & 0xFF) / 255, static_cast<float>((colour >> 8) & 0xFF) / 255,
                           static_cast<float>((colour >> 16) & 0xFF) / 255};
    std::vector<float> world;
    for (const int index : skeleton.drawOrder) {
        const spine::Slot& slot = skeleton.slots[static_cast<size_t>(index)];
        const spine::Attachment* a = slot.attachment;
        if (!a || a->kind == spine::AttachmentKind::BoundingBox || !a->region) continue;
        const spine::Colour& c = slot.colour;
        const spine::Colour& s = skeleton.colour;
        const auto channel = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255); };
        const uint32_t argb = channel(c.a * s.a * alpha) << 24 | channel(c.r * s.r * tint[0]) << 16 |
                              channel(c.g * s.g * tint[1]) << 8 | channel(c.b * s.b * tint[2]);
        const spine::AtlasPage& page = atlas->pages[static_cast<size_t>(a->region->page)];
        TextureObject* texture = GR_Texture_Get(page.texture);
        if (a->kind == spine::AttachmentKind::Region) {
            float corners[8];
            skeleton.RegionWorld(slot, corners);
            auto* out = static_cast<Vertex*>(GR_Batch_AllocVerts(4, texture, 24, 6));
            if (!out) return;
            for (const int k : {1, 2, 3, 3, 0, 1})
                *out++ = {corners[2 * k], corners[2 * k + 1], z, argb, a->uvs[static_cast<size_t>(2 * k)],
                          a->uvs[static_cast<size_t>(2 * k + 1)]};
        } else {
            world.resize(static_cast<size_t>(a->vertices.count) * 2);
            skeleton.VerticesWorld(slot, a->vertices, world.data());
            const int count = static_cast<int>(a->triangles.size());
            auto* out = static_cast<Vertex*>(GR_Batch_AllocVerts(4, texture, 24, count));
            if (!out) return;
            for (const uint16_t i : a->triangles)
                *out++ = {world[2u * i], world[2u * i + 1], z, argb, a->meshUvs[2u * i], a->meshUvs[2u * i + 1]};
        }
    }
}

void CSkeletonSprite::DrawForInstance(int frame, float x, float y, float xScale, float yScale, float angle,
                                      uint32_t colour, float alpha) const {
    if (!IsValid()) return;
    spine::Skeleton::SetYDown(true);
    const CInstance* current = CurrentDrawInstance();
    if (current && current->skeleton) {
        current->skeleton->Update(frame, x, y, xScale, yScale, angle);
        DrawPose(current->skeleton->Skeleton(), colour, alpha);
        return;
    }
    CSkeletonInstance pose(*this);
    pose.Update(frame, x, y, xScale, yScale, angle);
    DrawPose(pose.Skeleton(), colour, alpha);
}

CSkeletonInstance::CSkeletonInstance(const CSkeletonSprite& sprite) : data_(*sprite.data) {
    skeleton_ = std::make_unique<spine::Skeleton>(data_);
    baseScaleX_ = data_.bones.front().scaleX;
    baseScaleY_ = data_.bones.front().scaleY;
    stateData_ = std::make_unique<spine::AnimationStateData>(data_);
    state_ = std::make_unique<spine::AnimationState>(*stateData_);
    SetAnimation(nullptr);
    skeleton_->SetSlotsToSetupPose();
}

void CSkeletonInstance::Update(int f, float x, float y, float xScale, float yScale, float angle) {
    const float gx = std::fabs(xScale * baseScaleX_), gy = std::fabs(yScale * baseScaleY_);
    spine::Bone& root = skeleton_->bones.front();
    const bool flipX = xScale * baseScaleX_ < 0, flipY = yScale * baseScaleY_ < 0;
    // A flip alone changes the pose too.
    const bool changed = dirty_ || f != frame_ || x != skeleton_->x || y != skeleton_->y || gx != root.scaleX ||
                         gy != root.scaleY || angle != root.rotation || flipX != skeleton_->flipX ||
                         flipY != skeleton_->flipY;
    if (!changed) return;
    const int frames = GetFrameCount(0);
    if (frames > 0 && current_) {
        const int now = Modulo(f, frames), before = Modulo(frame_, frames);
        int d = now - before;
        // A wrap to the start counts as one frame forward.
        if (before - now >= frames - 1) d += frames;
        state_->Update(static_cast<float>(d) / static_cast<float>(frames) * current_->duration);
    }
    state_->Apply(*skeleton_);
    frame_ = f;
    skeleton_->x = x;
    skeleton_->y = y;
    skeleton_->flipX = flipX;
    skeleton_->flipY = flipY;
    root.scaleX = gx;
    root.scaleY = gy;
    root.rotation = angle;
    dirty_ = false;
    skeleton_->UpdateWorldTransform();
}

void CSkeletonInstance::SetAnimation(const std::string* name) {
    const spine::Animation* a = name ? data_.FindAnimation(*name) : (data_.animations.empty() ? nullptr : &data_.animations.front());
    if (!a) return;
    state_->SetAnimation(0, a, true);
    current_ = a;
    frame_ = 0;
    dirty_ = true;
}

void CSkeletonInstance::SetAnimationExt(const std::string& name, int track) {
    const spine::Animation* a = data_.FindAnimation(name);
    if (!a || track < 0) return;
    state_->SetAnimation(track, a, true);
    if (track == 0) current_ = a, frame_ = 0;
    dirty_ = true;
}

std::string CSkeletonInstance::GetAnimation(int track) const {
    const spine::TrackEntry* entry = state_->Track(track);
    return entry && entry->animation ? entry->animation->name : "";
}

void CSkeletonInstance::ClearTrack(int track) {
    state_->ClearTrack(track);
    if (track == 0) current_ = nullptr;
    dirty_ = true;
}

void CSkeletonInstance::SetMix(const std::string& from, const std::string& to, float duration) {
    stateData_->SetMix(from, to, duration);
}

int CSkeletonInstance::GetFrameCount(int track) const {
    const spine::TrackEntry* entry = state_->Track(track);
    if (!entry || !entry->animation) return 0;
    return static_cast<int>(entry->animation->duration * Skeleton_FrameRate() + 0.5f);
}

float CSkeletonInstance::GetAnimationFrame(int track) const {
    const spine::TrackEntry* entry = state_->Track(track);
    if (!entry || !entry->animation) return 0;
    const float rate = Skeleton_FrameRate();
    return Wrap(entry->time * rate, entry->animation->duration * rate);
}

void CSkeletonInstance::SetAnimationFrame(int track, float frame) {
    spine::TrackEntry* entry = state_->Track(track);
    if (!entry || !entry->animation) return;
    const float rate = Skeleton_FrameRate();
    entry->time = Wrap(frame, entry->animation->duration * rate) / rate;
    entry->lastTime = entry->time;
    dirty_ = true;
}

float CSkeletonInstance::GetAnimationDuration(const std::string& name) const {
    if (const spine::Animation* a = data_.FindAnimation(name)) return a->duration;
    ErrorConsole->Output("WARNING: Could not find animation \"%s\"\n", name.c_str());
    return 0;
}

int CSkeletonInstance::GetAnimationFrames(const std::string& name) const {
    if (const spine::Animation* a = data_.FindAnimation(name))
        return static_cast<int>(a->duration * Skeleton_FrameRate() + 0.5f);
    ErrorConsole->Output("WARNING: Could not find animation \"%s\"\n", name.c_str());
    return 0;
}

void CSkeletonInstance::SetSkin(const std::string* name) {
    const std::string fallback = data_.defaultSkin >= 0 ? data_.skins[static_cast<size_t>(data_.defaultSkin)].name : "";
    if (!skeleton_->SetSkin(name ? name : (fallback.empty() ? nullptr : &fallback))) return;
    skeleton_->SetSlotsToSetupPose();
    dirty_ = true;
}

std::string CSkeletonInstance::GetSkin() const {
    return skeleton_->skin ? skeleton_->skin->name : "";
}

void CSkeletonInstance::SetAttachment(const std::string& slotName, const std::string* name) {
    const int slot = data_.FindSlot(slotName);
    if (slot < 0) return;
    spine::Slot& s = skeleton_->slots[static_cast<size_t>(slot)];
    if (!name) {
        s.attachment = nullptr;
        return;
    }
    const spine::Attachment* found = skeleton_->FindAttachment(slot, *name);
    for (size_t i = 0; !found && i < data_.skins.size(); ++i)
        found = data_.skins[i].Find(slot, *name);
    if (found) s.attachment = found;
}

std::string CSkeletonInstance::GetAttachment(const std::string& slotName) const {
    const int slot = data_.FindSlot(slotName);
    if (slot < 0) return "";
    const spine::Attachment* a = skeleton_->slots[static_cast<size_t>(slot)].attachment;
    return a ? a->name : "";
}
