// The skeleton JSON reader's constraints: IK, transform and path constraints with their bones,
// targets, modes, offsets and mixes (the 3.x and the 4.x names), and the skins' lists of the bones
// and constraints that only they have.
#include <algorithm>

#include "Shim/Spine/Spine_JsonRead.h"

namespace spine::json {
// Bones and slots must be read before this, as constraints look them up by name. Each list keeps
// the file's order, and a constraint's index in it is what skins and animation timelines refer to.
void JsonReader::Constraints(json_object* root) {
    json_object* ik = Array(root, "ik");
    for (size_t i = 0; i < Length(ik); ++i)
        Ik(At(ik, i));
    json_object* transform = Array(root, "transform");
    for (size_t i = 0; i < Length(transform); ++i)
        Transform(At(transform, i));
    json_object* path = Array(root, "path");
    for (size_t i = 0; i < Length(path); ++i)
        Path(At(path, i));
    if (Length(Array(root, "physics")) > 0) d_.skipped.push_back("physics constraints");
}

// Reads what the three kinds share. The name comes first because the later messages, the skins and
// the animations all identify the constraint by it.
void JsonReader::ConstraintBase(json_object* c, const char* kind, ConstraintData& out) {
    out.name = Text(c, "name");
    if (out.name.empty()) Fail(std::string("a ") + kind + " constraint without a name");
    out.order = Integer(c, "order", 0);
    out.skinRequired = Flag(c, "skin", false);
    json_object* bones = Array(c, "bones");
    if (Length(bones) == 0) Fail(std::string(kind) + " constraint " + out.name + ": no bones");
    for (size_t i = 0; i < Length(bones); ++i) {
        json_object* bone = At(bones, i);
        if (!json_object_is_type(bone, json_type_string)) Fail(std::string(kind) + " constraint " + out.name + ": a bone that is not a name");
        // The listed order is kept and matters: IK expects parent then child, and a path places
        // its bones in this order.
        out.bones.push_back(BoneNamed(json_object_get_string(bone), std::string(kind) + " constraint " + out.name));
    }
}

void JsonReader::Ik(json_object* c) {
    IkConstraintData ik;
    ConstraintBase(c, "ik", ik);
    const std::string what = "ik constraint " + ik.name;
    if (ik.bones.size() > 2) Fail(what + ": more than two bones");
    // Two bones must be directly linked, parent first; a grandchild or a reversed pair fails.
    if (ik.bones.size() == 2 && d_.bones[static_cast<size_t>(ik.bones[1])].parent != ik.bones[0])
        Fail(what + ": the second bone is not the first one's child");
    ik.target = BoneNamed(Text(c, "target"), what);
    ik.mix = Number(c, "mix", 1);
    ik.softness = Number(c, "softness", 0);
    // Stored as a sign, 1 or -1, not as a flag.
    ik.bendDirection = Flag(c, "bendPositive", true) ? 1 : -1;
    ik.compress = Flag(c, "compress", false);
    ik.stretch = Flag(c, "stretch", false);
    ik.uniform = Flag(c, "uniform", false);
    d_.ik.push_back(std::move(ik));
}

void JsonReader::Transform(json_object* c) {
    TransformConstraintData t;
    ConstraintBase(c, "transform", t);
    t.target = BoneNamed(Text(c, "target"), "transform constraint " + t.name);
    t.local = Flag(c, "local", false);
    t.relative = Flag(c, "relative", false);
    // The offsets default to 0, those of scale included, whereas the mixes below default to 1.
    t.offsetRotation = Number(c, "rotation", 0);
    t.offsetX = Number(c, "x", 0);
    t.offsetY = Number(c, "y", 0);
    t.offsetScaleX = Number(c, "scaleX", 0);
    t.offsetScaleY = Number(c, "scaleY", 0);
    t.offsetShearY = Number(c, "shearY", 0);
    // 3.x: one translate and one scale mix for both axes.
    const float translate = Number(c, "translateMix", 1), scale = Number(c, "scaleMix", 1);
    t.mix[kMixRotate] = Number(c, "mixRotate", Number(c, "rotateMix", 1));
    // Each x is set before its y, which falls back to it. With "translateMix" 0.5 and "mixY" 0, x
    // gets 0.5 and y gets 0; without "mixY" both get 0.5.
    t.mix[kMixX] = Number(c, "mixX", translate);
    t.mix[kMixY] = Number(c, "mixY", t.mix[kMixX]);
    t.mix[kMixScaleX] = Number(c, "mixScaleX", scale);
    t.mix[kMixScaleY] = Number(c, "mixScaleY", t.mix[kMixScaleX]);
    t.mix[kMixShearY] = Number(c, "mixShearY", Number(c, "shearMix", 1));
    d_.transform.push_back(std::move(t));
}

void JsonReader::Path(json_object* c) {
    PathConstraintData p;
    ConstraintBase(c, "path", p);
    const std::string what = "path constraint " + p.name;
    const std::string target = Text(c, "target");
    // The target is a slot, not a bone as for the other two kinds, since the path followed is the
    // attachment that slot shows.
    p.target = d_.FindSlot(target);
    if (p.target < 0) Fail(what + ": no slot " + target);
    // ModeOf turns a name's index straight into the enum value, so these lists must stay in the
    // order of their enums.
    static const char* const kPositions[] = {"fixed", "percent"};
    static const char* const kSpacings[] = {"length", "fixed", "percent", "proportional"};
    static const char* const kRotations[] = {"tangent", "chain", "chainScale"};
    // A missing mode and an unknown one can differ: no "positionMode" means "percent", but an
    // unrecognised name becomes the first entry, "fixed", and is noted as skipped.
    p.positionMode = ModeOf<PositionMode>(Text(c, "positionMode", "percent"), kPositions, what + ": position mode", d_.skipped);
    p.spacingMode = ModeOf<SpacingMode>(Text(c, "spacingMode", "length"), kSpacings, what + ": spacing mode", d_.skipped);
    p.rotateMode = ModeOf<RotateMode>(Text(c, "rotateMode", "tangent"), kRotations, what + ": rotate mode", d_.skipped);
    p.offsetRotation = Number(c, "rotation", 0);
    p.position = Number(c, "position", 0);
    p.spacing = Number(c, "spacing", 0);
    // The order rotate, x, y is the one PathConstraint_Apply reads; when all three are 0 it leaves
    // the bones alone.
    p.mix[0] = Number(c, "mixRotate", Number(c, "rotateMix", 1));
    p.mix[1] = Number(c, "mixX", Number(c, "translateMix", 1));
    p.mix[2] = Number(c, "mixY", p.mix[1]);
    d_.path.push_back(std::move(p));
}

// Runs after Constraints, because the names are looked up in the finished constraint lists.
void JsonReader::SkinLists(json_object* skin, spine::Skin& out) {
    const auto names = [&](const char* key, auto find, std::vector<int>& into) {
        json_object* list = Array(skin, key);
        for (size_t i = 0; i < Length(list); ++i) {
            json_object* name = At(list, i);
            // An entry that is not a string is treated as an unknown name, so both fail with the
            // same message.
            const int found = json_object_is_type(name, json_type_string) ? find(json_object_get_string(name)) : -1;
            if (found < 0) Fail("skin " + out.name + ": a " + key + " entry names nothing");
            into.push_back(found);
        }
    };
    names("bones", [this](const std::string& n) { return d_.FindBone(n); }, out.bones);
    names("ik", [this](const std::string& n) { return IndexByName(d_.ik, n); }, out.ik);
    names("transform", [this](const std::string& n) { return IndexByName(d_.transform, n); }, out.transform);
    names("path", [this](const std::string& n) { return IndexByName(d_.path, n); }, out.path);
}

} // namespace spine::json
