// One posed copy of a skeleton sprite: its animation state, the frame-number rule that advances it,
// tracks, skins and attachments.
#include <cmath>

#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Base/Console.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Event.h"

namespace {
// a - floor(a / b) x b, a itself when b <= 0.
float Wrap(float a, float b) {
    // Rounding down keeps negative values in range: -5 over 60 gives 55, where a plain remainder
    // would give -5.
    return b > 0 ? a - std::floor(a / b) * b : a;
}
// Brings negative frame numbers into 0 to b - 1: -1 over 30 gives 29. b must be above 0, which
// Update checks before calling.
int Modulo(int a, int b) {
    const int m = a % b;
    return m < 0 ? m + b : m;
}
// The scale that gives a root scale over a base scale (the root scale itself over a base of 0).
float Unscaled(float root, float base, bool flipped) {
    // Undoes what Update does to a scale: -2 over a base of 0.5 is kept there as a root scale of 1
    // with the flip set, and -1 x 1 / 0.5 gives -2 again.
    return (flipped ? -1.0f : 1.0f) * (base != 0 ? root / base : root);
}
} // namespace

CSkeletonInstance::CSkeletonInstance(const CSkeletonSprite& sprite) {
    Init(sprite);
}

CSkeletonInstance::~CSkeletonInstance() = default;

// Also serves CopyFrom on a pose already in use, so it rebuilds the skeleton and state and empties
// the lists. The data must have at least one bone, the root, whose setup scale is kept as the base
// for later placements.
void CSkeletonInstance::Init(const CSkeletonSprite& sprite) {
    sprite_ = &sprite;
    spriteLife_ = sprite.life;
    const spine::SkeletonData& data = *sprite.data;
    skeleton_ = std::make_unique<spine::Skeleton>(data);
    baseScaleX_ = data.bones.front().scaleX;
    baseScaleY_ = data.bones.front().scaleY;
    stateData_ = std::make_unique<spine::AnimationStateData>(data);
    state_ = std::make_unique<spine::AnimationState>(*stateData_);
    // Events are stored, not raised, because this runs in the middle of an apply; Update raises
    // them once the new placement is in. The lambda holds this, so a pose must stay at its
    // address. A key's own text wins over the event's default text.
    state_->listener = [this](const spine::FiredEvent& e) {
        if (quiet_) return;
        const std::string& text = !e.key->stringValue.empty() ? e.key->stringValue : e.data->stringValue;
        fired_.push_back({e.track, e.data->name, e.key->intValue, e.key->floatValue, text});
    };
    extras_.clear();
    fired_.clear();
    current_ = nullptr;
    frame_ = 0;
    dirty_ = true;
    SetAnimation(nullptr);
    SetSkin(nullptr);
    // Repeated here because SetSkin leaves the slots alone when the skeleton refuses the skin.
    skeleton_->SetSlotsToSetupPose();
}

// The order matters: the skin goes before the attachments, since setting it resets the slots, and
// the extras go before them too, since SetAttachment looks names up there.
void CSkeletonInstance::CopyFrom(const CSkeletonInstance& source) {
    Init(*source.sprite_);
    SetAnimation(source.current_ ? &source.current_->name : nullptr);
    SetSkin(source.skeleton_->skin ? &source.skeleton_->skin->name : nullptr);
    for (const std::unique_ptr<Extra>& extra : source.extras_) {
        extras_.push_back(std::make_unique<Extra>(*extra));
        // The copied attachment still points to the source's region. It must point to the copy's
        // own, which PageTexture recognises by address and which does not go away with the source.
        extras_.back()->attachment.region = &extras_.back()->atlas.regions.front();
    }
    const spine::SkeletonData& data = *sprite_->data;
    for (size_t i = 0; i < data.slots.size(); ++i)
        if (const spine::Attachment* a = source.skeleton_->slots[i].attachment)
            SetAttachment(data.slots[i].name, &a->name);
    for (const auto& [pair, duration] : source.stateData_->Mixes())
        stateData_->SetMix(pair.first, pair.second, duration);
    stateData_->defaultMix = source.stateData_->defaultMix;
    drawCollision = source.drawCollision;
    const spine::Bone& root = source.skeleton_->bones.front();
    dirty_ = true;
    // SetAnimation put the frame back to 0, so this advances the copy to the source's frame,
    // without raising again the events on the way.
    PoseQuietly({source.frame_, source.skeleton_->x, source.skeleton_->y,
                 Unscaled(root.scaleX, baseScaleX_, source.skeleton_->flipX),
                 Unscaled(root.scaleY, baseScaleY_, source.skeleton_->flipY), root.rotation});
}

