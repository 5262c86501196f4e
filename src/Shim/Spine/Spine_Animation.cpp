// The animation state: tracks, mixes between animations and the events passed.
#include "Shim/Spine/Spine_Animation.h"

#include <algorithm>
#include <cmath>

namespace spine {
// Keeps one entry per track and turns elapsed time into a pose. SetAnimation replaces a track's
// entry and, when the mix duration for the pair is above zero, carries over the old animation and
// its clock. Update only moves clocks; Apply then poses the skeleton and, through Fire, reports
// the event keys between the entry's lastTime and time.
void AnimationStateData::SetMix(const std::string& from, const std::string& to, float duration) {
    // The pair is ordered: a mix from walk to run says nothing about run to walk. Setting a pair
    // again overwrites it.
    mixes_[{from, to}] = duration;
}

float AnimationStateData::GetMix(const Animation* from, const Animation* to) const {
    if (!from || !to) return defaultMix;
    const auto found = mixes_.find({from->name, to->name});
    return found == mixes_.end() ? defaultMix : found->second;
}

TrackEntry* AnimationState::SetAnimation(int track, const Animation* animation, bool loop) {
    if (track < 0) return nullptr;
    // Skipped track numbers become null slots, which Update and Apply pass over.
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    auto next = std::make_unique<TrackEntry>();
    next->animation = animation;
    next->loop = loop;
    if (const TrackEntry* previous = tracks_[static_cast<size_t>(track)].get()) {
        next->mixDuration = data_.GetMix(previous->animation, animation);
        if (next->mixDuration > 0) {
            next->from = previous->animation;
            next->fromTime = previous->time;
            next->fromLoop = previous->loop;
        }
    }
    // This destroys the previous entry, so pointers to it end here, and a mix it was still in is
    // dropped.
    tracks_[static_cast<size_t>(track)] = std::move(next);
    return tracks_[static_cast<size_t>(track)].get();
}

TrackEntry* AnimationState::Track(int track) {
    return track >= 0 && static_cast<size_t>(track) < tracks_.size() ? tracks_[static_cast<size_t>(track)].get() : nullptr;
}
const TrackEntry* AnimationState::Track(int track) const {
    return track >= 0 && static_cast<size_t>(track) < tracks_.size() ? tracks_[static_cast<size_t>(track)].get() : nullptr;
}

void AnimationState::ClearTrack(int track) {
    // The slot stays, so TrackCount does not shrink.
    if (Track(track)) tracks_[static_cast<size_t>(track)].reset();
}

void AnimationState::Update(float seconds) {
    for (const auto& entry : tracks_) {
        if (!entry) continue;
        entry->time += seconds;
        if (entry->from) {
            entry->fromTime += seconds;
            entry->mixTime += seconds;
            // With from cleared, Apply poses the new animation alone at full alpha.
            if (entry->mixTime >= entry->mixDuration) entry->from = nullptr;
        }
    }
}

void AnimationState::Fire(int track, const TrackEntry& entry) {
    if (!listener || !entry.animation) return;
    const float duration = entry.animation->duration;
    float from = entry.lastTime, to = entry.time;
    // Keys in (from, to], counting whole loops when looping.
    for (const EventKey& key : entry.animation->events) {
        bool passed = false;
        if (entry.loop && duration > 0) {
            // Before the first apply the time is -1: no loop before the first.
            // A very short animation passed many times over in one update fires for the last
            // thousand loops at most.
            const float b = std::floor(to / duration);
            // With duration 2, a from of -1 floors to loop -1, where a key at 1.5 would land at
            // -0.5 and fire wrongly; the clamp to 0 prevents that.
            const float a = std::max({0.0f, std::floor(from / duration), b - 1000});
            // Stops at the first match, so a key is reported at most once per call.
            for (float loop = a; loop <= b && !passed; ++loop) {
                const float at = loop * duration + key.time;
                passed = at > from && at <= to;
            }
        } else {
            passed = key.time > from && key.time <= to;
        }
        if (passed) listener({track, &key, &data_.Data().events[static_cast<size_t>(key.event)]});
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    skeleton.SetBonesToSetupPose();
    for (size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntry* entry = tracks_[i].get();
        if (!entry || !entry->animation) continue;
        float alpha = 1;
        if (entry->from) {
            // The old animation goes in at full strength and the new one blends over it: 0.05 into
            // a 0.2 mix gives alpha 0.25.
            Animation_Apply(*entry->from, skeleton, entry->fromTime, entry->fromLoop, 1);
            alpha = entry->mixDuration > 0 ? std::min(entry->mixTime / entry->mixDuration, 1.0f) : 1;
        }
        Animation_Apply(*entry->animation, skeleton, entry->time, entry->loop, alpha);
        Fire(static_cast<int>(i), *entry);
        // Must follow Fire, which reads lastTime as the open start of its window. It moves on even
        // without a listener, so missed events are not delivered later.
        entry->lastTime = entry->time;
    }
}

} // namespace spine
