// A skeleton's bones and slots through ds_maps and its names through ds_lists: a bone's setup values
// (the sprite's, shared by all its poses) and current values into and out of a map under the
// data-structure lock, one new map per slot, the animation and skin names.
#include <cmath>
#include <initializer_list>

#include "Files/Animation/Animation_Skeleton.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
constexpr double kDegRad = 3.14159265358979 / 180.0;

struct Value {
    const char* key;
    double real;
    const char* text = nullptr;
};
struct Field {
    const char* key;
    float& value;
};

// Adds or replaces each key.
void Put(CDS_Map& map, std::initializer_list<Value> values) {
    for (const Value& v : values) {
        ScopedValue key(MakeString(v.key));
        ScopedValue value(v.text ? MakeString(v.text) : MakeReal(v.real));
        map.Set(*key, *value, nullptr);
    }
}

// Only the keys the map holds.
void Take(const CDS_Map& map, std::initializer_list<Field> fields) {
    for (const Field& f : fields) {
        ScopedValue key(MakeString(f.key));
        if (DsMapEntry* entry = map.Find(*key)) f.value = static_cast<float>(ValueToReal(entry->value));
    }
}

// The parent's name; nothing for the root.
void PutParent(CDS_Map& map, const spine::SkeletonData& data, const spine::BoneData& bone) {
    if (bone.parent >= 0) Put(map, {{"parent", 0, data.bones[static_cast<size_t>(bone.parent)].name.c_str()}});
}

// Runs `use` with the bone's index and the map, under the lock; false for an unknown bone or an
// index that names no map.
template <typename Use>
bool WithBoneMap(const spine::SkeletonData& data, const std::string& name, int map, Use use) {
    const int bone = data.FindBone(name);
    if (bone < 0) return false;
    const DSLock lock;
    CDS_Map* found = DS_Maps().Get(map);
    if (!found) return false;
    use(static_cast<size_t>(bone), *found);
    return true;
}
} // namespace

bool CSkeletonInstance::BoneDataGet(const std::string& name, int map) const {
    const spine::SkeletonData& data = *sprite_->data;
    return WithBoneMap(data, name, map, [&data](size_t bone, CDS_Map& out) {
        const spine::BoneData& b = data.bones[bone];
        Put(out, {{"length", b.length}, {"x", b.x}, {"y", b.y}, {"angle", b.rotation}, {"xscale", b.scaleX},
                  {"yscale", b.scaleY}});
        PutParent(out, data, b);
    });
}

bool CSkeletonInstance::BoneDataSet(const std::string& name, int map) {
    // The sprite's data: every pose of it takes the new setup.
    spine::SkeletonData& data = *sprite_->data;
    return WithBoneMap(data, name, map, [this, &data](size_t bone, const CDS_Map& in) {
        spine::BoneData& b = data.bones[bone];
        Take(in, {{"length", b.length}, {"x", b.x}, {"y", b.y}, {"angle", b.rotation}, {"xscale", b.scaleX},
                  {"yscale", b.scaleY}});
        dirty_ = true;
    });
}

bool CSkeletonInstance::BoneStateGet(const std::string& name, int map) const {
    return WithBoneMap(*sprite_->data, name, map, [this](size_t bone, CDS_Map& out) {
        const spine::Bone& b = skeleton_->bones[bone];
        // The applied rotation, worked out again when a constraint moved the bone.
        spine::Bone applied = b;
        skeleton_->EnsureApplied(applied);
        // The world signs: the skeleton's flip times the signs of the scales down the chain.
        int signX = skeleton_->flipX ? -1 : 1, signY = skeleton_->flipY ? -1 : 1;
        for (const spine::Bone* at = &b;; at = &skeleton_->bones[static_cast<size_t>(at->data->parent)]) {
            signX *= at->scaleX < 0 ? -1 : 1;
            signY *= at->scaleY < 0 ? -1 : 1;
            if (at->data->parent < 0) break;
        }
        Put(out, {{"x", b.x},
                  {"y", b.y},
                  {"angle", b.rotation},
                  {"xscale", b.scaleX},
                  {"yscale", b.scaleY},
                  {"worldX", b.worldX},
                  {"worldY", b.worldY},
                  {"worldAngleX", std::atan2(b.c, b.a) / kDegRad},
                  {"worldAngleY", std::atan2(b.d, b.b) / kDegRad},
                  {"worldScaleX", std::hypot(b.a, b.c)},
                  {"worldScaleY", std::hypot(b.b, b.d)},
                  {"appliedAngle", applied.arotation},
                  {"worldSignX", static_cast<double>(signX)},
                  {"worldSignY", static_cast<double>(signY)}});
        PutParent(out, *sprite_->data, *b.data);
    });
}

bool CSkeletonInstance::BoneStateSet(const std::string& name, int map) {
    return WithBoneMap(*sprite_->data, name, map, [this](size_t bone, const CDS_Map& in) {
        spine::Bone& b = skeleton_->bones[bone];
        Take(in, {{"x", b.x}, {"y", b.y}, {"angle", b.rotation}, {"xscale", b.scaleX}, {"yscale", b.scaleY}});
        skeleton_->UpdateWorldTransform();
    });
}

void CSkeletonSprite::AnimationList(int list) const {
    CDS_List* out = DS_Lists().Get(list);
    if (!out || !data) return;
    for (const spine::Animation& a : data->animations)
        out->Add(*ScopedValue(MakeString(a.name.c_str())));
}

void CSkeletonSprite::SkinList(int list) const {
    CDS_List* out = DS_Lists().Get(list);
    if (!out || !data) return;
    for (const spine::Skin& s : data->skins)
        out->Add(*ScopedValue(MakeString(s.name.c_str())));
}

void CSkeletonSprite::SlotData(int list) const {
    if (!DS_Lists().Get(list) || !data) return;
    for (const spine::SlotData& s : data->slots) {
        const DsMapGroup groups[] = {{"name", 0, s.name.c_str()},
                                     {"bone", 0, data->bones[static_cast<size_t>(s.bone)].name.c_str()},
                                     {"attachment", 0, s.attachment.empty() ? "(none)" : s.attachment.c_str()}};
        DsList_AddMap(list, DsMap_CreateWithValues(groups, 3));
    }
}
