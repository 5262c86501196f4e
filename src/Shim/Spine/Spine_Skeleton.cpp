// The posed skeleton: its setup pose, the update order of bones and constraints, skins and
// attachments, and the world vertices of attachments.
#include "Shim/Spine/Spine_Skeleton.h"

#include <algorithm>

namespace spine {

// Turns shared, read-only skeleton data into a pose that can change, and works out the order in
// which that pose is updated. The constructor makes bones, slots and constraints that point into
// the data, sets the setup pose and then has UpdateCache build cache_, where a bone's sorted flag
// marks it as placed. The Sort methods append bones and constraints so that whatever a constraint
// reads comes before it and whatever hangs on its bones comes after. SetSkin rebuilds that order.
// RegionWorld and VerticesWorld only read the bones' world transforms, so these must be current
// first.
void IkConstraint::SetToSetupPose() {
    mix = data->mix, softness = data->softness, bendDirection = data->bendDirection;
    compress = data->compress, stretch = data->stretch;
}
void TransformConstraint::SetToSetupPose() {
    mix = data->mix;
}
void PathConstraint::SetToSetupPose() {
    position = data->position, spacing = data->spacing, mix = data->mix;
}

// Keeps a reference to the data and pointers into its vectors, so the data must outlive the
// skeleton and its vectors must not be resized meanwhile. UpdateCache runs last because it reads
// the skin and SortPath reads the slots' attachments.
Skeleton::Skeleton(const SkeletonData& data) : data_(data) {
    bones.reserve(data.bones.size());
    children_.resize(data.bones.size());
    for (size_t i = 0; i < data.bones.size(); ++i) {
        bones.push_back(Bone{.data = &data.bones[i]});
        // Inverts the parent links, so that SortReset can walk down the tree. A root has a
        // negative parent and goes in no list.
        if (data.bones[i].parent >= 0) children_[static_cast<size_t>(data.bones[i].parent)].push_back(static_cast<int>(i));
    }
    for (const SlotData& s : data.slots)
        slots.push_back(Slot{&s, s.colour});
    for (const IkConstraintData& c : data.ik)
        ik.push_back({&c});
    for (const TransformConstraintData& c : data.transform)
        transforms.push_back({&c});
    for (const PathConstraintData& c : data.path)
        paths.push_back({&c});
    if (data.defaultSkin >= 0) skin = &data.skins[static_cast<size_t>(data.defaultSkin)];
    SetToSetupPose();
    UpdateCache();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones)
        b.SetToSetupPose();
    for (IkConstraint& c : ik)
        c.SetToSetupPose();
    for (TransformConstraint& c : transforms)
        c.SetToSetupPose();
    for (PathConstraint& c : paths)
        c.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    drawOrder.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& s = slots[i];
        // The setup draw order is the slots' own order.
        drawOrder[i] = static_cast<int>(i);
        s.colour = s.data->colour;
        s.SetAttachment(s.data->attachment.empty() ? nullptr : FindAttachment(static_cast<int>(i), s.data->attachment));
        // SetAttachment drops the deform only when the attachment changes, so a slot already
        // showing its setup attachment needs this clear.
        s.deform.clear();
    }
}

// Must run again whenever the skin changes, since bones and constraints become active by it. The
// sorted flags are working state of this build: they start cleared for active bones and are all
// set by the end.
void Skeleton::UpdateCache() {
    cache_.clear();
    resetCache_.clear();
    for (Bone& b : bones) {
        b.active = !b.data->skinRequired;
        b.sorted = !b.active; // never placed while inactive
    }
    // A listed bone brings in its whole chain of parents, even those that are skin bones
    // themselves and not listed. With bone 5 under 2 under 0, listing 5 activates 5, 2 and 0.
    if (skin)
        for (const int listed : skin->bones)
            for (int at = listed; at >= 0; at = bones[static_cast<size_t>(at)].data->parent)
                bones[static_cast<size_t>(at)].active = true, bones[static_cast<size_t>(at)].sorted = false;
    // The constraints by their order; of equal orders IK first, then transform, then path.
    std::vector<Update> constraints;
    for (size_t i = 0; i < ik.size(); ++i)
        constraints.push_back({Update::kIk, static_cast<int>(i)});
    for (size_t i = 0; i < transforms.size(); ++i)
        constraints.push_back({Update::kTransform, static_cast<int>(i)});
    for (size_t i = 0; i < paths.size(); ++i)
        constraints.push_back({Update::kPath, static_cast<int>(i)});
    const auto order = [this](const Update& u) {
        const size_t i = static_cast<size_t>(u.index);
        return u.kind == Update::kIk ? ik[i].data->order
             : u.kind == Update::kTransform ? transforms[i].data->order : paths[i].data->order;
    };
    // The stable sort keeps the order of the pushes above for ties: an IK of order 1, a transform
    // of order 0 and a path of order 1 run as transform, IK, path.
    std::stable_sort(constraints.begin(), constraints.end(),
                     [&](const Update& l, const Update& r) { return order(l) < order(r); });
    for (const Update& c : constraints) {
        if (c.kind == Update::kIk) SortIk(c.index);
        else if (c.kind == Update::kTransform) SortTransform(c.index);
        else SortPath(c.index);
    }
    // Places the bones that no constraint asked for, and those that a constraint's SortReset
    // cleared. Bones still marked as sorted are passed over.
    for (size_t i = 0; i < bones.size(); ++i)
        SortBone(static_cast<int>(i));
}