// False means that a handler freed this pose or its sprite, and the caller must touch neither.
// True means that the transforms and bounds fit the placement.
bool CSkeletonInstance::Update(const SkeletonPose& at, CInstance* instance) {
    DropGoneSprites();
    // Room coordinates: y grows downwards.
    spine::Skeleton::SetYDown(true);
    // The root gets the size of the scale and the skeleton's flip its sign: an xScale of -2 over a
    // base of 0.5 gives a root scale of 1 and flipX set.
    const float gx = std::fabs(at.xScale * baseScaleX_), gy = std::fabs(at.yScale * baseScaleY_);
    spine::Bone& root = skeleton_->bones.front();
    const bool flipX = at.xScale * baseScaleX_ < 0, flipY = at.yScale * baseScaleY_ < 0;
    // A flip alone changes the pose too.
    const bool changed = dirty_ || at.frame != frame_ || at.x != skeleton_->x || at.y != skeleton_->y ||
                         gx != root.scaleX || gy != root.scaleY || at.angle != root.rotation ||
                         flipX != skeleton_->flipX || flipY != skeleton_->flipY;
    if (changed) {
        const int frames = GetFrameCount(0);
        if (frames > 0 && current_) {
            const int now = Modulo(at.frame, frames), before = Modulo(frame_, frames);
            int d = now - before;
            // A wrap to the start counts as one frame forward.
            if (before - now >= frames - 1) d += frames;
            // Frames become seconds of track 0's animation: from frame 10 to 25 of 60, over 2 s,
            // is 15 / 60 x 2 = 0.5 s. A step from 29 to 0 of 30 has d = -29 + 30 = 1.
            state_->Update(static_cast<float>(d) / static_cast<float>(frames) * current_->duration);
        }
        // Applied before the placement is written, so that the given scale and angle replace
        // whatever the animation keys on the root bone.
        state_->Apply(*skeleton_);
        frame_ = at.frame;
        skeleton_->x = at.x;
        skeleton_->y = at.y;
        skeleton_->flipX = flipX;
        skeleton_->flipY = flipY;
        root.scaleX = gx;
        root.scaleY = gy;
        root.rotation = at.angle;
        dirty_ = false;
    } else if (!instance) {
        return true;
    }
    // The handlers may change the owner's sprite, which frees this pose, or free the sprite under a
    // temporary pose: nothing of either is touched once that has happened.
    CInstance* const keeper = owner;
    // The owner was copied to a local beforehand because the member can't be read once the pose is
    // freed; the test then merely compares addresses. Without an owner the sprite's life tells
    // instead.
    const auto gone = [&] { return keeper ? keeper->skeleton != this : spriteLife_.expired(); };
    if (!fired_.empty()) {
        // The list is moved to a local so that it outlives the pose and a handler that poses it
        // again starts with an empty one.
        const std::vector<SkeletonEvent> events = std::move(fired_);
        fired_.clear();
        Skeleton_RaiseEvents(events);
        if (gone()) return false;
    }
    if (instance) {
        PerformEventOwnObject(instance, instance, kEventOther, kOtherAnimationUpdate);
        if (gone()) return false;
    }
    // Runs after the handlers, so that bones they moved show in this very draw.
    skeleton_->UpdateWorldTransform();
    bounds_.Update(*skeleton_, true);
    return true;
}

// Events of the keys passed are dropped by the listener, not kept for later. The pose still moves
// on to the given frame.
void CSkeletonInstance::PoseQuietly(const SkeletonPose& at) {
    quiet_ = true;
    Update(at);
    quiet_ = false;
}

