// Skeleton sprites (kind 2): `CSkeletonSprite` holds a sprite's atlas and skeleton data, loaded from
// a ".json" and ".atlas" file pair; `CSkeletonInstance` is one posed copy with its animation state,
// its bounding polygons and the attachments made from sprites. Frame numbers become seconds at the
// room's speed (30 without a room; the game clock's rate, truncated, in layer mode).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Shim/Spine/Spine_Animation.h"
#include "Shim/Spine/Spine_Bounds.h"

class CInstance;
class CSprite;
class CSkeletonInstance;
struct InstanceBBox;

// Where and how a skeleton is posed: the frame number, position, scales and angle (degrees).
struct SkeletonPose {
    int frame = 0;
    float x = 0, y = 0, xScale = 1, yScale = 1, angle = 0;
};

// An event key that an apply passed, copied out of the data (a handler may free the data).
struct SkeletonEvent {
    int track;
    std::string name;
    int intValue;
    float floatValue;
    std::string text;
};

struct CSkeletonSprite {
    std::unique_ptr<spine::Atlas> atlas;
    std::unique_ptr<spine::SkeletonData> data;
    // Expires with this sprite: a temporary pose learns from it that an event handler freed the
    // sprite under it.
    const std::shared_ptr<const char> life = std::make_shared<const char>();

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

    // Appends to the ds_list every animation name, every skin name, or one new ds_map per slot
    // ("name", "bone", and "attachment": the setup attachment or "(none)"); nothing for an index that
    // names no list.
    void AnimationList(int list) const;
    void SkinList(int list) const;
    void SlotData(int list) const;

    // draw_skeleton: the instance's own pose when it has one of this sprite, else a temporary one;
    // a name that differs from the pose's sets it, none goes back to the first animation (from
    // frame 0) and the default skin.
    void Draw(const std::string* animation, const std::string* skin, const SkeletonPose& at, uint32_t colour,
              float alpha, CInstance* instance) const;
    // draw_skeleton_time: the frame nearest the time (frame 0 for an animation without length).
    void DrawTime(const std::string* animation, const std::string* skin, float seconds, const SkeletonPose& at,
                  uint32_t colour, float alpha) const;
    // draw_skeleton_instance: a copy of the source, posed here, keeping the source's attachments
    // made from sprites and its emptied slots.
    void DrawInstance(const CSkeletonInstance& source, const std::string* animation, const std::string* skin,
                      const SkeletonPose& at, uint32_t colour, float alpha) const;
    // draw_skeleton_collision: the bounds' box and every bounding polygon as outlines.
    void DrawCollision(const std::string* animation, const SkeletonPose& at) const;
    // The sprite draw of an instance: its own pose (raising its events) when the current drawing
    // instance has one of this sprite, else a temporary pose of the first animation and default skin.
    void DrawForInstance(const SkeletonPose& at, uint32_t colour, float alpha) const;
    // The posed attachments: regions as two triangles, meshes by their indices.
    void DrawPose(const CSkeletonInstance& pose, uint32_t colour, float alpha) const;
    // The box of the bounds as four lines, each polygon closed, in the current draw colour.
    void DrawBounds(const CSkeletonInstance& pose) const;

private:
    // The atlas over its page textures, then the skeleton data; "Error: %s\n" and nothing kept when
    // either fails. `describe` adds the file loader's lines on the first region, page and default
    // skin.
    bool Read(std::string_view atlasText, std::string_view json, const std::string& folder, const std::string& label,
              bool describe);
};

class CSkeletonInstance {
public:
    // Over a valid sprite (IsValid): the first animation on track 0, the default skin, the setup pose.
    explicit CSkeletonInstance(const CSkeletonSprite& sprite);
    ~CSkeletonInstance();
    CSkeletonInstance(const CSkeletonInstance&) = delete;
    CSkeletonInstance& operator=(const CSkeletonInstance&) = delete;

    // Made again over the source's sprite and posed like it: its animation, skin, attachments (those
    // made from sprites too), mixes and draw-collision flag.
    void CopyFrom(const CSkeletonInstance& source);

