// Skeleton sprites (kind 2): `CSkeletonSprite` holds a sprite's atlas and skeleton data, loaded from
// a ".json" and ".atlas" file pair; `CSkeletonInstance` is one posed copy with its animation state.
// Frame numbers become seconds at the room's speed (30 without a room; the game clock's rate,
// truncated, in layer mode).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Shim/Spine/Spine_Animation.h"

class CInstance;

struct CSkeletonSprite {
    std::unique_ptr<spine::Atlas> atlas;
    std::unique_ptr<spine::SkeletonData> data;

    CSkeletonSprite() = default;
    ~CSkeletonSprite() { Free(); }
    CSkeletonSprite(const CSkeletonSprite&) = delete;
    CSkeletonSprite& operator=(const CSkeletonSprite&) = delete;

    bool IsValid() const { return atlas && data; }
    // "<folder><name>.atlas" and "<folder><name>.json" from the save area, else the bundle.
    bool LoadFromFiles(const std::string& name, const std::string& folder);
    // The pair beside the path, its extension dropped.
    bool LoadFromFile(const char* path);
    // A sprite record's texts, stored scrambled and restored in place: the JSON text, then the
    // atlas text, then the page image (PNG) that every page of the atlas takes, at the page size
    // given. `name` labels the console lines.
    bool LoadFromData(uint8_t* json, size_t jsonLength, size_t atlasLength, size_t imageLength, int pageWidth,
                      int pageHeight, const char* name = "");
    // Releases the page textures, the data and the atlas.
    void Free();

    // The sprite draw of an instance: its own pose when the current drawing instance has one, else
    // a temporary pose of the first animation and the default skin.
    void DrawForInstance(int frame, float x, float y, float xScale, float yScale, float angle, uint32_t colour,
                         float alpha) const;
    // Appends to the ds_list every animation name, every skin name, or one new ds_map per slot
    // ("name", "bone", and "attachment": the setup attachment or "(none)"); nothing for an index that
    // names no list.
    void AnimationList(int list) const;
    void SkinList(int list) const;
    void SlotData(int list) const;

    // The posed attachments: regions as two triangles, meshes by their indices.
    void DrawPose(const spine::Skeleton& skeleton, uint32_t colour, float alpha) const;

private:
    // The atlas over its page textures, then the skeleton data; "Error: %s\n" and nothing kept when
    // either fails. `describe` adds the file loader's lines on the first region, page and default
    // skin.
    bool Read(std::string_view atlasText, std::string_view json, const std::string& folder, const std::string& label,
              bool describe);
};

class CSkeletonInstance {
public:
    explicit CSkeletonInstance(const CSkeletonSprite& sprite);

    // Poses at a frame and placement; the animation advances only when something changed.
    void Update(int frame, float x, float y, float xScale, float yScale, float angle);

    // Track 0 from its start (none: the first animation).
    void SetAnimation(const std::string* name);
    void SetAnimationExt(const std::string& name, int track);
    std::string GetAnimation(int track) const;
    void ClearTrack(int track);
    void SetMix(const std::string& from, const std::string& to, float duration);
    // truncate(duration x rate + 0.5) of the track's animation; 0 without one.
    int GetFrameCount(int track) const;
    float GetAnimationFrame(int track) const;
    void SetAnimationFrame(int track, float frame);
    // Seconds or frames of a named animation; 0 with a warning for an unknown name.
    float GetAnimationDuration(const std::string& name) const;
    int GetAnimationFrames(const std::string& name) const;
    // The skin by name (none: the default), slots back to their setup attachments.
    void SetSkin(const std::string* name);
    std::string GetSkin() const;
    void SetAttachment(const std::string& slot, const std::string* name);
    std::string GetAttachment(const std::string& slot) const;
    // A bone's setup values ("length", "x", "y", "angle", "xscale", "yscale"; a get adds "parent")
    // or its current ones ("x", "y", "angle", "xscale", "yscale"; a get adds "parent" and the world
    // values "worldX", "worldY", "worldAngleX", "worldAngleY", "worldScaleX", "worldScaleY",
    // "appliedAngle", "worldSignX", "worldSignY") into or out of a ds_map, under the data-structure
    // lock. A set reads only the keys present; setup values are the sprite's, shared by its poses.
    // False for an unknown bone or an index that names no map.
    bool BoneDataGet(const std::string& bone, int map) const;
    bool BoneDataSet(const std::string& bone, int map);
    bool BoneStateGet(const std::string& bone, int map) const;
    bool BoneStateSet(const std::string& bone, int map);

    const spine::Skeleton& Skeleton() const { return *skeleton_; }
    const spine::AnimationState& State() const { return *state_; }
    int Frame() const { return frame_; }
    bool drawCollision = false;

private:
    const spine::SkeletonData& data_;
    std::unique_ptr<spine::Skeleton> skeleton_;
    std::unique_ptr<spine::AnimationStateData> stateData_;
    std::unique_ptr<spine::AnimationState> state_;
    const spine::Animation* current_ = nullptr;
    int frame_ = 0;
    bool dirty_ = true;
    float baseScaleX_ = 1, baseScaleY_ = 1;
};

// The frames per second that frame numbers run at.
float Skeleton_FrameRate();
// The skeleton of a sprite record's block from `at` on; none, with "Error: %s\n", when its lengths
// run past the data or its texts cannot be read.
CSkeletonSprite* Skeleton_LoadRecord(const class DataRecord& record, uint64_t at);
// The sprite hooks of skeleton sprites.
void Skeleton_InstallHooks(struct SpriteHooks& hooks);