// Recurses to the parent first, since a bone is placed in its parent's frame. A bone whose flag
// was cleared by SortReset is appended a second time, and is then worked out both before and after
// the constraint.
void Skeleton::SortBone(int index) {
    Bone& bone = bones[static_cast<size_t>(index)];
    if (bone.sorted) return;
    if (bone.data->parent >= 0) SortBone(bone.data->parent);
    bone.sorted = true;
    cache_.push_back({Update::kBone, index});
}

// The bone's children (and theirs, while placed) are placed again.
void Skeleton::SortReset(int index) {
    for (const int child : children_[static_cast<size_t>(index)]) {
        Bone& bone = bones[static_cast<size_t>(child)];
        // Inactive bones keep the sorted flag that UpdateCache gave them. Clearing it would let
        // SortBone place them.
        if (!bone.active) continue;
        if (bone.sorted) SortReset(child);
        bone.sorted = false;
    }
}

// The member pointer picks the skin's list for the constraint's kind, and index counts within that
// kind. A skin constraint is never taken while there is no skin.
bool Skeleton::Takes(const ConstraintData& data, int targetBone, const std::vector<int> Skin::*list, int index) const {
    if (!bones[static_cast<size_t>(targetBone)].active) return false;
    if (!data.skinRequired) return true;
    return skin && std::find((skin->*list).begin(), (skin->*list).end(), index) != (skin->*list).end();
}

// Searches cache_ instead of asking the sorted flag, because the two can differ: SortReset clears
// the flag of bones already in the cache, and constraints set it on bones that were never
// appended.
void Skeleton::ResetUnplaced(int bone) {
    const bool placed =
        std::any_of(cache_.begin(), cache_.end(), [bone](const Update& u) { return u.kind == Update::kBone && u.index == bone; });
    if (!placed) resetCache_.push_back(bone);
}

// Two passes, because one constrained bone may be a child of another. With bones {2, 1} and 2
// under 1, a single pass would mark 2 and then clear it again while resetting 1, and 2 would later
// be placed anew over the constraint's result.
void Skeleton::AfterConstraint(const std::vector<int>& constrained) {
    for (const int bone : constrained)
        SortReset(bone);
    for (const int bone : constrained)
        bones[static_cast<size_t>(bone)].sorted = true;
}

void Skeleton::SortIk(int index) {
    IkConstraint& c = ik[static_cast<size_t>(index)];
    const IkConstraintData& data = *c.data;
    c.active = Takes(data, data.target, &Skin::ik, index);
    if (!c.active) return;
    SortBone(data.target);
    const int parent = data.bones.front();
    SortBone(parent);
    // The child's applied values are read before the constraint places it.
    if (data.bones.size() > 1) ResetUnplaced(data.bones.back());
    cache_.push_back({Update::kIk, index});
    SortReset(parent);
    // The reset has just cleared the child bone too. Marking it keeps it from being placed again
    // after the constraint, while its own children still follow. With one bone, front and back are
    // the same and this changes nothing.
    bones[static_cast<size_t>(data.bones.back())].sorted = true;
}

void Skeleton::SortTransform(int index) {
    TransformConstraint& c = transforms[static_cast<size_t>(index)];
    const TransformConstraintData& data = *c.data;
    c.active = Takes(data, data.target, &Skin::transform, index);
    if (!c.active) return;
    SortBone(data.target);
    for (const int bone : data.bones) {
        // A constraint in world space changes world transforms, so each bone must be placed before
        // it.
        if (!data.local) {
            SortBone(bone);
            continue;
        }
        // Local: the bone is placed by the constraint from its applied values.
        const int parent = bones[static_cast<size_t>(bone)].data->parent;
        if (parent >= 0) SortBone(parent);
        ResetUnplaced(bone);
    }
    cache_.push_back({Update::kTransform, index});
    AfterConstraint(data.bones);
}

void Skeleton::SortPath(int index) {
    PathConstraint& c = paths[static_cast<size_t>(index)];
    const PathConstraintData& data = *c.data;
    // A path constraint's target is a slot, not a bone, so the slot's bone decides whether it is
    // active.
    const int slotBone = slots[static_cast<size_t>(data.target)].data->bone;
    c.active = Takes(data, slotBone, &Skin::path, index);
    if (!c.active) return;
    // The bones the path's vertices hang on, for every path the slot may show.
    const auto sortSkin = [&](const Skin& s) {
        for (const SkinEntry& e : s.entries)
            if (e.slot == data.target) SortPathAttachment(*e.attachment, slotBone);
    };
    if (skin) sortSkin(*skin);
    // FindAttachment falls back to the default skin, so its paths count as well, unless it is the
    // current skin and was just done. Thus an attachment switch within these skins needs no new
    // update order.
    if (data_.defaultSkin >= 0 && skin != &data_.skins[static_cast<size_t>(data_.defaultSkin)])
        sortSkin(data_.skins[static_cast<size_t>(data_.defaultSkin)]);
    // The slot may still show an attachment from an earlier skin, which neither search above would
    // meet.
    if (const Attachment* a = slots[static_cast<size_t>(data.target)].attachment) SortPathAttachment(*a, slotBone);
    for (const int bone : data.bones)
        SortBone(bone);
    cache_.push_back({Update::kPath, index});
    AfterConstraint(data.bones);
}

