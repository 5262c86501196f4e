#include "Shim/Spine/Spine_Animation.h"

#include <algorithm>
#include <cmath>

namespace spine {
namespace {
float Wrap(float time, float duration) {
    return duration > 0 ? std::fmod(time, duration) : 0;
}

// The last key at or before the time, -1 before the first.
int KeyAt(const std::vector<Key>& keys, float time) {
    int found = -1;
    for (size_t i = 0; i < keys.size() && keys[i].time <= time; ++i)
        found = static_cast<int>(i);
    return found;
}

// Angles blended the short way round.
float BlendAngle(float from, float to, float alpha) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return from + delta * alpha;
}

void ApplyBone(const Timeline& line, Skeleton& skeleton, float time, float alpha) {
    Bone& bone = skeleton.bones[static_cast<size_t>(line.target)];
    const BoneData& setup = *bone.data;
    if (time < line.keys.front().time) return;
    float v[2] = {};
    Timeline_Values(line, time, line.kind == Timeline::Rotate ? 1 : 2, v);
    const float v0 = v[0], v1 = v[1];
    switch (line.kind) {
    case Timeline::Rotate:
        bone.rotation = BlendAngle(bone.rotation, setup.rotation + v0, alpha);
        break;
    case Timeline::Translate:
        bone.x += (setup.x + v0 - bone.x) * alpha;
        bone.y += (setup.y + v1 - bone.y) * alpha;
        break;
    case Timeline::Scale:
        bone.scaleX += (setup.scaleX * v0 - bone.scaleX) * alpha;
        bone.scaleY += (setup.scaleY * v1 - bone.scaleY) * alpha;
        break;
    case Timeline::Shear:
        bone.shearX += (setup.shearX + v0 - bone.shearX) * alpha;
        bone.shearY += (setup.shearY + v1 - bone.shearY) * alpha;
        break;
    default:
        break;
    }
}

void ApplySlot(const Timeline& line, Skeleton& skeleton, float time, float alpha) {
    Slot& slot = skeleton.slots[static_cast<size_t>(line.target)];
    const int key = KeyAt(line.keys, time);
    if (key < 0) return;
    if (line.kind == Timeline::Attachment) {
        // Attachments switch at once, and only from a mix's second half.
        if (alpha < 0.5f) return;
        const std::string& name = line.names[static_cast<size_t>(key)];
        slot.attachment = name.empty() ? nullptr : skeleton.FindAttachment(line.target, name);
        return;
    }
    float c[4];
    Timeline_Values(line, time, 4, c);
    slot.colour.r += (c[0] - slot.colour.r) * alpha;
    slot.colour.g += (c[1] - slot.colour.g) * alpha;
    slot.colour.b += (c[2] - slot.colour.b) * alpha;
    slot.colour.a += (c[3] - slot.colour.a) * alpha;
}
} // namespace

void Timeline_Values(const Timeline& line, float time, int channels, float* out) {
    const int key = KeyAt(line.keys, time);
    const Key& k = line.keys[static_cast<size_t>(std::max(key, 0))];
    if (key < 0 || static_cast<size_t>(key) + 1 >= line.keys.size()) {
        std::copy_n(k.values.begin(), channels, out);
        return;
    }
    // The key and its eased amount once for every channel.
    const Key& next = line.keys[static_cast<size_t>(key) + 1];
    const float span = next.time - k.time;
    const float t = span > 0 ? k.curve.Apply((time - k.time) / span) : 1;
    for (size_t c = 0; c < static_cast<size_t>(channels); ++c)
        out[c] = line.kind == Timeline::Rotate ? BlendAngle(k.values[c], next.values[c], t)
                                               : k.values[c] + (next.values[c] - k.values[c]) * t;
}

void Animation_Apply(const Animation& animation, Skeleton& skeleton, float time, bool loop, float alpha) {
    if (loop) time = Wrap(time, animation.duration);
    for (const Timeline& line : animation.timelines) {
        if (line.keys.empty()) continue;
        if (line.kind == Timeline::Attachment || line.kind == Timeline::Colour)
            ApplySlot(line, skeleton, time, alpha);
        else
            ApplyBone(line, skeleton, time, alpha);
    }
    if (!animation.drawOrder.empty() && alpha >= 0.5f) {
        const DrawOrderKey* key = nullptr;
        for (const DrawOrderKey& k : animation.drawOrder)
            if (k.time <= time) key = &k;
        if (key) {
            if (key->order.empty())
                for (size_t i = 0; i < skeleton.drawOrder.size(); ++i)
                    skeleton.drawOrder[i] = static_cast<int>(i);
            else
                skeleton.drawOrder = key->order;
        }
    }
}

void AnimationStateData::SetMix(const std::string& from, const std::string& to, float duration) {
    mixes_[{from, to}] = duration;
}

float AnimationStateData::GetMix(const Animation* from, const Animation* to) const {
    if (!from || !to) return defaultMix;
    const auto found = mixes_.find({from->name, to->name});
    return found == mixes_.end() ? defaultMix : found->second;
}

TrackEntry* AnimationState::SetAnimation(int track, const Animation* animation, bool loop) {
    if (track < 0) return nullptr;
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
    if (Track(track)) tracks_[static_cast<size_t>(track)].reset();
}

void AnimationState::Update(float seconds) {
    for (const auto& entry : tracks_) {
        if (!entry) continue;
        entry->time += seconds;
        if (entry->from) {
            entry->fromTime += seconds;
            entry->mixTime += seconds;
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
            const float a = std::max({0.0f, std::floor(from / duration), b - 1000});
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
            Animation_Apply(*entry->from, skeleton, entry->fromTime, entry->fromLoop, 1);
            alpha = entry->mixDuration > 0 ? std::min(entry->mixTime / entry->mixDuration, 1.0f) : 1;
        }
        Animation_Apply(*entry->animation, skeleton, entry->time, entry->loop, alpha);
        Fire(static_cast<int>(i), *entry);
        entry->lastTime = entry->time;
    }
}

} // namespace spine