    // Poses at a frame and placement; the animation advances only when something changed. With an
    // instance, its animation-update event runs before the world transform. Animation events go to
    // the current drawing instance. False when an event freed this pose (it must not be touched).
    bool Update(const SkeletonPose& at, CInstance* instance = nullptr);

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
    // The attachment of that name for the slot: the current skin's, any other skin's, then one made
    // from a sprite (extras only: only those); none empties the slot; a name not found changes nothing.
    void SetAttachment(const std::string& slot, const std::string* name, bool extrasOnly = false);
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
    // True when a skin has that attachment for the slot or one made from a sprite has that name.
    bool FindAttachment(const std::string& slot, const std::string& name) const;
    // skeleton_attachment_create: a region attachment of the sprite's frame (frame modulo its count)
    // placed at the origin, scales and rotation. A sprite without frames on texture entries gets the
    // error line and makes nothing (false).
    bool AttachSprite(const std::string& name, const CSprite& sprite, int frame, float xOrigin, float yOrigin,
                      float xScale, float yScale, float rotation);

    // The bounding polygons' box at a pose, sides rounded; false without polygons.
    bool GetBoundingBox(InstanceBBox& box, const SkeletonPose& at);
    // The polygons' box after a world-transform update; false without polygons.
    bool GetMinMax(float& minX, float& minY, float& maxX, float& maxY);
    int GetBoundsCount();
    // The polygon's attachment name and its points (x, y pairs); false out of range.
    bool GetBounds(int index, std::string& name, std::vector<float>& points) const;

    // Collision tests at a pose (no events).
    bool CollidePoint(const SkeletonPose& at, float px, float py);
    bool CollideLine(const SkeletonPose& at, float x1, float y1, float x2, float y2);
    // A rectangle meets a polygon that an edge or the diagonal crosses, that holds it or that it holds.
    bool CollideRectangle(const SkeletonPose& at, float x1, float y1, float x2, float y2);
    // The ellipse inscribed in the box.
    bool CollideEllipse(const SkeletonPose& at, const InstanceBBox& box);
    // Two poses meet where their polygons' edges cross or one polygon holds the other.
    bool CollideInstance(const SkeletonPose& at, CSkeletonInstance& other, const SkeletonPose& otherAt);
    // A sprite frame placed at an instance (its box, frame, whole position, scales and angle).
    bool CollideSprite(const SkeletonPose& at, const struct CollisionMask& mask);

    const spine::Skeleton& Skeleton() const { return *skeleton_; }
    spine::Skeleton& Skeleton() { return *skeleton_; }
    const spine::AnimationState& State() const { return *state_; }
    const spine::SkeletonBounds& Bounds() const { return bounds_; }
    const CSkeletonSprite& Sprite() const { return *sprite_; }
    int Frame() const { return frame_; }
    // The page texture a region of the sprite's atlas or of an attachment made from a sprite lies on;
    // -1 for none, and for an attachment whose sprite was deleted or given new frames.
    int PageTexture(const spine::AtlasRegion& region) const;
    // The instance that owns this pose (null for temporary poses).
    CInstance* owner = nullptr;
    bool drawCollision = false;

private:
    // A region attachment made from a sprite frame, over its one-page atlas.
    struct Extra {
        spine::Atlas atlas;
        spine::Attachment attachment;
        // The sprite's frames, whose texture the page borrows.
        std::weak_ptr<const char> frames;
    };
    // Pages whose sprite's frames went forget the texture id; each says so once.
    void DropGoneSprites();
    void Init(const CSkeletonSprite& sprite);
    const spine::Attachment* FindExtra(const std::string& name) const;
    // Poses at `at` (forced when dirty) without events, then world transform and bounds.
    void PoseQuietly(const SkeletonPose& at);

    const CSkeletonSprite* sprite_;
    std::weak_ptr<const char> spriteLife_;
    std::unique_ptr<spine::Skeleton> skeleton_;
    std::unique_ptr<spine::AnimationStateData> stateData_;
    std::unique_ptr<spine::AnimationState> state_;
    spine::SkeletonBounds bounds_;
    std::vector<std::unique_ptr<Extra>> extras_;
    // Raised once the pose is complete.
    std::vector<SkeletonEvent> fired_;
    const spine::Animation* current_ = nullptr;
    int frame_ = 0;
    bool dirty_ = true;
    bool quiet_ = false;
    float baseScaleX_ = 1, baseScaleY_ = 1;
};

// Each event as the current drawing instance's animation event, its values in `event_data`.
void Skeleton_RaiseEvents(const std::vector<SkeletonEvent>& events);
// The frames per second that frame numbers run at.
float Skeleton_FrameRate();
// The skeleton of a sprite record's block from `at` on; none, with "Error: %s\n", when its lengths
// run past the data or its texts cannot be read.
CSkeletonSprite* Skeleton_LoadRecord(const class DataRecord& record, uint64_t at);
// The sprite hooks of skeleton sprites.
void Skeleton_InstallHooks(struct SpriteHooks& hooks);