void Skeleton::SortPathAttachment(const Attachment& attachment, int slotBone) {
    if (attachment.kind != AttachmentKind::Path) return;
    const VertexData& v = attachment.vertices;
    if (!v.weighted) {
        SortBone(slotBone);
        return;
    }
    // Weighted values are a bone count, then bone, x, y and weight for each. A vertex on two bones
    // at 0 has its bone indices at 1 and 5, and the next vertex starts at 9.
    for (size_t at = 0; at < v.values.size(); at += 1 + static_cast<size_t>(v.values[at]) * 4)
        for (size_t k = 0; k < static_cast<size_t>(v.values[at]); ++k)
            SortBone(static_cast<int>(v.values[at + 1 + k * 4]));
}

const Attachment* Skeleton::FindAttachment(int slot, const std::string& name) const {
    if (skin)
        if (const Attachment* a = skin->Find(slot, name)) return a;
    if (data_.defaultSkin >= 0) return data_.skins[static_cast<size_t>(data_.defaultSkin)].Find(slot, name);
    return nullptr;
}

// An unknown name returns before anything is changed. Slots that show something keep it, even if
// it belongs to the old skin.
bool Skeleton::SetSkin(const std::string* name) {
    const Skin* next = nullptr;
    if (name) {
        const int i = data_.FindSkin(*name);
        if (i < 0) return false;
        next = &data_.skins[static_cast<size_t>(i)];
    }
    skin = next;
    // The skin is already switched here, as FindAttachment searches it. The update order is
    // rebuilt after this, since SortPath reads the attachments set here.
    if (skin)
        for (size_t i = 0; i < slots.size(); ++i)
            if (!slots[i].attachment && !slots[i].data->attachment.empty())
                slots[i].SetAttachment(FindAttachment(static_cast<int>(i), slots[i].data->attachment));
    UpdateCache();
    return true;
}

// The slot must have an attachment, and out must hold eight floats.
void Skeleton::RegionWorld(const Slot& slot, float* out) const {
    const Bone& bone = bones[static_cast<size_t>(slot.data->bone)];
    const std::array<float, 8>& o = slot.attachment->offsets;
    for (int i = 0; i < 4; ++i)
        bone.LocalToWorld(o[static_cast<size_t>(2 * i)], o[static_cast<size_t>(2 * i + 1)], out[2 * i], out[2 * i + 1]);
}

// Writes two floats for each vertex, so out must hold twice the vertex count.
void Skeleton::VerticesWorld(const Slot& slot, const Attachment& attachment, float* out) const {
    const VertexData& vertices = attachment.vertices;
    const std::vector<float>& v = vertices.values;
    const std::vector<float>* deform = slot.attachment == &attachment && !slot.deform.empty() ? &slot.deform : nullptr;
    if (!vertices.weighted) {
        const Bone& bone = bones[static_cast<size_t>(slot.data->bone)];
        // An unweighted deform replaces the positions whole, so one of another size is ignored in
        // favour of the setup vertices.
        const std::vector<float>& at = deform && deform->size() == v.size() ? *deform : v;
        for (int i = 0; i < vertices.count; ++i)
            bone.LocalToWorld(at[static_cast<size_t>(2 * i)], at[static_cast<size_t>(2 * i + 1)], out[2 * i], out[2 * i + 1]);
        return;
    }
    // The deform has a pair for each bone of each vertex, not for each vertex: after a first
    // vertex on two bones, the second starts at deform index 4.
    size_t at = 0, moved = 0; // moved: the deform pair of the bone being read
    for (int i = 0; i < vertices.count; ++i) {
        const int count = static_cast<int>(v[at++]);
        float wx = 0, wy = 0;
        for (int k = 0; k < count; ++k, at += 4, moved += 2) {
            const Bone& bone = bones[static_cast<size_t>(v[at])];
            float lx = v[at + 1], ly = v[at + 2];
            if (deform && moved + 1 < deform->size()) lx += (*deform)[moved], ly += (*deform)[moved + 1];
            float bx, by;
            bone.LocalToWorld(lx, ly, bx, by);
            // Sums the position that each bone gives, by weight: x of 10 at 0.25 and 20 at 0.75
            // make 17.5. Nothing divides by the total, so a vertex's weights should add up to 1.
            wx += bx * v[at + 3];
            wy += by * v[at + 3];
        }
        out[2 * i] = wx;
        out[2 * i + 1] = wy;
    }
}

} // namespace spine
