// Animations applied to a skeleton: each timeline's values at a time, eased between its keys, and
// blended by the mix's alpha into the bones, the slots, the constraints and the deformed vertices.
#include <algorithm>
#include <cmath>

#include "Shim/Spine/Spine_Animation.h"

namespace spine {
namespace {
// Moves a skeleton's current pose towards an animation's pose at a given time. Animation_Apply
// wraps the time and hands each timeline to the function for its kind, which finds the key with
// KeyAt, gets eased values from Timeline_Values (deforms ease their own vertices) and blends them
// in by alpha. Blending starts from whatever the skeleton holds, so the order of calls matters,
// and below an alpha of 1 repeated calls creep towards the keys unless the pose is reset between
// them. Only local values are written; world transforms must be worked out afterwards.
float Wrap(float time, float duration) {
    // At a duration of 2, time 2.5 becomes 0.5 and time 2 becomes 0, so a loop never shows its
    // exact end. The test keeps fmod from dividing by zero, which would give NaN.
    return duration > 0 ? std::fmod(time, duration) : 0;
}

// The last key at or before the time, -1 before the first.
int KeyAt(const std::vector<Key>& keys, float time) {
    // Relies on keys in ascending time, as it stops at the first later one. Of keys at the same
    // time the last wins: with keys at 0, 1, 1 and 2, time 1 gives index 2.
    int found = -1;
    for (size_t i = 0; i < keys.size() && keys[i].time <= time; ++i)
        found = static_cast<int>(i);
    return found;
}

// Angles blended the short way round.
float BlendAngle(float from, float to, float alpha) {
    // From 350 to 10 the difference of -340 becomes 20, so half way is 360 and not 180. The result
    // is not brought back into one turn.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return from + delta * alpha;
}

void ApplyBone(const Timeline& line, Skeleton& skeleton, float time, float alpha) {
    Bone& bone = skeleton.bones[static_cast<size_t>(line.target)];
    const BoneData& setup = *bone.data;
    // Before its first key a timeline leaves the bone alone. Timeline_Values would give the first
    // key's values there, so the test has to come first.
    if (time < line.keys.front().time || !bone.active) return;
    // Zeroed because Timeline_Values fills only the line's own range of values.
    float v[kKeyValues] = {};
    Timeline_Values(line, time, v);
    // One-axis keys (4.x) set only their axis.
    const bool x = line.first == 0, y = line.first + line.count > 1;
    switch (line.kind) {
    case Timeline::Rotate:
        // Keys hold turns relative to the setup pose, so the setup rotation is added before
        // blending.
        bone.rotation = BlendAngle(bone.rotation, setup.rotation + v[0], alpha);
        break;
    case Timeline::Translate:
        // With first 0 and count 1 only x is set, with first 1 and count 1 only y, and with first
        // 0 and count 2 both. The untouched axis keeps what another timeline gave it.
        if (x) bone.x += (setup.x + v[0] - bone.x) * alpha;
        if (y) bone.y += (setup.y + v[1] - bone.y) * alpha;
        break;
    case Timeline::Scale:
        // Scale keys multiply the setup scale, where the other kinds add to it: setup 2 and key
        // 1.5 aim at 3, and from 2 at alpha 0.5 the bone gets 2.5.
        if (x) bone.scaleX += (setup.scaleX * v[0] - bone.scaleX) * alpha;
        if (y) bone.scaleY += (setup.scaleY * v[1] - bone.scaleY) * alpha;
        break;
    case Timeline::Shear:
        if (x) bone.shearX += (setup.shearX + v[0] - bone.shearX) * alpha;
        if (y) bone.shearY += (setup.shearY + v[1] - bone.shearY) * alpha;
        break;
    default:
        break;
    }
}

void ApplySlot(const Timeline& line, Skeleton& skeleton, float time, float alpha) {
    Slot& slot = skeleton.slots[static_cast<size_t>(line.target)];
    const int key = KeyAt(line.keys, time);
    // The key is tested here because it indexes the names below, and -1 stands for a time before
    // the first key.
    if (key < 0 || !skeleton.bones[static_cast<size_t>(slot.data->bone)].active) return;
    if (line.kind == Timeline::Attachment) {
        // Attachments switch at once, and only from a mix's second half.
        if (alpha < 0.5f) return;
        const std::string& name = line.names[static_cast<size_t>(key)];
        // An empty name hides the slot. Other names are looked up through the current skin, so one
        // animation can show different attachments under different skins. A change of attachment
        // also drops the slot's deform.
        slot.SetAttachment(name.empty() ? nullptr : skeleton.FindAttachment(line.target, name));
        return;
    }
    float c[kKeyValues];
    Timeline_Values(line, time, c);
    float* channels[4] = {&slot.colour.r, &slot.colour.g, &slot.colour.b, &slot.colour.a};
    // Colours are absolute, not relative to the setup colour. The range picks the channels: first
    // 3 with count 1 changes only alpha. The loop stays within the values that Timeline_Values
    // filled, as the rest of c is not set.
    for (size_t i = line.first; i < static_cast<size_t>(line.first + line.count); ++i)
        *channels[i] += (c[i] - *channels[i]) * alpha;
}

// Mixes, softness, position and spacing blend; bend direction, compress and stretch switch from a
// mix's second half.
void ApplyConstraint(const Timeline& line, Skeleton& skeleton, float time, float alpha) {
    const int key = KeyAt(line.keys, time);
    if (key < 0) return;
    float v[kKeyValues];
    Timeline_Values(line, time, v);
    // Constraint keys hold absolute values, so unlike bone keys they are not combined with the
    // setup values.
    const auto blend = [alpha](float& value, float to) { value += (to - value) * alpha; };
    const size_t target = static_cast<size_t>(line.target);
    switch (line.kind) {
    case Timeline::Ik: {
        IkConstraint& c = skeleton.ik[target];
        // Inactive constraints keep their values; the active flag is set when the skeleton builds
        // its update order.
        if (!c.active) break;
        blend(c.mix, v[0]);
        blend(c.softness, v[1]);
        if (alpha >= 0.5f) {
            // The switches come from the key itself and not from the eased values, so they hold
            // until the next key is reached.
            const Key& k = line.keys[static_cast<size_t>(key)];
            c.bendDirection = k.values[2] < 0 ? -1 : 1;
            c.compress = k.values[3] != 0;
            c.stretch = k.values[4] != 0;
        }
        break;
    }
    case Timeline::Transform:
        if (!skeleton.transforms[target].active) break;
        for (size_t i = 0; i < static_cast<size_t>(kTransformMixes); ++i)
            blend(skeleton.transforms[target].mix[i], v[i]);
        break;
    case Timeline::PathPosition:
    case Timeline::PathSpacing:
    case Timeline::PathMix: {
        PathConstraint& c = skeleton.paths[target];
        if (!c.active) break;
        if (line.kind == Timeline::PathPosition) blend(c.position, v[0]);
        if (line.kind == Timeline::PathSpacing) blend(c.spacing, v[0]);
        // The kind is tested in the loop's condition, so position and spacing lines skip the loop.
        for (size_t i = 0; i < 3 && line.kind == Timeline::PathMix; ++i)
            blend(c.mix[i], v[i]);
        break;
    }
    default: break;
    }
}

// The eased amount from key k to the next at a linear amount.
float DeformAmount(const Timeline& line, size_t k, float t) {
    // The curve table has kKeyValues curves for each key, and a deform uses the first of its row.
    // Run from 0 to 1, the curve's value is itself the eased amount.
    return line.curves.empty() ? line.keys[k].curve.Apply(t) : line.curves[k * kKeyValues].Value(t, 0, 1);
}

// The deform keys move the slot's vertices while it shows their attachment, blended from its
// deform (its setup vertices when it has none).
void ApplyDeform(const Timeline& line, Skeleton& skeleton, float time, float alpha) {
    Slot& slot = skeleton.slots[static_cast<size_t>(line.target)];
    const int key = KeyAt(line.keys, time);
    // The attachment is compared by pointer, so a mesh of the same name from another skin is not
    // deformed. An attachment switched in the same Animation_Apply call counts only if its
    // timeline came earlier in the list.
    if (key < 0 || slot.attachment != line.attachment || !skeleton.bones[static_cast<size_t>(slot.data->bone)].active)
        return;
    const VertexData& setup = line.attachment->vertices;
    const std::vector<float>& from = line.vertices[static_cast<size_t>(key)];
    // Gives the blend a start of the right size: zero offsets for weighted vertices, the setup
    // positions for unweighted ones. This matches how VerticesWorld reads the deform.
    if (slot.deform.size() != from.size())
        slot.deform = setup.weighted ? std::vector<float>(from.size(), 0) : setup.values;
    const size_t next = static_cast<size_t>(key) + 1;
    float t = 0;
    if (next < line.keys.size()) {
        const float span = line.keys[next].time - line.keys[static_cast<size_t>(key)].time;
        t = span > 0 ? DeformAmount(line, static_cast<size_t>(key), (time - line.keys[static_cast<size_t>(key)].time) / span) : 1;
    }
    // After the last key both ends are the same, so its vertices are held.
    const std::vector<float>& to = next < line.keys.size() ? line.vertices[next] : from;
    // From 0 to 10 at t 0.5 the target is 5; a deform value of 2 at alpha 0.5 then becomes 3.5.
    for (size_t i = 0; i < from.size(); ++i)
        slot.deform[i] += (from[i] + (to[i] - from[i]) * t - slot.deform[i]) * alpha;
}
} // namespace

// Writes each value at its own index, from first up to first + count, and leaves the rest of out
// untouched. The line must have at least one key.
void Timeline_Values(const Timeline& line, float time, float* out) {
    const int key = KeyAt(line.keys, time);
    const Key& k = line.keys[static_cast<size_t>(std::max(key, 0))];
    const size_t first = line.first, last = first + line.count;
    // Outside the keys nothing is extrapolated: the first key's values serve before it and the
    // last key's after it.
    if (key < 0 || static_cast<size_t>(key) + 1 >= line.keys.size()) {
        std::copy(k.values.begin() + static_cast<long>(first), k.values.begin() + static_cast<long>(last), out + first);
        return;
    }
    const Key& next = line.keys[static_cast<size_t>(key) + 1];
    const float span = next.time - k.time, along = span > 0 ? (time - k.time) / span : 1;
    if (!line.curves.empty()) {
        // 4.x: each value by its own curve.
        const Curve* curves = &line.curves[static_cast<size_t>(key) * kKeyValues];
        for (size_t c = first; c < last; ++c)
            out[c] = curves[c].Value(along, k.values[c], next.values[c]);
        return;
    }
    // The key eased once for every value.
    const float t = span > 0 ? k.curve.Apply(along) : 1;
    // Only the first value is an angle to turn, so this branch writes out[0] alone.
    if (line.shortestTurn) {
        out[0] = BlendAngle(k.values[0], next.values[0], t);
        return;
    }
    for (size_t c = first; c < last; ++c)
        out[c] = k.values[c] + (next.values[c] - k.values[c]) * t;
}

// Without loop, a time past the end holds each timeline's last key. Timelines run in list order,
// so a later one starts from what earlier ones left.
void Animation_Apply(const Animation& animation, Skeleton& skeleton, float time, bool loop, float alpha) {
    if (loop) time = Wrap(time, animation.duration);
    for (const Timeline& line : animation.timelines) {
        // The functions below read the first key without a check, so lines without keys must stop
        // here.
        if (line.keys.empty()) continue;
        switch (line.kind) {
        case Timeline::Attachment:
        case Timeline::Colour: ApplySlot(line, skeleton, time, alpha); break;
        case Timeline::Ik:
        case Timeline::Transform:
        case Timeline::PathPosition:
        case Timeline::PathSpacing:
        case Timeline::PathMix: ApplyConstraint(line, skeleton, time, alpha); break;
        case Timeline::Deform: ApplyDeform(line, skeleton, time, alpha); break;
        default: ApplyBone(line, skeleton, time, alpha); break;
        }
    }
    // An order cannot be blended, so like attachments it switches from a mix's second half.
    if (!animation.drawOrder.empty() && alpha >= 0.5f) {
        const DrawOrderKey* key = nullptr;
        // Runs through the whole list, so the last key that is not later than the time wins.
        // Before the first key the draw order stays as it was.
        for (const DrawOrderKey& k : animation.drawOrder)
            if (k.time <= time) key = &k;
        if (key) {
            // An empty order stands for the setup order.
            if (key->order.empty())
                for (size_t i = 0; i < skeleton.drawOrder.size(); ++i)
                    skeleton.drawOrder[i] = static_cast<int>(i);
            else
                skeleton.drawOrder = key->order;
        }
    }
}

} // namespace spine
