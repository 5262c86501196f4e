// Animations applied to a skeleton, and the animation state: tracks that each play one animation
// (looping or not), mixing from the track's previous animation over the mix duration set for the
// pair (or the default), and a listener told of every event key passed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Shim/Spine/Spine_Skeleton.h"

namespace spine {

// The animation at a time (wrapped when looping) blended into the skeleton by alpha (1: replaces).
// Rotation, translation and shear keys are offsets from the setup pose, scale keys factors of it;
// constraint keys and deform keys give the values themselves.
void Animation_Apply(const Animation& animation, Skeleton& skeleton, float time, bool loop, float alpha);
// A timeline's values at a time (no wrapping) into out[line.first] to out[line.first + line.count
// - 1]: between keys by their curves, the key found once for all of them (and, in 3.x, eased once).
void Timeline_Values(const Timeline& line, float time, float* out);

struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = true;
    float time = 0, lastTime = -1;
    // The animation mixed out of, and how far the mix has gone.
    const Animation* from = nullptr;
    float fromTime = 0;
    bool fromLoop = true;
    float mixTime = 0, mixDuration = 0;
};

struct FiredEvent {
    int track;
    const EventKey* key;
    const EventData* data;
};

class AnimationStateData {
public:
    explicit AnimationStateData(const SkeletonData& data) : data_(data) {}
    const SkeletonData& Data() const { return data_; }
    void SetMix(const std::string& from, const std::string& to, float duration);
    float GetMix(const Animation* from, const Animation* to) const;
    float defaultMix = 0;
    const std::map<std::pair<std::string, std::string>, float>& Mixes() const { return mixes_; }

private:
    const SkeletonData& data_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
};

class AnimationState {
public:
    explicit AnimationState(const AnimationStateData& data) : data_(data) {}

    // The animation on the track from its start; the previous one mixes out when a mix is set.
    TrackEntry* SetAnimation(int track, const Animation* animation, bool loop);
    TrackEntry* Track(int track);
    const TrackEntry* Track(int track) const;
    void ClearTrack(int track);
    int TrackCount() const { return static_cast<int>(tracks_.size()); }
    // Advances every track by seconds.
    void Update(float seconds);
    // Poses the skeleton from the setup pose and tells the listener of the events passed since the
    // last apply.
    void Apply(Skeleton& skeleton);
    std::function<void(const FiredEvent&)> listener;
    const AnimationStateData& StateData() const { return data_; }

private:
    void Fire(int track, const TrackEntry& entry);
    const AnimationStateData& data_;
    std::vector<std::unique_ptr<TrackEntry>> tracks_;
};

} // namespace spine