// Null takes the first animation; an unknown name, or a sprite without animations, leaves the
// current one running. Frame 0 becomes the point from which the next Update measures its step.
void CSkeletonInstance::SetAnimation(const std::string* name) {
    const spine::SkeletonData& data = *sprite_->data;
    const spine::Animation* a = name ? data.FindAnimation(*name) : (data.animations.empty() ? nullptr : &data.animations.front());
    if (!a) return;
    state_->SetAnimation(0, a, true);
    current_ = a;
    frame_ = 0;
    dirty_ = true;
}

void CSkeletonInstance::SetAnimationExt(const std::string& name, int track) {
    const spine::Animation* a = sprite_->data->FindAnimation(name);
    if (!a || track < 0) return;
    state_->SetAnimation(track, a, true);
    // Track 0 alone is driven by the frame number, so another track leaves the frame as it is and
    // advances by the same seconds as track 0.
    if (track == 0) current_ = a, frame_ = 0;
    dirty_ = true;
}

std::string CSkeletonInstance::GetAnimation(int track) const {
    const spine::TrackEntry* entry = state_->Track(track);
    return entry && entry->animation ? entry->animation->name : "";
}

void CSkeletonInstance::ClearTrack(int track) {
    state_->ClearTrack(track);
    // Without an animation on track 0 Update has no frame count to turn into seconds, so time
    // stops for the other tracks too.
    if (track == 0) current_ = nullptr;
    dirty_ = true;
}

void CSkeletonInstance::SetMix(const std::string& from, const std::string& to, float duration) {
    stateData_->SetMix(from, to, duration);
}

int CSkeletonInstance::GetFrameCount(int track) const {
    const spine::TrackEntry* entry = state_->Track(track);
    if (!entry || !entry->animation) return 0;
    // Rounds to the nearest whole frame: 1.25 s at a rate of 30 is 37.5 and gives 38. A very short
    // animation can give 0, and Update then does not advance it.
    return static_cast<int>(entry->animation->duration * Skeleton_FrameRate() + 0.5f);
}

float CSkeletonInstance::GetAnimationFrame(int track) const {
    const spine::TrackEntry* entry = state_->Track(track);
    if (!entry || !entry->animation) return 0;
    const float rate = Skeleton_FrameRate();
    // A looping track's time runs on past the duration: 2.5 s into a 2 s animation at a rate of 30
    // is frame 75, wrapped to 15.
    return Wrap(entry->time * rate, entry->animation->duration * rate);
}

void CSkeletonInstance::SetAnimationFrame(int track, float frame) {
    spine::TrackEntry* entry = state_->Track(track);
    if (!entry || !entry->animation) return;
    const float rate = Skeleton_FrameRate();
    entry->time = Wrap(frame, entry->animation->duration * rate) / rate;
    // Moving lastTime along keeps the next apply from firing the event keys jumped over. The
    // pose's own frame number is unchanged, so later steps go on from this time.
    entry->lastTime = entry->time;
    dirty_ = true;
}

float CSkeletonInstance::GetAnimationDuration(const std::string& name) const {
    if (const spine::Animation* a = sprite_->data->FindAnimation(name)) return a->duration;
    ErrorConsole->Output("WARNING: Could not find animation \"%s\"\n", name.c_str());
    return 0;
}

// Rounds as GetFrameCount does, so both give the same count for one animation.
int CSkeletonInstance::GetAnimationFrames(const std::string& name) const {
    if (const spine::Animation* a = sprite_->data->FindAnimation(name))
        return static_cast<int>(a->duration * Skeleton_FrameRate() + 0.5f);
    ErrorConsole->Output("WARNING: Could not find animation \"%s\"\n", name.c_str());
    return 0;
}

// Null takes the default skin, or none when the data names no default. A change that succeeds
// resets the slots, which drops attachments set by hand; a refused name changes nothing.
void CSkeletonInstance::SetSkin(const std::string* name) {
    const spine::SkeletonData& data = *sprite_->data;
    const std::string fallback = data.defaultSkin >= 0 ? data.skins[static_cast<size_t>(data.defaultSkin)].name : "";
    if (!skeleton_->SetSkin(name ? name : (fallback.empty() ? nullptr : &fallback))) return;
    skeleton_->SetSlotsToSetupPose();
    dirty_ = true;
}

std::string CSkeletonInstance::GetSkin() const {
    return skeleton_->skin ? skeleton_->skin->name : "";
}
